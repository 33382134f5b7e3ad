#pragma once

#include "Image.h"

#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>

// Images of the channel SDK: one-colour images and the art of its resource bundle.
namespace UIImageTJColor {

// A one-point image of the colour (bar backgrounds and hairlines).
Image imageWithColor(const QColor &color);
// The image at NSStringURLEncode::getImagePath(name): inside the SDK bundle when it exists.
Image sdkImageNamed(const QString &name);

enum GradientType { TopToBottom = 0, LeftToRight = 1, TopLeftToBottomRight = 2, TopRightToBottomLeft = 3 };
// An opaque picture of size (one pixel a point) filled with a linear gradient of the colours,
// evenly spaced from one corner or edge to the opposite one; null without colours, without
// area, or for another type.
Image gradientColorImageFromColors(const QList<QColor> &colors, int gradientType, const QSizeF &imgSize);

} // namespace UIImageTJColor
