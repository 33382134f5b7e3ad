#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// Never-failing getters on dynamic replies: whatever the receiver holds at the key (or
// "a.b" key path; a key that begins with "@" is looked up as it stands), the caller gets
// a value of the asked kind, or the default for a blank key, a missing or null value,
// a value of another kind, or a receiver that is not an object.
namespace KroSafe {

// The value found (undefined when nothing is found).
QJsonValue kro_valueForKeyPath(const QJsonValue &dictionary, const QString &keyPath);

// The text form of the value at the key path of a non-empty object; "" otherwise
// (also for objects and lists).
QString kro_safeStringForKeyPath(const QJsonValue &dictionary, const QString &keyPath);
QString kro_safeOriginStringForKeyPath(const QJsonValue &dictionary, const QString &keyPath);
QString kro_safeStringTrim(const QJsonValue &dictionary, const QString &keyPath);

QJsonObject kro_safeDictionaryForKeyPath(const QJsonValue &dictionary, const QString &keyPath);
QJsonObject kro_safeMutableDictionaryForKeyPath(const QJsonValue &dictionary, const QString &keyPath);
QJsonArray kro_safeArrayForKeyPath(const QJsonValue &dictionary, const QString &keyPath);
QJsonArray kro_safeMutableArrayForKeyPath(const QJsonValue &dictionary, const QString &keyPath);
// The object elements of the list at the key path, in order; other elements skipped.
QList<QJsonObject> kro_safeMutableArrayAllKey(const QJsonValue &dictionary, const QString &keyPath);

// Numbers as they are; texts by their leading number; 0 otherwise.
float kro_safeFloatForKeyPath(const QJsonValue &dictionary, const QString &keyPath);
double kro_safeDoubleForKeyPath(const QJsonValue &dictionary, const QString &keyPath);
int kro_safeIntForKeyPath(const QJsonValue &dictionary, const QString &keyPath);
// "%.02f" of the float reading.
QString kro_safeFloatString2DecimalForKeyPath(const QJsonValue &dictionary, const QString &keyPath);

// Numbers by their value; texts true when "true" or "yes" (any case, trimmed) or when
// their integer value is 1; defaultValue otherwise.
bool kro_safeBoolForKeyPath(const QJsonValue &dictionary, const QString &keyPath, bool defaultValue = false);

// The entries whose value is neither null nor an empty text.
QJsonObject kro_deleteEmptyValue(const QJsonValue &dictionary);
QString kro_firstKey(const QJsonValue &dictionary);
QString kro_firstValue(const QJsonValue &dictionary);
bool kro_containsObjectForKey(const QJsonValue &dictionary, const QString &key);

} // namespace KroSafe
