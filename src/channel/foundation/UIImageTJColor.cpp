#include "UIImageTJColor.h"

#include "NSStringURLEncode.h"

namespace UIImageTJColor {

Image imageWithColor(const QColor &color)
{
    return Image::withColor(color);
}

Image sdkImageNamed(const QString &name)
{
    return Image::named(NSStringURLEncode::getImagePath(name));
}

} // namespace UIImageTJColor
