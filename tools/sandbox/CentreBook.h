#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// What the user centre's lists show, in memory, seeded from centre.json: each account's
// messages with their read flags, the games on offer for reservation and the account's
// reservations, the game's activity and guide posts, its rebate page, its gift packs with the codes accounts received,
// and its server openings.
class CentreBook
{
public:
    // One page of a list: its rows, the page it is and how many pages there are.
    struct Page {
        QJsonArray rows;
        int page = 1;
        int pages = 1;
    };

    // The rows of page (1 and up) of pageSize rows each.
    static Page slice(const QJsonArray &rows, int pageSize, int page);

    CentreBook() = default;
    explicit CentreBook(const QJsonObject &seed);

    // The message rows of the account on the given page, newest first, with "status" "1"
    // for a read one.
    Page messages(const QString &account, int page) const;
    std::optional<QJsonObject> message(qint64 id) const;
    // False for an unknown message.
    bool markRead(const QString &account, qint64 id);
    bool isRead(const QString &account, qint64 id) const;

    // The games open for reservation, with "booking" "1" where the account reserved it; or
    // only the account's reservations.
    Page games(const QString &account, bool reservedOnly, int page) const;
    // False for an unknown game.
    bool reserve(const QString &account, qint64 gid, bool reserved);
    bool isReserved(const QString &account, qint64 gid) const;

    Page activities(int page) const;
    std::optional<QJsonObject> activity(qint64 id) const;

    // The game's guide posts, newest first, without their bodies.
    Page guides(int page) const;
    std::optional<QJsonObject> guide(qint64 id) const;

    // The rebate page: "fanli" text, "vipList" rows ("item1" level, "item2" recharge) and
    // "box_content" text.
    QJsonObject welfare() const { return m_welfare; }

    // The packs of a filter (0 all, 1 not yet received, 2 received) with the account's
    // "status" and, once received, its "code".
    QJsonArray giftPacks(const QString &account, int filter) const;
    bool hasGiftPack(qint64 id) const;
    // The account's code of the pack; empty until it received one.
    QString giftCode(const QString &account, qint64 id) const;
    // Hands the account its code of the pack: false when it already has one.
    bool receiveGiftPack(const QString &account, qint64 id);

    bool serversAuto() const { return m_serversAuto; }
    Page servers(int page) const;

private:
    // The posts of a page without their bodies, and one post whole.
    static Page posts(const QJsonArray &all, int pageSize, int page);
    static std::optional<QJsonObject> post(const QJsonArray &all, qint64 id);
    std::optional<QJsonObject> giftPack(qint64 id) const;

    QJsonArray m_messages;
    QHash<QString, QSet<qint64>> m_read;
    QJsonArray m_games;
    QHash<QString, QList<qint64>> m_reservations; // in the order they were made
    QJsonArray m_activities;
    QJsonArray m_guides;
    QJsonObject m_welfare;
    QJsonArray m_giftPacks;
    QHash<QString, QHash<qint64, QString>> m_codes;
    bool m_serversAuto = false;
    QJsonArray m_servers;
    int m_messagePage = 10;
    int m_gamePage = 6;
    int m_activityPage = 5;
    int m_guidePage = 4;
    int m_serverPage = 10;
};
