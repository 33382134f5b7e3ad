#pragma once

#include "CentreBook.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// The game's comments and their replies, in memory, seeded from comments.json: each one's
// author, text, time, reward and badges, and which accounts liked it.
class CommentBook
{
public:
    enum class Order { Time = 0, Heat = 1 };

    CommentBook() = default;
    explicit CommentBook(const QJsonObject &seed);

    // The comments of a page, newest first or most liked first (then newest), each with the
    // account's "isgood" and its "number_reply".
    CentreBook::Page comments(const QString &account, Order order, int page) const;
    // The replies to a comment, oldest first.
    CentreBook::Page replies(const QString &account, qint64 commentId, int page) const;

    bool hasComment(qint64 id) const;
    // A comment or a reply by id.
    std::optional<QJsonObject> entry(qint64 id) const;
    // Adds a comment (pid 0) or a reply to pid, by an author shown with the given fields;
    // its id.
    qint64 add(const QJsonObject &author, const QString &content, qint64 pid);
    // Counts the account's like once: false when it liked the entry before.
    bool like(const QString &account, qint64 id);
    bool liked(const QString &account, qint64 id) const;

private:
    QJsonObject shown(const QJsonObject &row, const QString &account) const;

    QList<QJsonObject> m_entries; // comments ("pid" 0) and replies, in the order they came
    QHash<qint64, QSet<QString>> m_likes;
    int m_commentPage = 10;
    int m_replyPage = 5;
    qint64 m_nextId = 1;
};
