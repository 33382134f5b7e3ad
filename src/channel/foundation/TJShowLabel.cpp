/*
 * Shows a single line of a text while measuring how tall the whole text is. The measuring wraps at
 * w rather than at the frame's width, and only setText measures, so the font and w have to be set
 * before the text.
 */
#include "TJShowLabel.h"

#include "AttributedText.h"
#include "TextBlock.h"

#include <QtMath>

TJShowLabel::TJShowLabel(QWidget *parent)
    : Label(parent)
{
}

void TJShowLabel::setFrame(const QRectF &frame)
{
    Label::setFrame(frame);
    m_x = frame.x();
    m_y = frame.y();
    m_width = frame.width();
    setNumberOfLines(0);
}

void TJShowLabel::setText(const QString &text)
{
    Label::setText(text);
    const TextBlock whole(AttributedText(text), font(), m_w > 0 ? m_w : -1);
    // One line as this text lays out, so the fallback fonts of mixed scripts count too.
    const double lineHeight = TextBlock(AttributedText(text.isEmpty() ? QStringLiteral(" ") : text), font(), -1, 1)
                                  .size()
                                  .height();
    m_lineHeight = lineHeight;
    m_height = whole.size().height();
    // The frame shrinks to one line here, so a height given to setFrame lasts only until the next
    // text.
    Label::setFrame(QRectF(m_x, m_y, m_width, lineHeight));
    m_maxHeight = qCeil(m_height);
    m_rows = lineHeight > 0 ? int(m_height / lineHeight) : 0;
}
