#pragma once

#include "AttributedText.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QTextOption>
#include <memory>

class QPainter;
class QTextLayout;

// Text laid out once for a width and a number of lines, so that measuring and drawing agree:
// a view sized by size() shows every line it measured. Lines break at word boundaries (any
// character where a word is wider than the line) and at line breaks; text past the last
// allowed line is cut, and plain text shows the cut with an ellipsis at its end, middle or
// start. The paragraph style in force at the start of the text places every line; a line
// grows to hold its inline images.
//
// Drawing goes in three passes: shadows, outlines under the glyphs, then the glyphs.
class TextBlock
{
public:
    // An inline image where it is drawn, in the block's coordinates (lines left-aligned).
    struct PlacedImage {
        QString imageName;
        QRectF rect;
        bool operator==(const PlacedImage &other) const = default;
    };

    // maxWidth < 0: unlimited (one line per paragraph). maxLines 0: as many as needed.
    // wrap: where lines may break when they wrap (QTextOption::WrapAnywhere: at any character).
    TextBlock(const AttributedText &text, const QFont &font, qreal maxWidth = -1, int maxLines = 0,
              Qt::TextElideMode elide = Qt::ElideRight,
              QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere);
    ~TextBlock();
    TextBlock(TextBlock &&) noexcept;
    TextBlock &operator=(TextBlock &&) noexcept;

    // The exact size of the laid-out lines (views round it up).
    QSizeF size() const { return m_size; }
    int lineCount() const { return m_lines; }
    bool isTruncated() const { return m_truncated; }
    // The text as shown: cut lines end with the ellipsis; inline images stay as their
    // attachment characters.
    QString displayedText() const;
    // The text of each line shown, as it was broken (the last one as shown, cut or not).
    QStringList lineTexts() const;
    QList<PlacedImage> images() const;

    // Draws inside rect with the colour for runs that set none, placed by alignment (a
    // paragraph style's alignment wins across the width).
    void draw(QPainter &painter, const QRectF &rect, const QColor &color, Qt::Alignment alignment) const;

    // Size of text in font, rounded up as the platform's measuring does.
    static QSize measure(const QString &text, const QFont &font, qreal maxWidth = -1, int maxLines = 0);
    static QSize measure(const AttributedText &text, const QFont &font, qreal maxWidth = -1, int maxLines = 0);
    // The narrowest width up to maxWidth at which text wraps into as many lines as at maxWidth:
    // its lines come out about even, so the last one is not left with a character or two.
    static qreal balancedWidth(const QString &text, const QFont &font, qreal maxWidth);

private:
    // A stretch of text with a shadow or an outline.
    struct Decorated {
        int start = 0;
        int length = 0;
        TextAttributes attributes;
    };
    struct Attachment {
        int position = 0;
        TextAttachment image;
    };

    // Lays the lines out afresh; ends gives the line numbers whose text ends early, at a place.
    void layOut(const ParagraphStyle &paragraph, qreal lineWidth, bool wraps, int maxLines, const QList<int> &inside,
                const QHash<int, int> &ends);
    // Where the lines above paragraphs' last lines of one or two characters should end instead.
    QHash<int, int> orphanFreeEnds(const QString &laid, const QList<int> &inside) const;
    void drawDecorations(QPainter &painter, const QPointF &origin, int line, const QColor &color) const;
    QRectF attachmentRect(const Attachment &attachment, const QPointF &origin) const;

    AttributedText m_text;
    QFont m_font;
    std::unique_ptr<QTextLayout> m_layout;
    // The last line again, ellipsised, when plain text was cut.
    std::unique_ptr<QTextLayout> m_elidedLast;
    QList<Decorated> m_decorated;
    QList<Attachment> m_attachments;
    std::optional<Qt::Alignment> m_paragraphAlignment;
    QSizeF m_size{0, 0};
    int m_lines = 0;
    bool m_truncated = false;
};
