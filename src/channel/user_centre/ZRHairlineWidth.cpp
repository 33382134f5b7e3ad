/*
 * Divides 1 by the pixel ratio: a ratio of 2 gives 0.5.
 */
#include "ZRHairlineWidth.h"

#include <QGuiApplication>

double ZRHairlineWidth()
{
    static const double width = 1.0 / qMax(1.0, qApp->devicePixelRatio());
    return width;
}
