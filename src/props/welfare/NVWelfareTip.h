#pragma once

#include <QRectF>

class NVJHPropsButton;
class QWidget;

// The tip of a tapped prop tile of a welfare pane: beside the tile in a landscape pane,
// over or under it in the open portrait gift window (none when that window is not open),
// its tail pointing at the tile either way.
namespace NVWelfareTip {

// Which view hosts a landscape tip: the pane the tile is in, or the view that holds the
// window's content table (the pane's table row and the space around it).
enum class Host { Pane, ContentTable };

// span, spanRect (in span's coordinates): the part of the pane a portrait tip stands over.
// The tip is centred on its tile and kept inside the span's width, so it never reaches into
// the card or the column beside; over a span narrower than itself it is centred on the span.
void show(NVJHPropsButton *tile, bool landscape, Host host, QWidget *span, const QRectF &spanRect);

// Where a portrait tip of width tipWidth goes across, for a tile and a span given in one
// coordinate system: its left edge. The bubble drawn in it keeps insetLeft and insetRight
// from its edges; the bubble is what is centred and kept in the span.
double portraitLeft(const QRectF &tile, const QRectF &span, double tipWidth, double insetLeft, double insetRight);

} // namespace NVWelfareTip
