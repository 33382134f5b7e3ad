/*
 * Turns design units into pixels by one landscape rule, which portrait callers reach by swapping
 * the sides.
 */
#include "NVScale.h"

#include "Screen.h"

#include <cmath>

namespace {
double landscapeScale(double w, double h)
{
    // Wide shapes scale by height, others by width: 844 by 390 has ratio 2.16 and gives 390 / 375
    // = 1.04, while 1024 by 768 has 1.33 and gives 1024 / 667 = 1.54.
    return w / h > 1.7 ? h / 375.0 : w / 667.0;
}
} // namespace

double NVScaleLandscape(double x)
{
    const QRect b = Screen::main().bounds();
    return x * landscapeScale(b.width(), b.height());
}

double NVScalePortrait(double x)
{
    const QRect b = Screen::main().bounds();
    // Portrait is landscape's rule with the sides swapped.
    return x * landscapeScale(b.height(), b.width());
}

double NVScaleFor(const QSizeF &bounds)
{
    // A view not yet laid out would otherwise divide by zero.
    if (bounds.isEmpty())
        return 1;
    return bounds.width() > bounds.height() ? landscapeScale(bounds.width(), bounds.height())
                                            : landscapeScale(bounds.height(), bounds.width());
}

double NVScaleCurrent(double x)
{
    return Screen::main().isLandscape() ? NVScaleLandscape(x) : NVScalePortrait(x);
}

QRect NVScaleFrame(bool landscape, double x, double y, double width, double height)
{
    auto s = landscape ? NVScaleLandscape : NVScalePortrait;
    return QRect(int(std::lround(s(x))), int(std::lround(s(y))), int(std::lround(s(width))),
                 int(std::lround(s(height))));
}
