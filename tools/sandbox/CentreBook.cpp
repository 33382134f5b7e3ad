/*
 * Keeps the seeded content as JSON arrays and what accounts did with it (read flags, reservations,
 * pack codes) in separate hashes by account. Listing copies the rows, adds the account's flags or
 * drops fields the list should not show, and, except for gift packs, cuts out one page with slice,
 * so the stored rows stay as seeded. Changes check the id against the stored rows and return false
 * for an unknown one. Lookups in const methods use value(), which adds no entry for an account not
 * seen before.
 */
#include "CentreBook.h"

#include "Value.h"

#include <QCryptographicHash>

namespace {

qint64 idOf(const QJsonValue &row, const char *key = "id")
{
    return Value::integerValue(row.toObject().value(QLatin1String(key)));
}

// {"account": ..., "ids": [...]} rows of the seed, by account.
template <typename Add>
void eachSeededId(const QJsonValue &rows, Add add)
{
    // Qt's JSON conversions give an empty array, object or string for a missing or mistyped value,
    // so an absent seed list simply runs no rounds. Several rows may name the same account; their
    // ids add up.
    for (const QJsonValue &row : rows.toArray()) {
        const QString account = row.toObject().value(QStringLiteral("account")).toString();
        for (const QJsonValue &id : row.toObject().value(QStringLiteral("ids")).toArray())
            add(account, Value::integerValue(id));
    }
}

// A size of zero or below falls back as well, because slice divides by it.
int pageSize(const QJsonObject &sizes, const char *key, int fallback)
{
    const qint64 size = Value::integerValue(sizes.value(QLatin1String(key)));
    return size > 0 ? int(size) : fallback;
}

} // namespace

CentreBook::CentreBook(const QJsonObject &seed)
    : m_messages(seed.value(QStringLiteral("messages")).toArray())
    , m_games(seed.value(QStringLiteral("games")).toArray())
    , m_activities(seed.value(QStringLiteral("activities")).toArray())
    , m_guides(seed.value(QStringLiteral("guides")).toArray())
    , m_welfare(seed.value(QStringLiteral("welfare")).toObject())
    , m_giftPacks(seed.value(QStringLiteral("gift_packs")).toArray())
    , m_serversAuto(seed.value(QStringLiteral("servers_auto")).toBool())
    , m_servers(seed.value(QStringLiteral("servers")).toArray())
{
    const QJsonObject sizes = seed.value(QStringLiteral("page_sizes")).toObject();
    // The value passed as fallback is the member's own default from the header, so a seed without
    // page_sizes leaves it unchanged.
    m_messagePage = pageSize(sizes, "messages", m_messagePage);
    m_gamePage = pageSize(sizes, "games", m_gamePage);
    m_activityPage = pageSize(sizes, "activities", m_activityPage);
    m_guidePage = pageSize(sizes, "guides", m_guidePage);
    m_serverPage = pageSize(sizes, "servers", m_serverPage);
    eachSeededId(seed.value(QStringLiteral("read_messages")),
                 [this](const QString &account, qint64 id) { m_read[account].insert(id); });
    // Seeded ids are appended in their order and count as made in that order, so the last one is
    // listed first. Unlike reserve, this does not check that the game exists.
    eachSeededId(seed.value(QStringLiteral("reservations")),
                 [this](const QString &account, qint64 id) { m_reservations[account].append(id); });
    // Goes through receiveGiftPack so that seeded claims get the same codes as live ones. It needs
    // m_giftPacks, already filled by the initialiser list; an unknown pack or a second claim is
    // ignored.
    eachSeededId(seed.value(QStringLiteral("claimed_packs")),
                 [this](const QString &account, qint64 id) { receiveGiftPack(account, id); });
}

// Rounds the page count up: 13 rows at 6 a page make (13 + 5) / 6 = 3 pages, and page 3 starts at
// row 12 and holds one row. No rows still count as one page. A page below 1 becomes 1, but one
// past the end is kept and comes back empty, so page may exceed pages. pageSize must be positive.
CentreBook::Page CentreBook::slice(const QJsonArray &rows, int pageSize, int page)
{
    Page result;
    result.pages = std::max<int>(1, int((rows.size() + pageSize - 1) / pageSize));
    result.page = std::max(1, page);
    const qsizetype first = qsizetype(result.page - 1) * pageSize;
    for (qsizetype i = first; i < rows.size() && i < first + pageSize; ++i)
        result.rows.append(rows.at(i));
    return result;
}

// Nothing is sorted here, so the order shown is that of the seed.
CentreBook::Page CentreBook::messages(const QString &account, int page) const
{
    QJsonArray rows;
    for (const QJsonValue &message : m_messages) {
        QJsonObject row = message.toObject();
        row.insert(QStringLiteral("status"), isRead(account, idOf(message)) ? QStringLiteral("1") : QStringLiteral("0"));
        rows.append(row);
    }
    return slice(rows, m_messagePage, page);
}

std::optional<QJsonObject> CentreBook::message(qint64 id) const
{
    for (const QJsonValue &message : m_messages) {
        if (idOf(message) == id)
            return message.toObject();
    }
    return std::nullopt;
}

bool CentreBook::markRead(const QString &account, qint64 id)
{
    if (!message(id))
        return false;
    // A set, so marking a message again changes nothing and still returns true.
    m_read[account].insert(id);
    return true;
}

bool CentreBook::isRead(const QString &account, qint64 id) const
{
    return m_read.value(account).contains(id);
}

