#pragma once

#include "AttributedText.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <memory>

class QPainter;
class QTextLayout;

// Text laid out once for a width and a number of lines, so that measuring and drawing agree:
// a view sized by size() shows every line it measured. Lines break at word boundaries (any
// character where a word is wider than the line) and at line breaks; text past the last
// allowed line is cut, and plain text ends its last line with an ellipsis.
class TextBlock
{
public:
    // maxWidth < 0: unlimited (one line per paragraph). maxLines 0: as many as needed.
    TextBlock(const AttributedText &text, const QFont &font, qreal maxWidth = -1, int maxLines = 0);
    ~TextBlock();
    TextBlock(TextBlock &&) noexcept;
    TextBlock &operator=(TextBlock &&) noexcept;

    // The exact size of the laid-out lines (views round it up).
    QSizeF size() const { return m_size; }
    int lineCount() const { return m_lines; }
    bool isTruncated() const { return m_truncated; }

    // Draws inside rect with the colour for runs that set none, placed by alignment.
    void draw(QPainter &painter, const QRectF &rect, const QColor &color, Qt::Alignment alignment) const;

    // Size of text in font, rounded up as the platform's measuring does.
    static QSize measure(const QString &text, const QFont &font, qreal maxWidth = -1, int maxLines = 0);
    static QSize measure(const AttributedText &text, const QFont &font, qreal maxWidth = -1, int maxLines = 0);

private:
    std::unique_ptr<QTextLayout> m_layout;
    // The last line again, ellipsised, when plain text was cut.
    std::unique_ptr<QTextLayout> m_elidedLast;
    QSizeF m_size;
    int m_lines = 0;
    bool m_truncated = false;
};
