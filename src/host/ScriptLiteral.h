#pragma once

#include <QString>

// Text placed between single quotes in a script, so that the script sees exactly the text.
namespace ScriptLiteral {

// Escapes backslash, single quote, line feed, carriage return, U+2028 and U+2029.
QString singleQuoted(const QString &text);

} // namespace ScriptLiteral
