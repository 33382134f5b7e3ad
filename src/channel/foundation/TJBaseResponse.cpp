/*
 * Reads one reply key as text: textOf returns a null text for a missing or null value,
 * describedTextOf converts it regardless.
 */
#include "TJBaseResponse.h"
#include "Value.h"

QString TJBaseResponse::textOf(const QJsonValue &object, const QString &key)
{
    const QJsonValue value = Value::member(object, key);
    if (value.isUndefined() || value.isNull())
        return QString();
    return Value::text(value);
}

QString TJBaseResponse::describedTextOf(const QJsonValue &object, const QString &key)
{
    return Value::text(Value::member(object, key));
}
