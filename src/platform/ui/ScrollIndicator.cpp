/*
 * Works out a scroll thumb's length and position from the content size and offset, and draws it as
 * a translucent rounded bar. place() does all the sizing, and vertical overflow wins over
 * horizontal.
 */
#include "ScrollIndicator.h"

#include <QPainter>

namespace {
// The thumb's width, its distance from the edge, and its least length.
constexpr int Width = 3;
constexpr int Inset = 2;
constexpr int MinLength = 24;
} // namespace

ScrollIndicator::ScrollIndicator(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("h5host_scrollIndicator"));
}

int ScrollIndicator::edgeDepth()
{
    return Width + Inset;
}

void ScrollIndicator::place(const QRect &area, const QSizeF &content, const QPointF &offset, const QRect &lane)
{
    // An overflow of one pixel or less counts as fitting, which also keeps the divisor length -
    // shown above zero.
    const bool vertical = content.height() > area.height() + 1;
    const bool horizontal = !vertical && content.width() > area.width() + 1;
    setVisible(vertical || horizontal);
    if (!vertical && !horizontal)
        return;
    const QRect along = lane.isValid() ? lane : area;
    const double length = vertical ? content.height() : content.width();
    const double shown = vertical ? area.height() : area.width();
    const double at = vertical ? offset.y() : offset.x();
    const double track = (vertical ? along.height() : along.width()) - 2 * Inset;
    const double thumb = qMax<double>(MinLength, track * shown / length);
    // Bounded so the thumb stops at its track's end when the content is pulled past an edge. An
    // area 200 high over content of 800 gives a track of 196 and a thumb of 49; at offset 600
    // travel is 1 and start 149, so the thumb ends at 198.
    const double travel = qBound(0.0, at / (length - shown), 1.0);
    const int start = qRound(Inset + travel * (track - thumb));
    if (vertical)
        setGeometry(along.right() + 1 - Width - Inset, along.top() + start, Width, qRound(thumb));
    else
        setGeometry(along.left() + start, along.bottom() + 1 - Width - Inset, qRound(thumb), Width);
    raise();
}

void ScrollIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    painter.drawRoundedRect(QRectF(rect()), width() / 2.0, width() / 2.0);
}