CentreBook::Page CentreBook::games(const QString &account, bool reservedOnly, int page) const
{
    QJsonArray rows;
    // Adds the flag as text, "1" or "0", to a copy of the row. The status of gift packs is a
    // number instead.
    auto withBooking = [&](const QJsonValue &game) {
        QJsonObject row = game.toObject();
        row.insert(QStringLiteral("booking"), isReserved(account, idOf(game)) ? QStringLiteral("1") : QStringLiteral("0"));
        return row;
    };
    if (reservedOnly) {
        // Latest reservation first.
        const QList<qint64> reserved = m_reservations.value(account);
        // Follows the reservations and not the game list, to keep their order: reserved 3 and then
        // 7, the page shows 7 and then 3. A seeded reservation for a game that is not offered
        // matches no row and is left out.
        for (auto it = reserved.crbegin(); it != reserved.crend(); ++it) {
            for (const QJsonValue &game : m_games) {
                if (idOf(game) == *it)
                    rows.append(withBooking(game));
            }
        }
    } else {
        for (const QJsonValue &game : m_games)
            rows.append(withBooking(game));
    }
    return slice(rows, m_gamePage, page);
}

bool CentreBook::reserve(const QString &account, qint64 gid, bool reserved)
{
    const bool known = std::any_of(m_games.begin(), m_games.end(), [gid](const QJsonValue &g) { return idOf(g) == gid; });
    if (!known)
        return false;
    QList<qint64> &list = m_reservations[account];
    // Removing first keeps an id from appearing twice and moves a repeated reservation to the end:
    // with [3, 7], reserving 3 again gives [7, 3], so it is listed first. Cancelling one that was
    // never made still returns true.
    list.removeAll(gid);
    if (reserved)
        list.append(gid);
    return true;
}

bool CentreBook::isReserved(const QString &account, qint64 gid) const
{
    return m_reservations.value(account).contains(gid);
}

CentreBook::Page CentreBook::posts(const QJsonArray &all, int pageSize, int page)
{
    QJsonArray rows;
    for (const QJsonValue &post : all) {
        QJsonObject row = post.toObject();
        // Lists go out without the text; post returns the same entry with its body, for the page
        // that shows one.
        row.remove(QStringLiteral("body"));
        rows.append(row);
    }
    return slice(rows, pageSize, page);
}

std::optional<QJsonObject> CentreBook::post(const QJsonArray &all, qint64 id)
{
    for (const QJsonValue &post : all) {
        if (idOf(post) == id)
            return post.toObject();
    }
    return std::nullopt;
}

CentreBook::Page CentreBook::activities(int page) const
{
    return posts(m_activities, m_activityPage, page);
}

std::optional<QJsonObject> CentreBook::activity(qint64 id) const
{
    return post(m_activities, id);
}

CentreBook::Page CentreBook::guides(int page) const
{
    return posts(m_guides, m_guidePage, page);
}

std::optional<QJsonObject> CentreBook::guide(qint64 id) const
{
    return post(m_guides, id);
}

std::optional<QJsonObject> CentreBook::giftPack(qint64 id) const
{
    for (const QJsonValue &pack : m_giftPacks) {
        if (idOf(pack) == id)
            return pack.toObject();
    }
    return std::nullopt;
}

QJsonArray CentreBook::giftPacks(const QString &account, int filter) const
{
    QJsonArray rows;
    for (const QJsonValue &pack : m_giftPacks) {
        const QString code = giftCode(account, idOf(pack));
        // Filter 1 drops packs that have a code, filter 2 drops those without; any other value
        // keeps them all.
        if ((filter == 1 && !code.isEmpty()) || (filter == 2 && code.isEmpty()))
            continue;
        QJsonObject row = pack.toObject();
        // The prefix is an ingredient of the codes, so it does not go out with the row.
        row.remove(QStringLiteral("prefix"));
        row.insert(QStringLiteral("status"), code.isEmpty() ? 0 : 1);
        row.insert(QStringLiteral("code"), code);
        rows.append(row);
    }
    return rows;
}

bool CentreBook::hasGiftPack(qint64 id) const
{
    return giftPack(id).has_value();
}

QString CentreBook::giftCode(const QString &account, qint64 id) const
{
    // An empty string stands for "not received", and giftPacks and receiveGiftPack both test for
    // it.
    return m_codes.value(account).value(id);
}

bool CentreBook::receiveGiftPack(const QString &account, qint64 id)
{
    const auto pack = giftPack(id);
    // Refusing a second claim leaves the stored code as it was. False covers an unknown pack too;
    // hasGiftPack tells the two apart.
    if (!pack || !giftCode(account, id).isEmpty())
        return false;
    // One code a pack and account, the same on every run.
    const QByteArray digest = QCryptographicHash::hash(QStringLiteral("%1/%2").arg(account, QString::number(id)).toUtf8(),
                                                       QCryptographicHash::Md5);
    // For account "a" and pack 5 the hashed text is "a/5"; the code is the pack's prefix followed
    // by the first ten hex digits in upper case. Changing the text or the length would change the
    // codes that accounts get on the next run.
    m_codes[account].insert(id, pack->value(QStringLiteral("prefix")).toString()
                                    + QString::fromLatin1(digest.toHex().left(10).toUpper()));
    return true;
}

CentreBook::Page CentreBook::servers(int page) const
{
    return slice(m_servers, m_serverPage, page);
}
