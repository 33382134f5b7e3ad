#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class QIODevice;
class QImageReader;

// Pictures from outside (a server, a page, their disk copies) are decoded by this rule only:
// the format is one of a few raster formats, read from the picture's first bytes, and only that
// format's reader is used. Other readers are never asked, SVG above all: an SVG can name other
// files, which its reader would open. The application's own art is not decoded here.
class RasterPicture
{
public:
    // "png", "jpeg", "gif", "webp" or "bmp", from the first bytes; empty for anything else.
    static QByteArray formatOf(const QByteArray &head);
    // Points reader at device with the format of its first bytes and no guessing; false, and the
    // reader left alone, for a picture of any other format.
    static bool prepare(QImageReader &reader, QIODevice *device);
    // The picture of bytes decoded to fit bound (see RemoteImageLoader::decodedSize); null when
    // it is not an allowed picture, cannot be read or has more than maxPixels pixels. A picture
    // decoded smaller than it is keeps its size in points through its device pixel ratio.
    static QImage decode(const QByteArray &bytes, qint64 maxPixels, const QSize &bound);
    // The size a picture of size pixels is decoded at within bound (an empty bound is
    // DefaultDecodeSide on either side): its proportions kept, never enlarged.
    static QSize decodedSize(const QSize &size, const QSize &bound);

    static constexpr int DefaultDecodeSide = 1024;
};
