#pragma once

#include <QColor>
#include <QPointF>

class QWidget;

// Layer styling for plain widgets, until every kit view carries corner rounding, clipping
// and shadows of its own: the view helpers call only these two functions, so moving them
// onto the kit's view layer is one edit here.
namespace InterimLayerStyle {

// Corners as the system numbers them.
enum Corner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, AllCorners = 15 };

// Clips the view to its current bounds with the given corners rounded (a later resize keeps
// the old shape).
void maskCorners(QWidget *view, double radius, int corners);
// A shadow cast by the view, blurred by radius and moved by offset; the view does not clip.
// The corner radius would round the view's own background, which a plain widget does not
// paint, so it changes nothing yet.
void setShadow(QWidget *view, double cornerRadius, const QColor &color, double opacity, double radius,
               const QPointF &offset);

} // namespace InterimLayerStyle
