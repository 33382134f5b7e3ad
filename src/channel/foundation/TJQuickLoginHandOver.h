#pragma once

#include <QString>
#include <functional>
#include <optional>

// The quick sign-in's hand-over to the operator's game-box app. The quick sign-in panel
// begins it; the game-box app answers through the application's URL scheme with a name and
// a password. Only the answer to a hand-over begun here, within ExpiryMs, is taken, once;
// its credentials stay in memory until the sign-in window takes them for one sign-in, so
// only a sign-in the server accepts stores them.
class TJQuickLoginHandOver
{
public:
    struct Credentials {
        QString userName;
        QString passWord;
    };

    static constexpr qint64 ExpiryMs = 10 * 60 * 1000;

    static TJQuickLoginHandOver &shared();

    // The panel's button: opens the game-box app ("Qorvan://quickLogin&<game id>") when the
    // application can open it, else its download page with the channel id as "ag"; a
    // hand-over is pending from then on unless nothing could be opened, when notOpened runs.
    void handOverToGameBox(std::function<void()> notOpened = {});

    // A pending hand-over from now on, replacing an earlier one and credentials not taken.
    void begin();
    void cancel();
    bool isPending() const;

    // The game-box app's answer: kept, ending the hand-over, while one is pending; refused
    // (false) otherwise.
    bool accept(const QString &userName, const QString &passWord);
    // The accepted credentials, for one sign-in: the next call answers nothing.
    std::optional<Credentials> takeCredentials();

private:
    TJQuickLoginHandOver() = default;

    bool m_pending = false;
    qint64 m_deadlineMs = 0;
    std::optional<Credentials> m_credentials;
};
