#pragma once

#include <QRectF>

class QPainter;

// Where the keyboard is: a blue ring inside the edge of bounds, seen on any art, as thick as
// a twentieth of the height (2 px at least).
namespace FocusRing {
void paint(QPainter &painter, const QRectF &bounds);
}
