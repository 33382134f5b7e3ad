#pragma once

#include "ChannelRoute.h"
#include "SandboxData.h"

#include <QList>

class AccountBook;
class CashierBook;
class CodeBook;
struct Account;

// The channel server's calls of the user centre: the account's figures for the mine page,
// binding and unbinding a phone with a text-message code, and the sub-account list and
// renaming.
class ChannelUserCentreCalls
{
public:
    ChannelUserCentreCalls(const SandboxData &data, AccountBook &accounts, CodeBook &codes, CashierBook &cashier);

    QList<ChannelRoute> routes();
    // The address the account's pictures are served under ("http://127.0.0.1:<port>/images/").
    void setImagesUrl(const QString &url) { m_imagesUrl = url; }

private:
    QJsonObject home(const SandboxFields &fields);
    QJsonObject bindPhone(const SandboxFields &fields);
    QJsonObject unbindPhone(const SandboxFields &fields);
    QJsonObject listSubAccounts(const SandboxFields &fields);
    QJsonObject renameSubAccount(const SandboxFields &fields);

    const SandboxData &m_data;
    AccountBook &m_accounts;
    CodeBook &m_codes;
    CashierBook &m_cashier;
    QString m_imagesUrl;
};
