#pragma once

#include "ChannelRoute.h"
#include "CommentBook.h"
#include "SandboxData.h"

#include <QList>

class AccountBook;

// The channel server's game comments: the comment list by time or by likes, the replies to
// a comment, posting a comment or a reply, and likes (one an account and entry, never taken
// back). Authors' pictures and badges are given their addresses under the images path.
class ChannelCommentCalls
{
public:
    ChannelCommentCalls(const SandboxData &data, AccountBook &accounts);

    QList<ChannelRoute> routes();
    // Where the channel server serves its avatars and badges ("http://127.0.0.1:<port>/images/").
    void setImagesUrl(const QString &imagesUrl) { m_imagesUrl = imagesUrl; }

    CommentBook &book() { return m_book; }

private:
    QJsonValue comments(const SandboxFields &fields);
    QJsonValue replies(const SandboxFields &fields);
    QJsonValue commit(const SandboxFields &fields);
    QJsonValue good(const SandboxFields &fields);

    // A page as the comment lists answer it, under "c", pictures given their addresses.
    QJsonObject listPage(const CentreBook::Page &page) const;
    QString imageUrl(const QJsonValue &name) const;

    AccountBook &m_accounts;
    CommentBook m_book;
    QString m_imagesUrl;
};
