#pragma once

#include <QRect>
#include <QRectF>
#include <QSizeF>

// Design units on a 667 by 375 canvas (375 by 667 in portrait), scaled to the main
// screen's bounds W by H at the moment of the call.
// Landscape: x * (H / 375 when W / H > 1.7, else W / 667).
double NVScaleLandscape(double x);
// Portrait: x * (W / 375 when H / W > 1.7, else H / 667).
double NVScalePortrait(double x);

// Pixels a design unit in a view of this size, by the function of its orientation (a view
// wider than high is landscape).
double NVScaleFor(const QSizeF &bounds);

// The scale of the current status-bar orientation: landscape when the screen is landscape.
double NVScaleCurrent(double x);
// A frame in design units scaled with the landscape or the portrait function.
QRect NVScaleFrame(bool landscape, double x, double y, double width, double height);
