#pragma once

#include "ChannelAccountCalls.h"
#include "ChannelCashierCalls.h"
#include "ChannelSignInCalls.h"
#include "SandboxServer.h"

#include <QHash>

// The channel server under its path prefix "sdkapicoupon2/": scrambled calls come in through
// the channel body codec and are answered encoded, plain calls are form posts answered with
// JSON; the agreement pages and the game-box pages are small local HTML.
class ChannelServer
{
public:
    ChannelServer(const SandboxData &data, AccountBook &accounts, CodeBook &codes);

    static QString pathPrefix();
    SandboxReply handle(const SandboxRequest &request);
    // The server's own address is known once it listens.
    void setBaseUrl(const QString &baseUrl);
    // The game-box download page, as the [channel] download_page setting takes it.
    QString downloadPage() const;
    CashierBook &cashier() { return m_cashierCalls.book(); }

private:
    SandboxReply call(const ChannelRoute &route, const SandboxRequest &request);
    SandboxReply page(const QString &file, const QString &path);

    const SandboxData &m_data;
    ChannelSignInCalls m_signIn;
    ChannelAccountCalls m_accountCalls;
    ChannelCashierCalls m_cashierCalls;
    QHash<QString, ChannelRoute> m_routes;
    QString m_baseUrl;
};
