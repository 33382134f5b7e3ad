/*
 * Keeps comments and replies in one flat list, told apart by pid, and answers paged views of it.
 * Likes are held apart from the rows, as a set of accounts per id. comments() and replies() pass
 * each row through shown(), which adds the like count, the asking account's own flag and the reply
 * count to a copy, before CentreBook::slice() cuts out the page.
 */
#include "CommentBook.h"

#include "Value.h"

#include <algorithm>

namespace {

qint64 idOf(const QJsonObject &row, const char *key = "id")
{
    return Value::integerValue(row.value(QLatin1String(key)));
}

} // namespace

CommentBook::CommentBook(const QJsonObject &seed)
{
    const QJsonObject sizes = seed.value(QStringLiteral("page_sizes")).toObject();
    if (const qint64 size = Value::integerValue(sizes.value(QStringLiteral("comments"))); size > 0)
        m_commentPage = int(size);
    if (const qint64 size = Value::integerValue(sizes.value(QStringLiteral("replies"))); size > 0)
        m_replyPage = int(size);
    for (const QJsonValue &row : seed.value(QStringLiteral("comments")).toArray()) {
        QJsonObject entry = row.toObject();
        const qint64 likes = idOf(entry, "good");
        // The seeded count must leave the row, because the count is worked out from m_likes on
        // each read. A "good" of 3 becomes the accounts player0, player1 and player2.
        entry.remove(QStringLiteral("good"));
        const qint64 id = idOf(entry);
        // Seeded likes come from accounts of other players, unless the seed names the account.
        for (qint64 i = 0; i < likes; ++i)
            m_likes[id].insert(QStringLiteral("player%1").arg(i));
        // take() also drops the list from the stored row, so the account names are not shown. An
        // account already in the set adds no second like.
        for (const QJsonValue &account : entry.take(QStringLiteral("liked_by")).toArray())
            m_likes[id].insert(account.toString());
        m_entries.append(entry);
        // Keeps the next id above every seeded one, in whatever order they come: ids 9 and 4 leave
        // it at 10.
        m_nextId = std::max(m_nextId, id + 1);
    }
}

QJsonObject CommentBook::shown(const QJsonObject &row, const QString &account) const
{
    QJsonObject entry = row;
    const qint64 id = idOf(row);
    entry.insert(QStringLiteral("good"), qint64(m_likes.value(id).size()));
    entry.insert(QStringLiteral("isgood"), liked(account, id) ? 1 : 0);
    qint64 replies = 0;
    // Each shown row scans the whole list for its replies, so a page costs about rows times
    // entries.
    for (const QJsonObject &other : m_entries)
        replies += idOf(other, "pid") == id ? 1 : 0;
    entry.insert(QStringLiteral("number_reply"), replies);
    if (!entry.contains(QStringLiteral("paypic")))
        entry.insert(QStringLiteral("paypic"), QJsonObject());
    return entry;
}

CentreBook::Page CommentBook::comments(const QString &account, Order order, int page) const
{
    QList<QJsonObject> rows;
    for (const QJsonObject &entry : m_entries) {
        if (idOf(entry, "pid") == 0)
            rows.append(shown(entry, account));
    }
    // Ids grow with time, so the newest comment has the largest id.
    std::stable_sort(rows.begin(), rows.end(), [order](const QJsonObject &a, const QJsonObject &b) {
        // Heat falls through to the id when the likes are equal, which gives ties a fixed order
        // from page to page.
        if (order == Order::Heat && idOf(a, "good") != idOf(b, "good"))
            return idOf(a, "good") > idOf(b, "good");
        return idOf(a) > idOf(b);
    });
    QJsonArray list;
    for (const QJsonObject &row : rows)
        list.append(row);
    return CentreBook::slice(list, m_commentPage, page);
}

CentreBook::Page CommentBook::replies(const QString &account, qint64 commentId, int page) const
{
    QJsonArray list;
    for (const QJsonObject &entry : m_entries) {
        // Top-level comments carry pid 0, so without the zero test a commentId of 0 would return
        // every comment as a reply.
        if (idOf(entry, "pid") == commentId && commentId != 0)
            list.append(shown(entry, account));
    }
    return CentreBook::slice(list, m_replyPage, page);
}

bool CommentBook::hasComment(qint64 id) const
{
    const auto found = entry(id);
    return found && idOf(*found, "pid") == 0;
}

std::optional<QJsonObject> CommentBook::entry(qint64 id) const
{
    for (const QJsonObject &row : m_entries) {
        if (idOf(row) == id)
            return row;
    }
    return std::nullopt;
}

qint64 CommentBook::add(const QJsonObject &author, const QString &content, qint64 pid)
{
    QJsonObject entry = author;
    const qint64 id = m_nextId++;
    // These inserts come after the author's fields are copied, so they win over fields of the same
    // name.
    entry.insert(QStringLiteral("id"), id);
    entry.insert(QStringLiteral("pid"), pid);
    entry.insert(QStringLiteral("content"), content);
    entry.insert(QStringLiteral("level"), 0);
    entry.insert(QStringLiteral("goldcoin"), 0);
    m_entries.append(entry);
    return id;
}

bool CommentBook::like(const QString &account, qint64 id)
{
    if (liked(account, id))
        return false;
    m_likes[id].insert(account);
    return true;
}

bool CommentBook::liked(const QString &account, qint64 id) const
{
    return m_likes.value(id).contains(account);
}
