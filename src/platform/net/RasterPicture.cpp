#include "RasterPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QMutex>
#include <climits>
#include <mutex>

namespace {

// Pictures this large are decoded whole before they are scaled: one at a time, so that a page
// of them does not hold several whole ones at once.
constexpr qint64 LargeDecodePixels = 2048 * 2048;

} // namespace

QByteArray RasterPicture::formatOf(const QByteArray &head)
{
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (head.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return "webp";
    if (head.startsWith("BM"))
        return "bmp";
    return QByteArray();
}

bool RasterPicture::prepare(QImageReader &reader, QIODevice *device)
{
    const QByteArray format = formatOf(device->peek(12));
    if (format.isEmpty())
        return false;
    reader.setDevice(device);
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    reader.setFormat(format);
    return true;
}

QSize RasterPicture::decodedSize(const QSize &size, const QSize &bound)
{
    const QSize within = bound.isEmpty() ? QSize(DefaultDecodeSide, DefaultDecodeSide) : bound;
    if (size.width() <= within.width() && size.height() <= within.height())
        return size;
    return size.scaled(within, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage RasterPicture::decode(const QByteArray &bytes, qint64 maxPixels, const QSize &bound)
{
    static QMutex large;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader;
    if (!prepare(reader, &buffer))
        return QImage();
    const QSize size = reader.size();
    // Refuses a picture whose pixels would not fit before decoding them.
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPixels)
        return QImage();
    const QSize target = decodedSize(size, bound);
    if (target != size)
        reader.setScaledSize(target);
    // What the reader may allocate: the cap's pixels at up to 8 bytes each (16 bits a channel).
    reader.setAllocationLimit(int(qMin<qint64>((maxPixels * 8 + (1 << 20) - 1) >> 20, INT_MAX)));
    std::unique_lock<QMutex> one(large, std::defer_lock);
    if (qint64(size.width()) * size.height() > LargeDecodePixels)
        one.lock();
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // A reader may give another size than it said (a GIF's screen larger than its first frame):
    // the picture is held to the cap and the bound by what it is.
    const QSize whole = image.size() == target ? size : image.size();
    if (image.size() != target) {
        if (qint64(whole.width()) * whole.height() > maxPixels)
            return QImage();
        const QSize fitted = decodedSize(whole, bound);
        if (fitted != whole)
            image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Smaller than it is, the picture keeps its size in points.
    if (image.size() != whole)
        image.setDevicePixelRatio(qreal(image.width()) / whole.width());
    return image;
}
