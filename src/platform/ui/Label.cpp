/*
 * Draws plain or attributed text through a cached TextBlock instead of QLabel's own painting.
 * QLabel still holds the plain string, font, margin and alignment, while the attributed text, if
 * set, takes precedence for layout. Setters drop the cached block, and the next paint or text
 * query builds it again for the width at hand. Size questions bypass the cache and measure
 * directly, since layouts ask about widths other than the current one.
 */
#include "Label.h"

#include "Accessibility.h"
#include "RepaintBatch.h"

#include <QEvent>
#include <QPainter>

Label::Label(QWidget *parent)
    : ViewMixin<QLabel>(parent)
{
    setUserInteractionEnabled(false);
    Accessibility::install();
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    applyStyle();
}

Label::Label(const QString &text, QWidget *parent)
    : Label(parent)
{
    setText(text);
}

void Label::setText(const QString &text)
{
    // A countdown sets its text at every tick, often to what it shows already.
    if (!m_attributed && text == this->text())
        return;
    m_attributed.reset();
    QLabel::setText(text);
    textChanged();
}

void Label::setAttributedText(const AttributedText &text)
{
    m_attributed = text;
    QLabel::setText(text.string());
    textChanged();
}

AttributedText Label::attributedText() const
{
    return m_attributed ? *m_attributed : AttributedText(text());
}

// Runs after both the attributed text and QLabel's string are set, since the accessible name is
// read from them.
void Label::textChanged()
{
    m_block.reset();
    Accessibility::setDefaultName(this, m_attributed ? m_attributed->readableText() : text());
    updateGeometry();
    RepaintBatch::update(this);
}

void Label::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyStyle();
    update();
}

void Label::setNumberOfLines(int lines)
{
    // Negative counts become 0, and every count but 1 wraps.
    m_lines = qMax(0, lines);
    setWordWrap(m_lines != 1);
    m_block.reset();
    updateGeometry();
    RepaintBatch::update(this);
}

void Label::setLineBreakMode(Qt::TextElideMode mode)
{
    m_lineBreakMode = mode;
    m_block.reset();
    // No updateGeometry() here: sizeThatFits() does not take the break mode into account.
    update();
}

void Label::setBalancedLines(bool balanced)
{
    m_balanced = balanced;
    m_block.reset();
    update();
}

void Label::applyStyle()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, m_textColor);
    setPalette(p);
}

// Only the width is compared, so a change to any other input must reset m_block itself. The
// reference holds until the next reset or a call with another width.
const TextBlock &Label::block(qreal width) const
{
    if (!m_block || m_blockWidth != width) {
        const bool even = m_balanced && m_lines != 1 && !m_attributed && width > 0;
        m_block.emplace(attributedText(), font(), even ? TextBlock::balancedWidth(text(), font(), width) : width, m_lines,
                        m_lineBreakMode);
        // The width asked for, not the balanced one, or a balanced label would be laid out again
        // at every call.
        m_blockWidth = width;
    }
    return *m_block;
}

QSize Label::sizeThatFits(const QSize &size) const
{
    const int frame = 2 * margin();
    // With a margin of 4, a width of 100 leaves 92 for the text, and the 8 are added back to the
    // result. A width of 0 or less sets no limit.
    const qreal width = size.width() > 0 ? qMax(0, size.width() - frame) : -1;
    const QSize text = TextBlock::measure(attributedText(), font(), width, m_lines);
    return text.isEmpty() ? QSize(0, 0) : text + QSize(frame, frame);
}

void Label::sizeToFit()
{
    // A multi-line label wraps at its present width, so that has to be set beforehand.
    const int limit = m_lines == 1 ? 0 : width();
    resize(sizeThatFits(QSize(limit, 0)));
}

// Equals the width paintContent() draws in, so the queries below describe the lines on screen.
qreal Label::textWidth() const
{
    return layerBounds().width() - 2 * margin();
}

bool Label::isTruncated() const
{
    return block(textWidth()).isTruncated();
}

QString Label::displayedText() const
{
    return block(textWidth()).displayedText();
}

QStringList Label::lineTexts() const
{
    return block(textWidth()).lineTexts();
}

QSize Label::sizeHint() const
{
    // Several lines wrap at the maximum width if one is set, else they are measured without a
    // limit, like a single line.
    return sizeThatFits(QSize(m_lines == 1 ? 0 : maximumWidth() < QWIDGETSIZE_MAX ? maximumWidth() : 0, 0));
}

QSize Label::minimumSizeHint() const
{
    // A single line may be squeezed to no width, but keeps its height.
    if (m_lines == 1)
        return QSize(0, sizeHint().height());
    return QSize(0, 0);
}

bool Label::hasHeightForWidth() const
{
    return m_lines != 1;
}

int Label::heightForWidth(int width) const
{
    return sizeThatFits(QSize(width, 0)).height();
}

void Label::paintContent(QPaintEvent *)
{
    if (text().isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area = layerBounds().adjusted(margin(), margin(), -margin(), -margin());
    painter.setClipRect(area);
    block(area.width()).draw(painter, area, m_textColor, alignment());
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // The font is part of the layout but not of the cache's width check.
        m_block.reset();
        updateGeometry();
    }
    QLabel::changeEvent(event);
}
