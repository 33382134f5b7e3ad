/*
 * Escapes text in one pass, so an added backslash is not escaped again: it's becomes it\'s, and
 * other characters pass unchanged.
 */
#include "ScriptLiteral.h"

namespace ScriptLiteral {

QString singleQuoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\'':
            out += QLatin1String("\\'");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        // JavaScript engines before ES2019 end a string literal at this separator and the next, as
        // at a line feed.
        case 0x2028:
            out += QLatin1String("\\u2028");
            break;
        case 0x2029:
            out += QLatin1String("\\u2029");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace ScriptLiteral
