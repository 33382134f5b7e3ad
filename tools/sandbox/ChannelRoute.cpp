/*
 * Builds a reply object with its status and text under the member names the shape gives; in
 * accept, members of more replace equal keys.
 */
#include "ChannelRoute.h"

QJsonObject ChannelShape::refuse(const QString &text, int code) const
{
    return QJsonObject{{QString::fromLatin1(status), code}, {QString::fromLatin1(message), text}};
}

QJsonObject ChannelShape::accept(const QString &text, const QJsonObject &more) const
{
    QJsonObject reply{{QString::fromLatin1(status), 1}, {QString::fromLatin1(message), text}};
    for (auto it = more.begin(); it != more.end(); ++it)
        reply.insert(it.key(), it.value());
    return reply;
}
