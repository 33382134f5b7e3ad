#pragma once

#include <QRectF>

#include <optional>

class QWidget;

// A pop-over (a tip, a bubble) stands over its parent beside the area it describes. It names
// that area, in its parent's coordinates, so that whoever looks at the screen can tell the
// text it describes (which it must leave in sight) from what it merely stands over for a while.
namespace PopOver {

void setSourceRect(QWidget *popOver, const QRectF &area);
// The area popOver describes; none for a view that is no pop-over.
std::optional<QRectF> sourceRect(const QWidget *popOver);

// The open room a pop-over in host may take: host's own rect, cut to what of it lies inside
// its top-level window.
QRectF roomIn(const QWidget *host);

} // namespace PopOver
