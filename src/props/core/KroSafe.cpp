/*
 * Reads values of a wanted kind out of dynamic JSON by walking dotted key paths. Most typed
 * getters go through lookup, which turns a blank key away, then through kro_valueForKeyPath, and
 * test the kind of what comes back before converting it. A failed walk travels as an undefined
 * value, which each getter turns into its own default. In the conditions here, kro_isValidObject
 * being true means blank.
 */
#include "KroSafe.h"
#include "KroExend.h"
#include "KroGeneral.h"

#include "Value.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace KroSafe {

using KroExend::kro_isValidObject;

QJsonValue kro_valueForKeyPath(const QJsonValue &dictionary, const QString &keyPath)
{
    if (!dictionary.isObject() || keyPath.isNull())
        return QJsonValue(QJsonValue::Undefined);
    // The whole path is then one key, dots included: "@a.b" is a single member name.
    if (keyPath.startsWith(QLatin1Char('@')))
        return dictionary.toObject().value(keyPath);
    QJsonValue current = dictionary;
    // With {"a":{"b":5}} the path "a.b" gives 5. Arrays are not indexed, so a path that leads on
    // through one ends undefined, as does one that leads on through a missing key.
    for (const QStringView key : QStringView(keyPath).split(QLatin1Char('.'))) {
        if (!current.isObject())
            return QJsonValue(QJsonValue::Undefined);
        current = current.toObject().value(key);
    }
    return current;
}

namespace {
// The value at the key, or undefined for a blank key.
QJsonValue lookup(const QJsonValue &dictionary, const QString &keyPath)
{
    // Without this test an empty path would be looked up as a member whose name is "". The key is
    // otherwise used untrimmed.
    if (kro_isValidObject(keyPath))
        return QJsonValue(QJsonValue::Undefined);
    return kro_valueForKeyPath(dictionary, keyPath);
}

// A number, or the leading number of a text that is not empty.
std::optional<double> numberAt(const QJsonValue &dictionary, const QString &keyPath)
{
    // An empty result means "no number here", which keeps it apart from a real 0 until the callers
    // choose their default.
    const QJsonValue value = lookup(dictionary, keyPath);
    if (value.isDouble() || value.isBool())
        return Value::doubleValue(value);
    if (value.isString() && KroGeneral::kro_isNotEmpty(value))
        return Value::doubleValue(value.toString());
    return std::nullopt;
}
} // namespace

QString kro_safeStringForKeyPath(const QJsonValue &dictionary, const QString &keyPath)
{
    if (!dictionary.isObject() || dictionary.toObject().isEmpty() || kro_isValidObject(keyPath))
        return QStringLiteral("");
    return KroExend::kro_safeString(kro_valueForKeyPath(dictionary, keyPath));
}

QString kro_safeOriginStringForKeyPath(const QJsonValue &dictionary, const QString &keyPath)
{
    // Only a real text passes: the number 5 gives "" here but its text form in
    // kro_safeStringForKeyPath. The key is not tested for blanks, so "" is looked up as a member
    // name.
    const QJsonValue value = kro_valueForKeyPath(dictionary, keyPath);
    return value.isString() ? value.toString() : QStringLiteral("");
}

QString kro_safeStringTrim(const QJsonValue &dictionary, const QString &keyPath)
{
    return KroGeneral::kro_trim(kro_safeStringForKeyPath(dictionary, keyPath));
}

QJsonObject kro_safeDictionaryForKeyPath(const QJsonValue &dictionary, const QString &keyPath)
{
    const QJsonValue value = lookup(dictionary, keyPath);
    return value.isObject() ? value.toObject() : QJsonObject();
}

QJsonObject kro_safeMutableDictionaryForKeyPath(const QJsonValue &dictionary, const QString &keyPath)
{
    // The result is a value of the caller's own; changing it leaves dictionary as it was.
    return kro_safeDictionaryForKeyPath(dictionary, keyPath);
}

QJsonArray kro_safeArrayForKeyPath(const QJsonValue &dictionary, const QString &keyPath)
{
    const QJsonValue value = lookup(dictionary, keyPath);
    return value.isArray() ? value.toArray() : QJsonArray();
}

