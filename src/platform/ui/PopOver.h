#pragma once

#include <QList>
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

// Where the texts shown in host stand (the lines a label or a titled button draws), in host's
// coordinates, leaving out those of its pop-overs: what a pop-over in host should cover whole
// or not at all, since a text cut at its edge reads as broken.
QList<QRectF> textsIn(const QWidget *host);
// How many of texts rect covers in part.
int textsCut(const QList<QRectF> &texts, const QRectF &rect);

} // namespace PopOver
