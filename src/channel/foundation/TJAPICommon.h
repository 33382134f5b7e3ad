#pragma once

#include "UrlSession.h"

#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <type_traits>

// What the channel server calls share: their block shapes, the request fields, the reading
// of a reply.
namespace TJAPICommon {

// A failure with a message (null when the reply had none).
using Failed = std::function<void(const QString &message)>;
// A failure with a message and the code as it came (the reply's value, or the text "501").
using FailedWithCode = std::function<void(const QString &message, const QJsonValue &code)>;

// Sets key unless the value is absent (no value or a null text); "" is a value.
void put(QVariantMap &parameters, const QString &key, const QVariant &value);
// Sets key to the value, or to the empty text when the value is absent.
void putField(QVariantMap &parameters, const QString &key, const QVariant &value);
// The player and game the wallet and user-centre lists are asked for: "username", "gid",
// "cpsId" and "appid" from the session store.
void putPlayerGame(QVariantMap &parameters);
// The reply's key read as an integer; 0 when missing or when the reply is not an object.
qint64 status(const QJsonValue &reply, const QString &key);
// The reply's key as text; a null text when missing or null.
QString text(const QJsonValue &reply, const QString &key);
// The reply's key as it came (undefined when missing).
QJsonValue raw(const QJsonValue &reply, const QString &key);
// A list row's key as text to show: "" when the row lacks it, rather than the "(null)" of a
// missing value.
QString shown(const QVariantMap &row, const QString &key);

// A transport failure reported as a fixed text (with the code "501" where the block takes one).
std::function<void(const UrlResponse &)> failedWith(Failed failed, const QString &message);
std::function<void(const UrlResponse &)> failedWith(FailedWithCode failed, const QString &message);
// The same, saying kNetworkError instead when the server could not be reached at all (a time-out,
// a refused or lost connection, no such host): the player's network, not the server, is to blame,
// and trying again may well work.
std::function<void(const UrlResponse &)> unreachableOr(FailedWithCode failed, const QString &message);

using Reply = std::function<void(const QJsonValue &reply)>;

// A reply handler: when reply[statusKey] reads 1, the store writes run first, then success
// gets the record; otherwise refused gets the reply.
template <typename Record, typename Made = decltype(Record::responseWithDic(QJsonValue()))>
Reply onStatus(const char *statusKey, std::type_identity_t<std::function<void(const Made &)>> success, Reply refused,
               Reply storeWrites = {})
{
    return [=](const QJsonValue &reply) {
        if (status(reply, QString::fromLatin1(statusKey)) == 1) {
            if (storeWrites)
                storeWrites(reply);
            if (success)
                success(Record::responseWithDic(reply));
        } else if (refused) {
            refused(reply);
        }
    };
}

// A refusal reported with reply[messageKey] (and the raw reply[codeKey]).
Reply refusedWith(Failed failed, const char *messageKey);
Reply refusedWith(FailedWithCode failed, const char *messageKey, const char *codeKey);
// A refusal reported with a fixed text (and the raw reply[codeKey]).
Reply refusedWithText(Failed failed, const QString &message);
Reply refusedWithText(FailedWithCode failed, const QString &message, const char *codeKey);

// The device's advertising identifier as UUID text.
QString advertisingIdentifier();

inline const QString kServerError = QStringLiteral("服务器错误");
inline const QString kCannotConnect = QStringLiteral("无法连接服务器");
inline const QString kNetworkError = QStringLiteral("网络连接失败，请检查网络后重试");

} // namespace TJAPICommon
