// The script-literal escaping of the page callback: the input as UTF-16 code units (lone
// surrogates included) is escaped, placed between single quotes and read back the way a
// script engine reads a string literal; the reading must give the text exactly.
#include "FuzzSupport.h"
#include "ScriptLiteral.h"

#include <optional>

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Reads count hex digits at i; -1 when they are not there.
int readHex(const QString &s, qsizetype &i, int count)
{
    int value = 0;
    for (int n = 0; n < count; ++n, ++i) {
        const int digit = i < s.size() ? hexDigit(s.at(i)) : -1;
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool isLineTerminator(char16_t u)
{
    return u == '\n' || u == '\r' || u == 0x2028 || u == 0x2029;
}

// A single-quoted string literal that makes up the whole of source, read as a script engine
// reads it; nothing when it is not one. Raw U+2028 and U+2029 are refused too, as engines
// before ES2019 refuse them.
std::optional<QString> readLiteral(const QString &source)
{
    if (source.size() < 2 || source.front() != u'\'')
        return std::nullopt;
    QString out;
    qsizetype i = 1;
    while (i < source.size()) {
        const char16_t u = source.at(i).unicode();
        if (u == '\'')
            return i + 1 == source.size() ? std::optional<QString>(out) : std::nullopt;
        if (isLineTerminator(u))
            return std::nullopt;
        ++i;
        if (u != '\\') {
            out += QChar(u);
            continue;
        }
        if (i >= source.size())
            return std::nullopt;
        const char16_t e = source.at(i++).unicode();
        switch (e) {
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        case 'b': out += u'\b'; break;
        case 'f': out += u'\f'; break;
        case 'v': out += u'\v'; break;
        case '0':
            if (i < source.size() && source.at(i).isDigit())
                return std::nullopt; // a legacy octal escape
            out += QChar(u'\0');
            break;
        case 'x':
        case 'u': {
            const int value = readHex(source, i, e == 'x' ? 2 : 4);
            if (value < 0)
                return std::nullopt;
            out += QChar(char16_t(value));
            break;
        }
        case '\r':
            if (i < source.size() && source.at(i) == u'\n')
                ++i;
            break; // a line continuation adds nothing
        case '\n':
        case 0x2028:
        case 0x2029:
            break;
        default:
            if (e >= '1' && e <= '9')
                return std::nullopt;
            out += QChar(e);
        }
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = Fuzz::utf16(data, size);
    const QString literal = QLatin1Char('\'') + ScriptLiteral::singleQuoted(text) + QLatin1Char('\'');
    const auto read = readLiteral(literal);
    Fuzz::check(read.has_value(), "the escaped text is not one string literal", literal.toUtf8());
    Fuzz::check(*read == text, "the literal reads back as another text", literal.toUtf8());
    return 0;
}
