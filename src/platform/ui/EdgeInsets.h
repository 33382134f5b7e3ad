#pragma once

#include <QRectF>

// Insets in the order the system writes them: top, left, bottom, right. Positive values
// move an edge inwards, negative ones outwards.
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    QRectF inset(const QRectF &rect) const { return rect.adjusted(left, top, -right, -bottom); }
    bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
    friend bool operator==(const EdgeInsets &, const EdgeInsets &) = default;
};
