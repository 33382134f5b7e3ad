#include "TJAPICommon.h"
#include "DeviceInfo.h"
#include "Value.h"

namespace TJAPICommon {

void put(QVariantMap &parameters, const QString &key, const QVariant &value)
{
    if (!value.isValid() || (value.typeId() == QMetaType::QString && value.toString().isNull()))
        return;
    parameters.insert(key, value);
}

qint64 status(const QJsonValue &reply, const QString &key)
{
    return Value::integerValue(Value::member(reply, key));
}

QString text(const QJsonValue &reply, const QString &key)
{
    const QJsonValue value = Value::member(reply, key);
    if (value.isUndefined() || value.isNull())
        return QString();
    return Value::text(value);
}

QJsonValue raw(const QJsonValue &reply, const QString &key)
{
    return Value::member(reply, key);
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
        if (failed)
            failed(message, QJsonValue(QStringLiteral("501")));
    };
}

QString advertisingIdentifier()
{
    return DeviceInfo::advertisingIdentifier();
}

} // namespace TJAPICommon
