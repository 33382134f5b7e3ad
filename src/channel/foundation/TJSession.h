#pragma once

#include <QString>

// The player's channel session: whether someone is signed in, and which session a screen
// or a request began in. A logout ends the session: every ticket taken in it goes stale,
// so a screen or a late reply of the old session does nothing for the next one.
class TJSession
{
public:
    // Taken when a screen opens or a request leaves; live until the session it was taken
    // in ends.
    class Ticket
    {
    public:
        Ticket();
        bool isLive() const;

    private:
        quint64 m_generation;
    };

    // A sub-account was chosen: the player is signed in as it. A session of another account
    // or sub-account still going ends first, as a logout ends it: returns whether one did.
    // Signing in again as the same sub-account keeps its session.
    static bool begin(const QString &account = {}, const QString &subAccount = {});
    // A logout: no one is signed in, and every ticket taken so far is stale.
    static void end();
    static bool isSignedIn();
};
