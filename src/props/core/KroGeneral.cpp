/*
 * Trims, tests, edits and measures text. kro_trim is the base of the emptiness tests, and the JSON
 * overloads unwrap a text before handing it to the QString ones. The editing helpers return new
 * texts and treat an empty search text or tail as no change. Measuring goes through TextBlock,
 * with kro_sizeForFont adding the font's leading for each line.
 */
#include "KroGeneral.h"

#include "Font.h"
#include "TextBlock.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <cmath>

namespace KroGeneral {

namespace {
bool isSpaceOrBreak(QChar c)
{
    return c.isSpace() || c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029);
}
} // namespace

QString kro_trim(const QString &text)
{
    // A null text stays null and an empty one stays non-null, so a caller can still tell them
    // apart.
    if (text.isEmpty())
        return text.isNull() ? QString() : QStringLiteral("");
    QString t = text;
    // Applies to the whole text, not just its ends: "a\r\nb" comes out with three characters. A
    // lone carriage return in the middle stays.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    int begin = 0;
    int end = t.size();
    while (begin < end && isSpaceOrBreak(t[begin]))
        ++begin;
    // Bounded by begin, so a text of blanks alone ends as an empty range.
    while (end > begin && isSpaceOrBreak(t[end - 1]))
        --end;
    return t.mid(begin, end - begin);
}

QString kro_trim(const QJsonValue &value)
{
    return value.isString() ? kro_trim(value.toString()) : QString();
}

bool kro_isEmpty(const QString &text)
{
    return kro_trim(text).isEmpty();
}

bool kro_isEmpty(const QJsonValue &value)
{
    if (value.isDouble() || value.isBool())
        return false;
    // An object or array is empty by this test even when it has members; a caller that wants to
    // keep those must check the type first.
    if (!value.isString())
        return true;
    return kro_isEmpty(value.toString());
}

bool kro_isNotEmpty(const QJsonValue &value)
{
    return !kro_isEmpty(value);
}

bool kro_isNotEmpty(const QString &text)
{
    return !kro_isEmpty(text);
}

bool kro_isBeginsWith(const QString &text, const QString &prefix)
{
    return text.startsWith(prefix);
}

bool kro_isEndsWith(const QString &text, const QString &suffix)
{
    return text.endsWith(suffix);
}

QString kro_replaceCharcter(const QString &text, const QString &from, const QString &to)
{
    // Qt finds an empty pattern at every position, so without this test the replacement would be
    // inserted all through the text.
    if (from.isEmpty())
        return text;
    return QString(text).replace(from, to);
}

QString kro_deleteSpecialCharacters(const QString &text, const QStringList &characters)
{
    QString t = text;
    // Entries are removed one after another as whole substrings, so an earlier removal can create
    // a later match: "abc" with "b" then "ac" ends empty.
    for (const QString &c : characters) {
        if (!c.isEmpty())
            t.remove(c);
    }
    return t;
}

QString kro_getSubstringFrom(const QString &text, int from, int to)
{
    // The end is exclusive: 1 to 3 of "hello" is "el". Bounding from first lets it serve as the
    // lower limit of to, so a reversed range such as 4 to 2 gives "" and a too large end stops at
    // the text's end.
    from = qBound(0, from, int(text.size()));
    to = qBound(from, to, int(text.size()));
    return text.mid(from, to - from);
}

QString kro_appendString(const QString &text, const QString &tail)
{
    return tail.isEmpty() ? text : text + tail;
}

QString kro_removeSubString(const QString &text, const QString &part)
{
    // Only the first occurrence goes: "abab" without "ab" is "ab".
    const qsizetype at = part.isEmpty() ? -1 : text.indexOf(part);
    return at < 0 ? text : QString(text).remove(at, part.size());
}

bool kro_isValidEmail(const QString &text)
{
    // The text is not trimmed first, so a leading blank fails. The part after the last dot needs
    // at least two letters.
    static const QRegularExpression email(QStringLiteral("^[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    return email.match(text).hasMatch();
}

bool kro_isValidUrl(const QString &text)
{
    // Needs a scheme, "://" and at least one host character, so a relative path fails, as does a
    // space anywhere.
    static const QRegularExpression url(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://[^\\s/?#]+[^\\s]*$"));
    return url.match(text).hasMatch();
}

QByteArray kro_convertToData(const QString &text)
{
    return text.toUtf8();
}

QString kro_getStringFromData(const QByteArray &data)
{
    return QString::fromUtf8(data);
}

int kro_unicodeLengthOfString(const QString &text)
{
    int units = 0;
    for (const QChar c : text)
        units += c.unicode() <= 127 ? 1 : 2;
    // "abc" is 3 units and gives 2. A character stored as a surrogate pair adds 4 units, so it
    // counts as 2.
    return (units + 1) / 2;
}

QSizeF kro_sizeForFont(const QString &text, const std::optional<QFont> &font, const QSizeF &size, LineBreakMode mode)
{
    const QFont drawn = font.value_or(Font::systemFontOfSize(12));
    const qreal leading = qMax<qreal>(0, QFontMetricsF(drawn).leading());
    const bool wraps = mode == LineBreakMode::ByWordWrapping || mode == LineBreakMode::ByCharWrapping;
    const qreal width = size.width() > 0 ? size.width() : -1;
    int maxLines = wraps ? 0 : 1;
    // The step from line to line is measured on a single blank, leading included, to match the
    // height returned at the end.
    const qreal lineHeight = TextBlock(AttributedText(QStringLiteral(" ")), drawn, -1, 1).size().height() + leading;
    const qreal fitting = size.height() / lineHeight;
    // With a step of 15, a height of 50 allows 3 lines and a height of 10 still allows 1. The
    // small addend keeps a quotient just under a whole number, from floating-point error, from
    // losing a line; the upper limit keeps the conversion to int in range, and beyond it the line
    // count stays unlimited.
    if (wraps && size.height() > 0 && fitting < 1e6)
        maxLines = qMax(1, int(std::floor(fitting + 1e-6)));
    const QTextOption::WrapMode wrap =
        mode == LineBreakMode::ByCharWrapping ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    const TextBlock block(AttributedText(text), drawn, width, maxLines, Qt::ElideRight, wrap);
    // The leading is added for the last line too, so the height is a whole number of line steps
    // for lines of equal height.
    return QSizeF(block.size().width(), block.size().height() + block.lineCount() * leading);
}

qreal kro_heightForFont(const QString &text, const std::optional<QFont> &font, qreal width)
{
    return kro_sizeForFont(text, font, QSizeF(width, 0)).height();
}

QSize sizeWithString(const QString &text, const QFont &font)
{
    return TextBlock::measure(text, font);
}

} // namespace KroGeneral
