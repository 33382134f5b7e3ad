/*
 * Supplies the building blocks of a channel server call: helpers that fill the parameter map,
 * readers for single reply keys, and factories for the handlers passed to the transport. A call
 * pairs a transport failure handler with a reply handler from onStatus, which hands a refused
 * reply to one of the refusedWith variants. The factories only wrap the caller's block; nothing is
 * reported until the returned function runs, and an empty block is skipped.
 */
#include "TJAPICommon.h"

#include "DecodeGzipBase64.h"
#include "DeviceInfo.h"
#include "ShareVale.h"
#include "Value.h"

#include <algorithm>
#include <iterator>

namespace TJAPICommon {

void put(QVariantMap &parameters, const QString &key, const QVariant &value)
{
    // An absent value leaves the map as it is, including anything set earlier under the same key.
    if (DecodeGzipBase64::isAbsent(value))
        return;
    parameters.insert(key, value);
}

void putField(QVariantMap &parameters, const QString &key, const QVariant &value)
{
    // Unlike put, this always writes, so the key is present afterwards and an earlier value is
    // replaced.
    parameters.insert(key, DecodeGzipBase64::isAbsent(value) ? QVariant(QStringLiteral("")) : value);
}

void putPlayerGame(QVariantMap &parameters)
{
    // Values are read from the store at the moment of the call. They go through put, so a null
    // one, such as the name when nobody is signed in, leaves its field out.
    ShareVale &store = *ShareVale::sharedInstance();
    put(parameters, QStringLiteral("username"), store.userName());
    put(parameters, QStringLiteral("gid"), store.gameID());
    put(parameters, QStringLiteral("cpsId"), store.chanelid());
    put(parameters, QStringLiteral("appid"), store.appID());
}

qint64 status(const QJsonValue &reply, const QString &key)
{
    // A missing status gives 0, which onStatus treats as a refusal because it accepts only 1.
    return Value::integerValue(Value::member(reply, key));
}

QString text(const QJsonValue &reply, const QString &key)
{
    const QJsonValue value = Value::member(reply, key);
    // Checked before the conversion, since Value::text would turn a missing value into visible
    // text instead of a null one.
    if (value.isUndefined() || value.isNull())
        return QString();
    return Value::text(value);
}

QJsonValue raw(const QJsonValue &reply, const QString &key)
{
    return Value::member(reply, key);
}

QString shown(const QVariantMap &row, const QString &key)
{
    return row.contains(key) ? Value::text(row.value(key)) : QString();
}

std::function<void(const UrlResponse &)> failedWith(Failed failed, const QString &message)
{
    return [failed = std::move(failed), message](const UrlResponse &) {
        if (failed)
            failed(message);
    };
}

std::function<void(const UrlResponse &)> failedWith(FailedWithCode failed, const QString &message)
{
    return [failed = std::move(failed), message](const UrlResponse &) {
        // The code is the text "501" whatever the response's own error code was.
        if (failed)
            failed(message, QJsonValue(QStringLiteral("501")));
    };
}

std::function<void(const UrlResponse &)> unreachableOr(FailedWithCode failed, const QString &message)
{
    return [failed = std::move(failed), message](const UrlResponse &response) {
        // Only these codes blame the connection: a time-out reports kNetworkError, while any code
        // outside the list reports the caller's message. The code handed on is "501" in both
        // cases.
        static constexpr int unreachable[] = {UrlSession::TimedOut, UrlSession::CannotConnectToHost,
                                              UrlSession::CannotFindHost, UrlSession::NetworkConnectionLost,
                                              UrlSession::NotConnectedToInternet};
        const bool network = std::find(std::begin(unreachable), std::end(unreachable), response.errorCode)
            != std::end(unreachable);
        if (failed)
            failed(network ? kNetworkError : message, QJsonValue(QStringLiteral("501")));
    };
}

Reply refusedWith(Failed failed, const char *messageKey)
{
    // Only the pointer messageKey is captured, not its characters, so the key must outlive the
    // handler; a string literal does. The same holds for codeKey below.
    return [failed = std::move(failed), messageKey](const QJsonValue &reply) {
        if (failed)
            failed(text(reply, QString::fromLatin1(messageKey)));
    };
}

Reply refusedWith(FailedWithCode failed, const char *messageKey, const char *codeKey)
{
    return [failed = std::move(failed), messageKey, codeKey](const QJsonValue &reply) {
        // The code is passed on unconverted, so it may be a number, a text, or undefined when the
        // reply lacks the key.
        if (failed)
            failed(text(reply, QString::fromLatin1(messageKey)), raw(reply, QString::fromLatin1(codeKey)));
    };
}

Reply refusedWithText(Failed failed, const QString &message)
{
    return [failed = std::move(failed), message](const QJsonValue &) {
        if (failed)
            failed(message);
    };
}

Reply refusedWithText(FailedWithCode failed, const QString &message, const char *codeKey)
{
    // The reply is read for its code alone; any message it carries is ignored in favour of the
    // fixed text.
    return [failed = std::move(failed), message, codeKey](const QJsonValue &reply) {
        if (failed)
            failed(message, raw(reply, QString::fromLatin1(codeKey)));
    };
}

QString advertisingIdentifier()
{
    return DeviceInfo::advertisingIdentifier();
}

} // namespace TJAPICommon
