#include "NSStringEmoji.h"

#include <optional>

namespace NSStringEmoji {

namespace {
constexpr qsizetype kEscapeLength = 6;

// Gives nothing when fewer than six characters remain, so callers may ask for a position at or
// past the end.
std::optional<char16_t> escapeAt(const QString &text, qsizetype i)
{
    if (i + kEscapeLength > text.size() || text[i] != QLatin1Char('\\') || text[i + 1] != QLatin1Char('u'))
        return std::nullopt;
    char16_t unit = 0;
    for (qsizetype k = i + 2; k < i + kEscapeLength; ++k) {
        const char16_t c = text[k].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        unit = char16_t(unit * 16 + digit);
    }
    return unit;
}
} // namespace

QString emojiImage(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const auto unit = escapeAt(text, i);
        if (unit && QChar::isHighSurrogate(*unit)) {
            const auto low = escapeAt(text, i + kEscapeLength);
            if (low && QChar::isLowSurrogate(*low)) {
                out += QChar(*unit);
                out += QChar(*low);
                i += 2 * kEscapeLength;
                continue;
            }
        } else if (unit && !QChar::isLowSurrogate(*unit)) {
            out += QChar(*unit);
            i += kEscapeLength;
            continue;
        }
        // After a failed match only one character is copied, so an escape that starts later in the
        // same stretch is still found.
        out += text[i];
        ++i;
    }
    return out;
}

QString emojiText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80 && c != QLatin1Char('\\'))
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

} // namespace NSStringEmoji
