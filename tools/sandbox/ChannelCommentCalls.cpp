/*
 * Serves the comment calls from a CommentBook seeded once from a JSON file: listing comments and
 * replies, adding either, and liking them. Handlers check the account or comment first, then ask
 * or change the book, and wrap the outcome in kStatus. Entries hold bare picture names, which
 * listPage turns into addresses from m_imagesUrl on the way out. New comments live in the book
 * alone; nothing here writes them back to the file.
 */
#include "ChannelCommentCalls.h"

#include "AccountBook.h"
#include "SandboxFields.h"
#include "Value.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace {

const ChannelShape kStatus{"a", "b"};
const QString kUnknownUser = QStringLiteral("用户不存在");
const QString kNoComment = QStringLiteral("评论不存在");

// The page number is at least 1, so a pagecode of 0 or below gives the first page.
int pageOf(const SandboxFields &fields)
{
    return int(std::max<qint64>(1, Value::integerValue(fields.text(QStringLiteral("pagecode")))));
}

qint64 idField(const SandboxFields &fields, const char *key)
{
    return Value::integerValue(fields.text(QLatin1String(key)));
}

// comments.json of the data folder; an empty book without one.
QJsonObject seedOf(const SandboxData &data)
{
    QFile file(QDir(data.folder).filePath(QStringLiteral("comments.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Content that doesn't parse, or whose top level isn't an object, also ends as an empty object
    // and so as an empty book.
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

// The seed file is read only here, so later edits to it show up only in a newly built object.
ChannelCommentCalls::ChannelCommentCalls(const SandboxData &data, AccountBook &accounts)
    : m_accounts(accounts)
    , m_book(seedOf(data))
{
}

QList<ChannelRoute> ChannelCommentCalls::routes()
{
    // The callables hold this object's address, so it has to stay in place as long as the routes
    // are used.
    auto bind = [this](QJsonValue (ChannelCommentCalls::*call)(const SandboxFields &)) {
        return [this, call](const SandboxFields &fields) { return (this->*call)(fields); };
    };
    const QString gid = QStringLiteral("gid");
    return {
        {QStringLiteral("Sdkcomments/get"), false, kStatus, gid, bind(&ChannelCommentCalls::comments)},
        {QStringLiteral("Sdkcomments/listscomments"), false, kStatus, gid, bind(&ChannelCommentCalls::replies)},
        {QStringLiteral("Sdkcomments/commit"), false, kStatus, gid, bind(&ChannelCommentCalls::commit)},
        {QStringLiteral("Sdkcomments/good"), false, kStatus, {}, bind(&ChannelCommentCalls::good)},
    };
}

// A blank name stays an empty string; otherwise the client would get the bare folder address as a
// picture.
QString ChannelCommentCalls::imageUrl(const QJsonValue &name) const
{
    return Value::isBlank(name) ? QString() : m_imagesUrl + name.toString();
}

// Every row leaves with avatar and vippic, empty if the entry has none.
QJsonObject ChannelCommentCalls::listPage(const CentreBook::Page &page) const
{
    QJsonArray rows;
    for (const QJsonValue &row : page.rows) {
        QJsonObject entry = row.toObject();
        entry.insert(QStringLiteral("avatar"), imageUrl(entry.value(QStringLiteral("avatar"))));
        entry.insert(QStringLiteral("vippic"), imageUrl(entry.value(QStringLiteral("vippic"))));
        // The picture sits one level deeper, in paypic.pic. When it is set, the whole paypic
        // object is replaced by one holding just the address; otherwise paypic stays as it was.
        const QJsonValue pay = entry.value(QStringLiteral("paypic")).toObject().value(QStringLiteral("pic"));
        if (!Value::isBlank(pay))
            entry.insert(QStringLiteral("paypic"), QJsonObject{{QStringLiteral("pic"), imageUrl(pay)}});
        rows.append(entry);
    }
    const QJsonObject c{{QStringLiteral("lists"), rows},
                        {QStringLiteral("now_page"), page.page},
                        {QStringLiteral("total_page"), page.pages}};
    return kStatus.accept(QStringLiteral("获取成功"), QJsonObject{{QStringLiteral("c"), c}});
}

QJsonValue ChannelCommentCalls::comments(const SandboxFields &fields)
{
    // A px of 0 sorts by time, any other number by heat.
    const auto order = idField(fields, "px") == 0 ? CommentBook::Order::Time : CommentBook::Order::Heat;
    return listPage(m_book.comments(fields.text(QStringLiteral("username")), order, pageOf(fields)));
}

QJsonValue ChannelCommentCalls::replies(const SandboxFields &fields)
{
    const qint64 id = idField(fields, "comments_id");
    if (!m_book.hasComment(id))
        return kStatus.refuse(kNoComment);
    return listPage(m_book.replies(fields.text(QStringLiteral("username")), id, pageOf(fields)));
}

// Adds a comment or a reply, depending on whether a pid field is present.
QJsonValue ChannelCommentCalls::commit(const SandboxFields &fields)
{
    const Account *account = m_accounts.byName(fields.text(QStringLiteral("username")));
    if (!account)
        return kStatus.refuse(kUnknownUser);
    const QString content = fields.text(QStringLiteral("content"));
    // Trimming serves the check only; the text is stored with its outer spaces.
    if (content.trimmed().isEmpty())
        return kStatus.refuse(QStringLiteral("评论内容不能为空"));
    const qint64 pid = idField(fields, "pid");
    // Presence decides, not the value: once pid is sent it must name an existing comment, even if
    // it is 0.
    if (fields.has(QStringLiteral("pid")) && !m_book.hasComment(pid))
        return kStatus.refuse(kNoComment);
    // Names and pictures are fixed at the time of writing, so a later change of nickname or level
    // doesn't reach this entry. Level 3 gives "vip3.png", level 0 an empty name that imageUrl
    // keeps empty.
    const QJsonObject author{
        {QStringLiteral("full_name"), account->nickname.isEmpty() ? account->name : account->nickname},
        {QStringLiteral("avatar"), QStringLiteral("avatar.png")},
        {QStringLiteral("vippic"), account->vipLevel > 0 ? QStringLiteral("vip%1.png").arg(account->vipLevel) : QString()},
        {QStringLiteral("createtime"), QStringLiteral("刚刚")},
    };
    // A parent of 0 marks a comment of its own, not a reply.
    m_book.add(author, content, fields.has(QStringLiteral("pid")) ? pid : 0);
    return kStatus.accept(fields.has(QStringLiteral("pid")) ? QStringLiteral("回复成功") : QStringLiteral("评论成功"));
}

QJsonValue ChannelCommentCalls::good(const SandboxFields &fields)
{
    const QString account = fields.text(QStringLiteral("username"));
    if (!m_accounts.byName(account))
        return kStatus.refuse(kUnknownUser);
    const qint64 id = idField(fields, "comments_id");
    // Existence is settled first, so a false from like() can be answered as a repeated like by
    // this account.
    if (!m_book.entry(id))
        return kStatus.refuse(kNoComment);
    if (!m_book.like(account, id))
        return kStatus.refuse(QStringLiteral("您已经点过赞了"));
    return kStatus.accept(QStringLiteral("点赞成功"));
}
