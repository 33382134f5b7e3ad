#include "AttributedText.h"

AttributedText::AttributedText(const QString &string, const TextAttributes &attributes)
    : m_string(string)
{
    addAttributes(attributes, 0, int(string.size()));
}

AttributedText &AttributedText::addAttributes(const TextAttributes &attributes, int start, int length)
{
    const int size = int(m_string.size());
    const int from = qBound(0, start, size);
    const int to = qBound(0, start + qMax(0, length), size);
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

TextAttributes AttributedText::attributesAt(int position) const
{
    TextAttributes result;
    for (const Range &range : m_ranges) {
        if (position < range.start || position >= range.start + range.length)
            continue;
        if (range.attributes.font)
            result.font = range.attributes.font;
        if (range.attributes.color)
            result.color = range.attributes.color;
        if (range.attributes.strikeThrough)
            result.strikeThrough = range.attributes.strikeThrough;
    }
    return result;
}
