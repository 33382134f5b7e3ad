#pragma once

#include <QJsonValue>
#include <QString>

// The validity test and the text form that the safe getters build on.
namespace KroExend {

// True when the value is NOT usable: missing, null, or a text that is empty after
// trimming (the name reads the other way; every getter relies on this sense).
bool kro_isValidObject(const QJsonValue &value);
bool kro_isValidObject(const QString &text);

// A text unchanged; a number as its decimal text (booleans "1"/"0"); else "".
QString kro_safeString(const QJsonValue &value);

} // namespace KroExend
