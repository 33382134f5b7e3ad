/*
 * Keeps a page count and a current page and draws a centred row of dots from them. The setters
 * only store and ask for a repaint; sizes are worked out at paint time, so a new window scale
 * needs no call here.
 */
#include "PageControl.h"

#include "PointScale.h"

#include <QPainter>

PageControl::PageControl(QWidget *parent)
    : View(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = qMax(0, pages);
    // Fewer pages pull the current one back: page 4 becomes 2 when the count drops to 3, and 0
    // when no page is left.
    m_current = qBound(0, m_current, qMax(0, m_pages - 1));
    update();
}

void PageControl::setCurrentPage(int page)
{
    m_current = qBound(0, page, qMax(0, m_pages - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor &color)
{
    m_currentTint = color;
    update();
}

void PageControl::paintContent(QPaintEvent *)
{
    if (!showsDots())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF bounds = layerBounds();
    // Dots in points, as the frame the control is given.
    const double k = PointScale::of(this);
    const double size = DotSize * k;
    const double spacing = DotSpacing * k;
    // Gaps lie only between dots: three at scale 1 take 3 * 7 + 2 * 9 = 39 pixels, starting 19.5
    // left of the centre.
    const double total = m_pages * size + (m_pages - 1) * spacing;
    double x = bounds.center().x() - total / 2;
    const double y = bounds.center().y() - size / 2;
    for (int page = 0; page < m_pages; ++page) {
        painter.setBrush(page == m_current ? m_currentTint : m_tint);
        painter.drawEllipse(QRectF(x, y, size, size));
        x += size + spacing;
    }
}
