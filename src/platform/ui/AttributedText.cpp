/*
 * Keeps a string and a list of attribute ranges over it, in the order they were added. The
 * appending methods shift or place ranges by the length before the append, and text appended with
 * attributes goes through addAttributes, which clips. Overlaps are stored as they are and resolved
 * only in attributesAt, so the order of the list carries meaning.
 */
#include "AttributedText.h"

AttributedText::AttributedText(const QString &string, const TextAttributes &attributes)
    : m_string(string)
{
    addAttributes(attributes, 0, int(string.size()));
}

AttributedText &AttributedText::addAttributes(const TextAttributes &attributes, int start, int length)
{
    const int size = int(m_string.size());
    // Both ends are clipped separately: on "hello", start -2 and length 4 give from 0 and to 2, so
    // only "he" is covered. A negative length covers nothing.
    const int from = qBound(0, start, size);
    const int to = qBound(0, start + qMax(0, length), size);
    // Ranges that cover or set nothing are not stored, which also keeps them from making two
    // equal-looking texts compare unequal.
    if (to > from && attributes != TextAttributes{})
        m_ranges.append(Range{from, to - from, attributes});
    return *this;
}

AttributedText &AttributedText::append(const QString &string, const TextAttributes &attributes)
{
    const int start = int(m_string.size());
    m_string += string;
    return addAttributes(attributes, start, int(string.size()));
}

AttributedText &AttributedText::appendImage(const QString &imageName, const QRectF &bounds)
{
    TextAttributes image;
    image.attachment = TextAttachment{imageName, bounds};
    return append(QString(AttachmentCharacter), image);
}

AttributedText &AttributedText::append(const AttributedText &other)
{
    const int start = int(m_string.size());
    m_string += other.m_string;
    // Positions move by the old length: after "ab", a range at 1 lands at 3.
    for (const Range &range : other.m_ranges)
        m_ranges.append(Range{range.start + start, range.length, range.attributes});
    return *this;
}

QString AttributedText::readableText() const
{
    QString text = m_string;
    // Images go first, so that spaces left beside them at either end are trimmed too.
    text.remove(AttachmentCharacter);
    return text.trimmed();
}

namespace {
template <typename T>
void overlay(std::optional<T> &into, const std::optional<T> &from)
{
    // An unset value leaves what an earlier range set.
    if (from)
        into = from;
}
} // namespace

TextAttributes AttributedText::attributesAt(int position) const
{
    TextAttributes result;
    for (const Range &range : m_ranges) {
        // The end is exclusive: start 2 and length 3 cover positions 2, 3 and 4.
        if (position < range.start || position >= range.start + range.length)
            continue;
        const TextAttributes &a = range.attributes;
        overlay(result.font, a.font);
        overlay(result.color, a.color);
        overlay(result.patternImage, a.patternImage);
        overlay(result.strikeThrough, a.strikeThrough);
        overlay(result.strokeWidth, a.strokeWidth);
        overlay(result.strokeColor, a.strokeColor);
        overlay(result.shadow, a.shadow);
        // Replaced as a whole: a later style that sets only the alignment also brings its default
        // line spacing and indent.
        overlay(result.paragraphStyle, a.paragraphStyle);
        overlay(result.attachment, a.attachment);
    }
    return result;
}
