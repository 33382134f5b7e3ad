#pragma once

#include "ChannelRoute.h"
#include "SandboxData.h"

#include <QList>

class AccountBook;
struct Account;

// The channel server's calls for a signed-in account: the sign-in notice, the sub-account
// list, a new sub-account, the sub-account check, the role report, the play-time heartbeat
// and logout.
class ChannelAccountCalls
{
public:
    ChannelAccountCalls(const SandboxData &data, AccountBook &accounts);

    QList<ChannelRoute> routes();

private:
    QJsonObject notice(const SandboxFields &fields);
    QJsonObject listSubAccounts(const SandboxFields &fields);
    QJsonObject addSubAccount(const SandboxFields &fields);
    QJsonObject checkSubAccount(const SandboxFields &fields);
    QJsonObject reportRole(const SandboxFields &fields);
    QJsonObject heartbeat(const SandboxFields &fields);
    QJsonObject logout(const SandboxFields &fields);

    // The account's sub-accounts with freshly issued signs, as the picker lists them.
    QJsonArray listing(Account &account);

    const SandboxData &m_data;
    AccountBook &m_accounts;
};
