#pragma once

#include "ChannelRoute.h"
#include "SandboxData.h"

#include <QList>

class AccountBook;
class CodeBook;
struct Account;

// The channel server's sign-in calls: verification codes, phone-code and password sign-in,
// the suggested name and the registration of the one-tap form, the real-name check and the
// password reset.
class ChannelSignInCalls
{
public:
    ChannelSignInCalls(const SeedGames &games, AccountBook &accounts, CodeBook &codes);

    QList<ChannelRoute> routes();
    // The game-box page the sign-in replies name.
    void setGameBoxUrl(const QString &url) { m_gameBoxUrl = url; }

private:
    QJsonObject sendCode(const SandboxFields &fields);
    QJsonObject phoneSignIn(const SandboxFields &fields);
    QJsonObject passwordSignIn(const SandboxFields &fields);
    QJsonObject suggestName(const SandboxFields &fields);
    QJsonObject registerAccount(const SandboxFields &fields);
    QJsonObject checkRealName(const SandboxFields &fields);
    QJsonObject resetPassword(const SandboxFields &fields);

    // The sign-in reply of the account, or the refusal of a minor whose play time is used up.
    QJsonObject signedIn(Account &account);

    const SeedGames &m_games;
    AccountBook &m_accounts;
    CodeBook &m_codes;
    QString m_gameBoxUrl;
};
