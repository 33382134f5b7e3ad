#pragma once

#include "Image.h"

#include <QColor>
#include <QString>

// Images of the channel SDK: one-colour images and the art of its resource bundle.
namespace UIImageTJColor {

// A one-point image of the colour (bar backgrounds and hairlines).
Image imageWithColor(const QColor &color);
// The image at NSStringURLEncode::getImagePath(name): inside the SDK bundle when it exists.
Image sdkImageNamed(const QString &name);

} // namespace UIImageTJColor