QJsonArray kro_safeMutableArrayForKeyPath(const QJsonValue &dictionary, const QString &keyPath)
{
    return kro_safeArrayForKeyPath(dictionary, keyPath);
}

QList<QJsonObject> kro_safeMutableArrayAllKey(const QJsonValue &dictionary, const QString &keyPath)
{
    QList<QJsonObject> objects;
    const QJsonArray array = kro_safeArrayForKeyPath(dictionary, keyPath);
    for (const QJsonValue &element : array) {
        // Skipping shifts positions: in [{}, 1, {}] the third element becomes index 1. Empty
        // objects are kept.
        if (element.isObject())
            objects.append(element.toObject());
    }
    return objects;
}

float kro_safeFloatForKeyPath(const QJsonValue &dictionary, const QString &keyPath)
{
    return float(numberAt(dictionary, keyPath).value_or(0));
}

double kro_safeDoubleForKeyPath(const QJsonValue &dictionary, const QString &keyPath)
{
    return numberAt(dictionary, keyPath).value_or(0);
}

int kro_safeIntForKeyPath(const QJsonValue &dictionary, const QString &keyPath)
{
    const QJsonValue value = lookup(dictionary, keyPath);
    // Accepts the same kinds as numberAt, but reads them as a 64-bit integer instead of a double.
    if (!(value.isDouble() || value.isBool() || (value.isString() && KroGeneral::kro_isNotEmpty(value))))
        return 0;
    // Clamped before narrowing, so 3000000000 gives 2147483647 instead of wrapping round.
    return int(std::clamp<qint64>(Value::integerValue(value), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

QString kro_safeFloatString2DecimalForKeyPath(const QJsonValue &dictionary, const QString &keyPath)
{
    // The value passes through float first, so 16777217 prints as "16777216.00". A missing value
    // prints as "0.00".
    return QString::asprintf("%.02f", double(kro_safeFloatForKeyPath(dictionary, keyPath)));
}

bool kro_safeBoolForKeyPath(const QJsonValue &dictionary, const QString &keyPath, bool defaultValue)
{
    const QJsonValue value = lookup(dictionary, keyPath);
    // Catches missing, null and blank-text values before any reading, so they take the default and
    // not false.
    if (kro_isValidObject(value))
        return defaultValue;
    if (value.isDouble() || value.isBool())
        return Value::doubleValue(value) != 0;
    if (value.isString() && KroGeneral::kro_isNotEmpty(value)) {
        const QString word = KroGeneral::kro_trim(value.toString()).toLower();
        if (word == QLatin1String("true") || word == QLatin1String("yes"))
            return true;
        // Texts are stricter than numbers: the number 2 is true, the text "2" is false. A text
        // that fails this test gives false even when defaultValue is true.
        return Value::integerValue(value.toString()) == 1;
    }
    // Objects and arrays end up here.
    return defaultValue;
}

QJsonObject kro_deleteEmptyValue(const QJsonValue &dictionary)
{
    QJsonObject kept;
    const QJsonObject object = Value::objectOrEmpty(dictionary);
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QJsonValue value = it.value();
        // The text check comes first because kro_isEmpty also holds for objects and arrays, which
        // are to be kept. Only the top level is filtered; nulls inside a nested object stay.
        if (value.isNull() || (value.isString() && KroGeneral::kro_isEmpty(value)))
            continue;
        kept.insert(it.key(), value);
    }
    return kept;
}

QString kro_firstKey(const QJsonValue &dictionary)
{
    const QJsonObject object = Value::objectOrEmpty(dictionary);
    // QJsonObject iterates in key order, not in the order of the reply: {"b":1,"a":2} gives "a".
    return object.isEmpty() ? QStringLiteral("") : object.constBegin().key();
}

QString kro_firstValue(const QJsonValue &dictionary)
{
    const QJsonObject object = Value::objectOrEmpty(dictionary);
    // Takes the same entry as kro_firstKey; an object or array there gives "".
    return object.isEmpty() ? QStringLiteral("") : KroExend::kro_safeString(object.constBegin().value());
}

bool kro_containsObjectForKey(const QJsonValue &dictionary, const QString &key)
{
    // The key is one literal name, not a path, and a member holding null still counts as
    // contained.
    return !key.isNull() && dictionary.isObject() && dictionary.toObject().contains(key);
}

} // namespace KroSafe
