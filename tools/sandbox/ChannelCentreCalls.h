#pragma once

#include "CentreBook.h"
#include "ChannelRoute.h"
#include "SandboxData.h"
#include "SandboxServer.h"

#include <QList>
#include <optional>

class AccountBook;

// The channel server's calls behind the user centre's lists: messages and their read flags,
// the games open for reservation and the account's reservations (made on the game box),
// the game's activities and guides, its rebate page (rebate text, VIP table, welfare text),
// gift packs with their codes (one a pack and account), and server openings; with the pages
// a message, an activity or a guide opens and the lists' pictures.
class ChannelCentreCalls
{
public:
    ChannelCentreCalls(const SandboxData &data, AccountBook &accounts);

    QList<ChannelRoute> routes();
    // A page or picture under the path prefix, or nothing when path is none of them.
    std::optional<SandboxReply> page(const QString &path, const SandboxRequest &request);
    // The channel base address ("http://127.0.0.1:<port>/sdkapicoupon2/").
    void setBaseUrl(const QString &baseUrl) { m_baseUrl = baseUrl; }

    CentreBook &book() { return m_book; }

    static const QString kMessagePage;
    static const QString kActivityPage;
    static const QString kGuidePage;
    static const QString kPictures;

private:
    QJsonValue listMessages(const SandboxFields &fields);
    QJsonValue readMessage(const SandboxFields &fields);
    QJsonValue bookingList(const SandboxFields &fields);
    QJsonValue myBookingList(const SandboxFields &fields);
    QJsonValue book(const SandboxFields &fields);
    QJsonValue activities(const SandboxFields &fields);
    QJsonValue guides(const SandboxFields &fields);
    QJsonValue welfare(const SandboxFields &fields);
    QJsonValue giftPacks(const SandboxFields &fields);
    QJsonValue receiveGiftPack(const SandboxFields &fields);
    QJsonValue servers(const SandboxFields &fields);

    // A list page as the lists answer it, pictures given their addresses.
    QJsonObject listPage(const CentreBook::Page &page, const QJsonObject &more = {}) const;
    QString pictureUrl(const QString &name) const;
    // A page of posts, each row given the address of its post page ("openurl").
    QJsonObject postPage(CentreBook::Page page, const QString &pagePath) const;
    bool known(const SandboxFields &fields) const;

    const SandboxData &m_data;
    AccountBook &m_accounts;
    CentreBook m_book;
    QString m_baseUrl;
};
