/*
 * Rebuilds a button's separator lines from scratch as child views whenever their colour, their
 * position or the button's size changes. The two setters and the resize handler all end in the
 * same layout routine.
 */
#include "ZRSlideLineButton.h"

#include "PointScale.h"
#include "View.h"
#include "ZRHairlineWidth.h"

ZRSlideLineButton::ZRSlideLineButton(QWidget *parent)
    : Button(parent)
{
}

void ZRSlideLineButton::setLineColor(const QColor &color)
{
    if (color == m_lineColor)
        return;
    m_lineColor = color;
    layoutSubviews();
}

void ZRSlideLineButton::setLinePosition(unsigned position)
{
    if (position == m_linePosition)
        return;
    m_linePosition = position;
    layoutSubviews();
}

void ZRSlideLineButton::resizeEvent(QResizeEvent *event)
{
    Button::resizeEvent(event);
    layoutSubviews();
}

void ZRSlideLineButton::layoutSubviews()
{
    // The list must be emptied along with the deletion, or the next layout would delete the same
    // views again.
    qDeleteAll(m_lineViews);
    m_lineViews.clear();
    const double hairline = ZRHairlineWidth();
    const double lineHeight = 22 * PointScale::of(this);
    const double y = (height() - lineHeight) / 2;
    const auto addLine = [&](double x) {
        auto *line = new View(this);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->setBackgroundColor(m_lineColor);
        line->setFrame(QRectF(x, y, hairline, lineHeight));
        line->show();
        m_lineViews.append(line);
    };
    // Each side is its own bit, so Both (3) passes both tests and None passes neither.
    if (m_linePosition & Left)
        addLine(0);
    if (m_linePosition & Right)
        addLine(width() - hairline);
}
