/*
 * Turns JSON arrays and objects into multi-line text for logs, one element to a line. The two
 * description functions and elementText call each other, so nested collections are written out to
 * any depth, though inner lines get no deeper indent.
 */
#include "CollectionLog.h"

#include "Value.h"

namespace {
QString elementText(const QJsonValue &value)
{
    if (value.isArray())
        return NSArrayLog::description(value.toArray());
    if (value.isObject())
        return NSDictionaryLog::description(value.toObject());
    return Value::text(value);
}

QString withoutLastComma(QString text)
{
    // Each element ends in ",\n", so the last comma is the separator after the final element,
    // never one inside a value: "[\n\ta,\n\tb,\n]" becomes "[\n\ta,\n\tb\n]". An empty collection
    // has no comma and stays as it is.
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        text.remove(comma, 1);
    return text;
}
} // namespace

namespace NSArrayLog {

QString description(const QJsonArray &array)
{
    QString text = QStringLiteral("[\n");
    for (const QJsonValue &element : array)
        text += QLatin1Char('\t') + elementText(element) + QStringLiteral(",\n");
    text += QLatin1Char(']');
    return withoutLastComma(text);
}

} // namespace NSArrayLog

namespace NSDictionaryLog {

QString description(const QJsonObject &dictionary)
{
    QString text = QStringLiteral("{\n");
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
        text += QLatin1Char('\t') + it.key() + QStringLiteral(" : ") + elementText(it.value()) + QStringLiteral(",\n");
    text += QLatin1Char('}');
    return withoutLastComma(text);
}

} // namespace NSDictionaryLog
