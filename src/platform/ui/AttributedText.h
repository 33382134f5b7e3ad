#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

// A shadow under the glyphs: moved by offset (points, down and right), softened by blurRadius.
struct TextShadow {
    QColor color = QColor(0, 0, 0, 85);
    QPointF offset;
    double blurRadius = 0;

    bool operator==(const TextShadow &other) const = default;
};

// How the lines of a paragraph are placed: alignment across the width, extra room between
// lines, and the first line of each paragraph indented by firstLineHeadIndent (points).
struct ParagraphStyle {
    Qt::Alignment alignment = Qt::AlignLeft;
    double lineSpacing = 0;
    double firstLineHeadIndent = 0;

    bool operator==(const ParagraphStyle &other) const = default;
};

// An image shown inline, standing for one object-replacement character of the string. Its
// bounds are in points from the pen position on the baseline: x shifts it sideways, y raises
// it (negative values lower it below the baseline); it advances the text by the bounds' width.
struct TextAttachment {
    QString imageName;
    QRectF bounds;

    bool operator==(const TextAttachment &other) const = default;
};

// What a range of attributed text changes; unset values keep the view's own.
//
// The outline follows the system's stroke width: a percentage of the font size, negative to
// stroke around filled glyphs, positive to draw the outline alone with hollow glyphs. It is
// drawn in strokeColor, or the text colour when none is set.
//
// A pattern image fills the glyphs in place of the colour, as a pattern colour does: the
// image repeated at its natural size from the view's origin. A missing one leaves the colour.
struct TextAttributes {
    std::optional<QFont> font;
    std::optional<QColor> color;
    std::optional<QString> patternImage;
    std::optional<bool> strikeThrough;
    std::optional<double> strokeWidth;
    std::optional<QColor> strokeColor;
    std::optional<TextShadow> shadow;
    std::optional<ParagraphStyle> paragraphStyle;
    std::optional<TextAttachment> attachment;

    bool operator==(const TextAttributes &other) const = default;
};

// Text with ranges of attributes, built in our own code. It is never made from markup
// and never turned into markup: a view draws the string as it stands.
class AttributedText
{
public:
    struct Range {
        int start = 0;
        int length = 0;
        TextAttributes attributes;
        bool operator==(const Range &other) const = default;
    };

    // What stands in the string for an inline image.
    static constexpr QChar AttachmentCharacter = QChar(0xFFFC);

    AttributedText() = default;
    explicit AttributedText(const QString &string, const TextAttributes &attributes = {});

    // Positions and lengths count UTF-16 code units. The part of a range outside the string
    // is dropped; where ranges overlap, the later one wins for what it sets.
    AttributedText &addAttributes(const TextAttributes &attributes, int start, int length);
    // Appends string with its own attributes.
    AttributedText &append(const QString &string, const TextAttributes &attributes = {});
    // Appends an inline image: one attachment character carrying it.
    AttributedText &appendImage(const QString &imageName, const QRectF &bounds);
    // Appends other with its ranges.
    AttributedText &append(const AttributedText &other);

    const QString &string() const { return m_string; }
    const QList<Range> &ranges() const { return m_ranges; }
    bool isEmpty() const { return m_string.isEmpty(); }
    // The attributes in force at position, later ranges over earlier ones.
    TextAttributes attributesAt(int position) const;
    // The string without its inline images: what a screen reader reads.
    QString readableText() const;

    bool operator==(const AttributedText &other) const = default;

private:
    QString m_string;
    QList<Range> m_ranges;
};
