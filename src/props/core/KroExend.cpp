#include "KroExend.h"
#include "KroGeneral.h"

#include "Value.h"

namespace KroExend {

bool kro_isValidObject(const QString &text)
{
    return text.isNull() || KroGeneral::kro_trim(text).isEmpty();
}

bool kro_isValidObject(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return true;
    return value.isString() && kro_isValidObject(value.toString());
}

QString kro_safeString(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
    case QJsonValue::Bool:
        return Value::text(value);
    default:
        return QStringLiteral("");
    }
}

} // namespace KroExend
