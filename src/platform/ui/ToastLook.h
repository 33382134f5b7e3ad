#pragma once

#include <QColor>

class ViewLayer;

// The one look of every toast the program shows, the channel's and the status toast: a
// black box with rounded corners and bold white text set in from its edges. A hairline
// light rim and a soft shadow under it lift it off a dark game, so it reads as a finished
// card rather than a bare label. Sizes in points.
namespace ToastLook {

inline constexpr double FontSize = 16;
// From the box's edges to its text, on every side.
inline constexpr double Inset = 10;
inline constexpr double CornerRadius = 5;
inline const QColor Background(0, 0, 0);
// The most of its window's width a toast's box takes on one line.
inline constexpr double WidestShare = 0.6;

// Gives a toast's box its background, corners, rim and shadow at so many pixels a point.
void dress(ViewLayer &box, double scale);

} // namespace ToastLook
