#pragma once

#include "ChannelAccountCalls.h"
#include "ChannelCashierCalls.h"
#include "ChannelCommentCalls.h"
#include "ChannelCentreCalls.h"
#include "ChannelSignInCalls.h"
#include "ChannelUserCentreCalls.h"
#include "SandboxServer.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>

// A call or cashier page the channel server received under its prefix, as it read it: the
// path after the prefix, the decoded fields (a page's query) and the Referer.
struct ChannelReceived {
    QString path;
    QJsonObject fields;
    QByteArray referer;
};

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
    CentreBook &centre() { return m_centreCalls.book(); }
    CommentBook &comments() { return m_commentCalls.book(); }
    // The calls and cashier pages received, oldest first; the latest few hundred.
    const QList<ChannelReceived> &received() const { return m_received; }

private:
    SandboxReply call(const ChannelRoute &route, const SandboxRequest &request);
    SandboxReply page(const QString &file, const QString &path);
    SandboxReply image(const QString &name) const;
    void record(const QString &path, const QJsonObject &fields, const QByteArray &referer);

    const SandboxData &m_data;
    ChannelSignInCalls m_signIn;
    ChannelAccountCalls m_accountCalls;
    ChannelCashierCalls m_cashierCalls;
    ChannelUserCentreCalls m_userCentreCalls;
    ChannelCentreCalls m_centreCalls;
    ChannelCommentCalls m_commentCalls;
    QHash<QString, ChannelRoute> m_routes;
    QString m_baseUrl;
    QList<ChannelReceived> m_received;
};
