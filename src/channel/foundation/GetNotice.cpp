/*
 * Fills the notice member by member, because the reply spreads it over two levels: code and "msg"
 * at the top, the rest inside "data".
 */
#include "GetNotice.h"
#include "Value.h"

GetNotice GetNotice::responseWithDic(const QJsonValue &dic)
{
    GetNotice notice;
    const QJsonValue data = Value::member(dic, QStringLiteral("data"));
    notice.code = textOf(dic, QStringLiteral("code"));
    notice.content = textOf(data, QStringLiteral("content"));
    notice.status = describedTextOf(data, QStringLiteral("status"));
    notice.mesage = textOf(dic, QStringLiteral("msg"));
    notice.noticeId = textOf(data, QStringLiteral("id"));
    return notice;
}
