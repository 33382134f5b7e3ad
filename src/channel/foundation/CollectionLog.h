#pragma once

#include <QJsonArray>
#include <QJsonObject>

// The channel SDK's log text of arrays and dictionaries: one element a line, so Chinese
// text stays readable. Nested arrays and dictionaries take the same form; other values
// their "%@" text. The last "," of the whole text is dropped.
namespace NSArrayLog {

// "[\n", "\t<element>,\n" for each element, "]".
QString description(const QJsonArray &array);

} // namespace NSArrayLog

namespace NSDictionaryLog {

// "{\n", "\t<key> : <value>,\n" for each entry, "}".
QString description(const QJsonObject &dictionary);

} // namespace NSDictionaryLog
