/*
 * Rounds and clips plain widgets and gives them drop shadows, in two independent functions that
 * keep no state of their own. The clip is a mask computed from the size at the call, while the
 * shadow lives in the widget's graphics effect, which later calls find and adjust.
 */
#include "InterimLayerStyle.h"

#include <QGraphicsDropShadowEffect>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace InterimLayerStyle {

void maskCorners(QWidget *view, double radius, int corners)
{
    const QRectF rect(QPointF(0, 0), QSizeF(view->size()));
    // Two arcs share a side, so half the shorter side is the limit: on a 100 by 40 view a radius
    // of 30 becomes 20.
    const double r = qBound(0.0, radius, qMin(rect.width(), rect.height()) / 2);
    const auto at = [&](Corner corner) { return (corners & corner) ? r : 0.0; };
    const double tl = at(TopLeft), tr = at(TopRight), bl = at(BottomLeft), br = at(BottomRight);
    QPainterPath path;
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - br);
    path.arcTo(QRectF(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(rect.left() + bl, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(rect.left(), rect.top() + tl);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    view->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void setShadow(QWidget *view, double cornerRadius, const QColor &color, double opacity, double radius,
               const QPointF &offset)
{
    Q_UNUSED(cornerRadius);
    auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(view->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsDropShadowEffect;
        // The widget owns its effect and holds one at a time, so one of another kind is deleted
        // here.
        view->setGraphicsEffect(effect);
    }
    QColor shadow = color;
    // A colour with alpha 0.5 at opacity 0.5 casts at 0.25.
    shadow.setAlphaF(float(color.alphaF() * qBound(0.0, opacity, 1.0)));
    effect->setColor(shadow);
    // The blur reaches about twice the shadow radius, as on the system.
    effect->setBlurRadius(2 * radius);
    effect->setOffset(offset);
}

} // namespace InterimLayerStyle
