#include "NVScale.h"

#include "Screen.h"

#include <cmath>

double NVScaleLandscape(double x)
{
    const QRect b = Screen::main().bounds();
    const double w = b.width();
    const double h = b.height();
    return x * (w / h > 1.7 ? h / 375.0 : w / 667.0);
}

double NVScalePortrait(double x)
{
    const QRect b = Screen::main().bounds();
    const double w = b.width();
    const double h = b.height();
    return x * (h / w > 1.7 ? w / 375.0 : h / 667.0);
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
