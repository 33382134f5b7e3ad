/*
 * Strokes a rounded outline in a fixed blue and leaves the painter's state as it found it.
 */
#include "FocusRing.h"

#include <QColor>
#include <QPainter>
#include <QPen>

namespace FocusRing {

void paint(QPainter &painter, const QRectF &bounds)
{
    const double width = qMax(2.0, bounds.height() / 20.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 122, 255), width));
    // The pen straddles its path, so the path is inset by half the width: at height 100 the pen is
    // 5, the inset 2.5 and the radius 10.
    painter.drawRoundedRect(bounds.adjusted(width / 2, width / 2, -width / 2, -width / 2), 2 * width, 2 * width);
    painter.restore();
}

} // namespace FocusRing
