#include "PopOver.h"

#include <QVariant>
#include <QWidget>

namespace {

const char *const SourceRect = "h5host_popOverSourceRect";

} // namespace

namespace PopOver {

void setSourceRect(QWidget *popOver, const QRectF &area)
{
    popOver->setProperty(SourceRect, area);
}

std::optional<QRectF> sourceRect(const QWidget *popOver)
{
    const QVariant area = popOver ? popOver->property(SourceRect) : QVariant();
    if (!area.isValid())
        return std::nullopt;
    return area.toRectF();
}

QRectF roomIn(const QWidget *host)
{
    const QWidget *top = host->window();
    const QRectF window(host->mapFrom(top, QPoint()), top->size());
    return QRectF(QPointF(), host->size()).intersected(window);
}

} // namespace PopOver
