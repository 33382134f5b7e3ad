#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <optional>

// Reading values that come from outside (server replies, page messages) the way the
// system reads them: everything is first turned into its "%@" text.
namespace Value {

// The "%@" text: strings as they are, whole numbers in all their digits, other numbers
// in their shortest decimal form, true/false as "1"/"0", JSON null as "<null>", a
// missing value as "(null)", arrays and objects in the log form (one element per line).
QString text(const QJsonValue &value);
QString text(const QVariant &value);
QString text(const QString &value);

// The number as a 64-bit integer when it is a whole number that one holds exactly
// (integral JSON numbers above 2^53 included); nullopt for fractions, huge numbers and
// anything that is not a number.
std::optional<qint64> exactInteger(const QJsonValue &value);

// Missing, null, empty, "NULL", "(null)" or only white space and line breaks.
bool isBlank(const QString &text);
bool isBlank(const QJsonValue &value);

// Leading-integer reading: leading white space skipped, an optional sign, then decimal
// digits; anything else reads 0. Numbers are truncated; true reads 1.
qint64 integerValue(const QString &text);
qint64 integerValue(const QJsonValue &value);

// Leading-number reading: as integerValue, then an optional fraction and exponent
// ("3.5kg" reads 3.5); anything else reads 0. Never depends on the locale.
double doubleValue(const QString &text);
double doubleValue(const QJsonValue &value);

// True when the text starts, after optional spaces, sign and leading zeros, with
// "Y", "y", "T", "t" or a digit 1 to 9. A number is true when it is not zero.
bool boolValue(const QString &text);
bool boolValue(const QJsonValue &value);

// Log text of containers: "(\n\t%@,\n)" and "{\n\t%@ = %@;\n}\n".
QString describe(const QJsonArray &array);
QString describe(const QJsonObject &object);

// The member of an object, or undefined when the value is not an object.
QJsonValue member(const QJsonValue &object, const QString &key);
// The value as an object; anything else (a text, a number, a list) counts as missing.
QJsonObject objectOrEmpty(const QJsonValue &value);

} // namespace Value
