/*
 * Builds one-colour and gradient images and loads the SDK's pictures by the path getImagePath
 * gives for their name.
 */
#include "UIImageTJColor.h"

#include "NSStringURLEncode.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

namespace UIImageTJColor {

Image imageWithColor(const QColor &color)
{
    return Image::withColor(color);
}

Image sdkImageNamed(const QString &name)
{
    return Image::named(NSStringURLEncode::getImagePath(name));
}

Image gradientColorImageFromColors(const QList<QColor> &colors, int gradientType, const QSizeF &imgSize)
{
    // Rounded up to whole pixels: 10.2 by 4 gives an 11 by 4 picture, while the gradient still
    // ends at 10.2.
    const QSize pixels(qCeil(imgSize.width()), qCeil(imgSize.height()));
    if (colors.isEmpty() || pixels.isEmpty())
        return Image();
    const double w = imgSize.width();
    const double h = imgSize.height();
    QLinearGradient gradient;
    switch (gradientType) {
    case TopToBottom:
        gradient = QLinearGradient(0, 0, 0, h);
        break;
    case LeftToRight:
        gradient = QLinearGradient(0, 0, w, 0);
        break;
    case TopLeftToBottomRight:
        gradient = QLinearGradient(0, 0, w, h);
        break;
    case TopRightToBottomLeft:
        gradient = QLinearGradient(w, 0, 0, h);
        break;
    default:
        return Image();
    }
    // Stops are spread evenly: three colours sit at 0, 0.5 and 1. A single colour goes at 0, which
    // avoids dividing by zero.
    const qsizetype last = colors.size() - 1;
    for (qsizetype i = 0; i <= last; ++i)
        gradient.setColorAt(last ? double(i) / last : 0.0, colors.at(i));
    // Past its ends the gradient keeps its end colours.
    gradient.setSpread(QGradient::PadSpread);
    // This format has no alpha, so a translucent colour ends up blended over the black fill.
    QImage picture(pixels, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    return Image::fromImage(picture, QStringLiteral("gradient"));
}

} // namespace UIImageTJColor
