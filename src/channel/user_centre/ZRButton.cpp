#include "ZRButton.h"

ZRButton::ZRButton(QWidget *parent)
    : Button(parent)
{
}

bool ZRButton::pointInside(const QPointF &point) const
{
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    return m_touchInsets.inset(bounds).contains(point) || bounds.contains(point);
}

bool ZRButton::hitButton(const QPoint &pos) const
{
    return pointInside(pos) || Button::hitButton(pos);
}
