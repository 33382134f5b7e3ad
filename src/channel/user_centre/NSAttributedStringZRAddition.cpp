/*
 * Lets a stretch of a QTextDocument stand for another string. The tag is stored as custom
 * properties in the character format, so the visible text is untouched, and reading plain text
 * back puts the tag's string in place of the tagged run. Reading, clearing and lookup share one
 * walk over the document's runs, and ranges are clamped to the text before use.
 */
#include "NSAttributedStringZRAddition.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

namespace NSAttributedStringZRAddition {

namespace {

constexpr int TagProperty = QTextFormat::UserProperty + 0x5A52;
// Tells runs apart: the document merges neighbouring runs of equal formats.
constexpr int TagSerialProperty = TagProperty + 1;

// No value means untagged, which differs from a tag holding an empty string.
std::optional<ZRTextBackedString> tagOf(const QTextCharFormat &format)
{
    if (!format.hasProperty(TagProperty))
        return std::nullopt;
    return ZRTextBackedString::stringWithString(format.stringProperty(TagProperty));
}

int documentLength(const QTextDocument *document)
{
    // Qt counts a closing paragraph separator even in an empty document, so that one is left out.
    return qMax(0, document->characterCount() - 1);
}

// Visits the runs of the document over [start, end): each run's part inside it with its format.
template <typename Visit>
void forEachRun(const QTextDocument *document, int start, int end, Visit visit)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.position() >= end)
            break;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            if (from < to)
                visit(from, to, fragment);
        }
        // Fragments never cover the separator between blocks, so it is visited with an invalid
        // fragment, which callers must test for. A first block "abc" has length 4 and its
        // separator at 3.
        const int separator = block.position() + block.length() - 1;
        if (block.next().isValid() && separator >= start && separator < end)
            visit(separator, separator + 1, QTextFragment());
    }
}

} // namespace

TextRange zr_rangeOfAll(const QTextDocument *document)
{
    return {0, document ? documentLength(document) : 0};
}

std::optional<QString> zr_plainTextForRange(const QTextDocument *document, TextRange range)
{
    if (!document || range.location == TextRange::NotFound || range.length == TextRange::NotFound)
        return std::nullopt;
    if (range.length <= 0)
        return QString();
    const int length = documentLength(document);
    const int start = qBound(0, range.location, length);
    // Capping the length first keeps a huge one from inflating the sum: with 10 characters,
    // location 4 and length 1000 give 4 + 10, clamped to 10.
    const int end = qBound(start, range.location + qMin(range.length, length), length);
    QString plain;
    forEachRun(document, start, end, [&plain](int from, int to, const QTextFragment &fragment) {
        if (!fragment.isValid()) {
            plain += QLatin1Char('\n');
            return;
        }
        const std::optional<ZRTextBackedString> tag = tagOf(fragment.charFormat());
        // A tag is written whole even when the range covers only part of its run.
        if (tag && !tag->string().isNull())
            plain += tag->string();
        else
            plain += fragment.text().mid(from - fragment.position(), to - from);
    });
    return plain;
}

void zr_setTextBackedString(QTextDocument *document, const std::optional<ZRTextBackedString> &tag, TextRange range)
{
    if (!document || range.location == TextRange::NotFound || range.length == TextRange::NotFound)
        return;
    const int length = documentLength(document);
    const int start = qBound(0, range.location, length);
    const int end = qBound(start, range.location + qMin(range.length, length), length);
    if (start == end)
        return;
    QTextCursor cursor(document);
    if (tag) {
        static qint64 serial = 0;
        QTextCharFormat format;
        format.setProperty(TagProperty, tag->string());
        // Without a fresh number, two adjacent runs tagged "[a]" would merge and read back as one
        // "[a]" instead of two.
        format.setProperty(TagSerialProperty, ++serial);
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
        return;
    }
    // Collected first, because changing formats during the walk would alter the fragments being
    // iterated.
    QList<std::pair<int, int>> runs;
    forEachRun(document, start, end, [&runs](int from, int to, const QTextFragment &fragment) {
        if (fragment.isValid() && fragment.charFormat().hasProperty(TagProperty))
            runs.append({from, to});
    });
    for (const auto &[from, to] : runs) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        QTextCharFormat format = cursor.charFormat();
        format.clearProperty(TagProperty);
        format.clearProperty(TagSerialProperty);
        // Replaces the format, since a merge cannot remove properties. Each run has a single
        // format, so its other styling survives.
        cursor.setCharFormat(format);
    }
}

std::optional<ZRTextBackedString> textBackedStringAt(const QTextDocument *document, int position)
{
    std::optional<ZRTextBackedString> found;
    if (!document)
        return found;
    // A one-character window; a separator or a position outside the text leaves the result empty.
    forEachRun(document, position, position + 1, [&found](int, int, const QTextFragment &fragment) {
        if (fragment.isValid())
            found = tagOf(fragment.charFormat());
    });
    return found;
}

} // namespace NSAttributedStringZRAddition
