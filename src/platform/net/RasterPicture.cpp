#include "RasterPicture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <atomic>
#include <climits>
#include <cstring>

namespace {

std::atomic<int> timeLimitMs = RasterPicture::DecodeTimeLimitMs;

// The bytes of one picture for its reader, given only until the decode's time is up: every
// reader that reads as it decodes (JPEG scans, GIF and PNG blocks) then meets the end of its
// data and stops. Not a QBuffer, whose memory the JPEG reader would read past the device.
class TimedBytes : public QIODevice
{
public:
    explicit TimedBytes(const QByteArray &bytes)
        : m_bytes(bytes)
        // The JPEG reader decodes all the scans a read gives it before it reads again: small
        // reads let it meet the time limit within a few scans. Other readers take whole reads.
        , m_chunk(RasterPicture::formatOf(bytes.left(12)) == "jpeg" ? 512 : bytes.size())
    {
        m_clock.start();
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // The time is up; cut: a read was refused for it, so what the reader gave since is not whole.
    bool expired() const { return m_clock.elapsed() > timeLimitMs; }
    bool cut() const { return m_cut; }
    qint64 size() const override { return m_bytes.size(); }
    bool seek(qint64 pos) override
    {
        if (!QIODevice::seek(pos))
            return false;
        m_at = pos;
        return true;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_clock.elapsed() > timeLimitMs) {
            m_cut = true;
            return 0;
        }
        const qint64 n = qBound<qint64>(0, m_bytes.size() - m_at, qMin(maxSize, m_chunk));
        std::memcpy(data, m_bytes.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_bytes;
    const qint64 m_chunk;
    qint64 m_at = 0;
    QElapsedTimer m_clock;
    bool m_cut = false;
};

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

int RasterPicture::jpegScans(const QByteArray &bytes, int limit)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    int scans = 0;
    qsizetype i = 2; // past the start of image
    while (i + 3 < n && scans <= limit) {
        if (b[i] != 0xff) {
            ++i;
            continue;
        }
        const uchar marker = b[i + 1];
        if (marker == 0xff) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0xd9) // end of image
            break;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            i += 2;
            continue;
        }
        i += 2 + ((b[i + 2] << 8) | b[i + 3]);
        if (marker != 0xda)
            continue;
        ++scans;
        // The scan's coded data runs to the next marker that is neither a stuffed byte nor a restart.
        while (i + 1 < n && !(b[i] == 0xff && b[i + 1] != 0x00 && !(b[i + 1] >= 0xd0 && b[i + 1] <= 0xd7)))
            ++i;
    }
    return scans;
}

qint64 RasterPicture::headerPixels(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader;
    if (!prepare(reader, &buffer))
        return 0;
    const QSize size = reader.size();
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

bool RasterPicture::isAnimated(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader;
    return prepare(reader, &buffer) && reader.supportsAnimation() && reader.imageCount() > 1;
}

RasterPicture::Frames RasterPicture::decodeFrames(const QByteArray &bytes, const Limits &limits)
{
    Frames frames;
    TimedBytes device(bytes);
    QImageReader reader;
    if (!prepare(reader, &device))
        return frames;
    if (reader.format() == "jpeg" && jpegScans(bytes) > MaxJpegScans)
        return frames;
    const QSize said = reader.size();
    // Refuses a picture whose header says its pixels would not fit before decoding them.
    if (!said.isValid() || qint64(said.width()) * said.height() > limits.maxPixels)
        return frames;
    // What the reader may allocate for one frame: the cap's pixels at 4 bytes each.
    reader.setAllocationLimit(int(qMin<qint64>((limits.maxPixels * 4 + (1 << 20) - 1) >> 20, INT_MAX)));
    // A reader that scales as it decodes gives frames of the header's size, scaled; other
    // readers give frames of the size they are, whatever the header said.
    const QSize target = decodedSize(said, limits.bound);
    const bool readerScales = target != said && reader.supportsOption(QImageIOHandler::ScaledSize);
    if (readerScales)
        reader.setScaledSize(target);
    // An animation whose frames would pass its share, as its header tells, is not decoded past
    // its first frame; one whose frames turn out larger stops at its share.
    int maxFrames = limits.maxFrames;
    const qint64 frameBytes = qint64(target.width()) * target.height() * 4;
    if (maxFrames > 1 && limits.maxAnimationBytes > 0
        && qMin(reader.imageCount(), maxFrames) * frameBytes > limits.maxAnimationBytes)
        maxFrames = 1;
    qint64 framesBytes = 0;
    qint64 pixelsRead = 0;
    while (frames.images.size() < maxFrames && !device.expired()) {
        QImage frame = reader.read();
        if (frame.isNull() || device.cut())
            break;
        const QSize real = readerScales ? said : frame.size();
        pixelsRead += qint64(real.width()) * real.height();
        if (pixelsRead > limits.maxPixels)
            break;
        const QSize fitted = decodedSize(real, limits.bound);
        if (frame.size() != fitted)
            frame = frame.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Smaller than it is, the frame keeps its size in points.
        if (fitted != real)
            frame.setDevicePixelRatio(qreal(fitted.width()) / real.width());
        framesBytes += frame.sizeInBytes();
        if (!frames.isNull() && limits.maxAnimationBytes > 0 && framesBytes > limits.maxAnimationBytes) {
            frames.images.resize(1);
            frames.delaysMs.resize(1);
            break;
        }
        if (limits.take && !limits.take(frame.sizeInBytes()))
            break;
        frames.images << frame;
        frames.delaysMs << reader.nextImageDelay();
        if (!reader.canRead())
            break;
    }
    return frames;
}

QImage RasterPicture::decode(const QByteArray &bytes, qint64 maxPixels, const QSize &bound)
{
    const Frames frames = decodeFrames(bytes, Limits{maxPixels, bound, 1, nullptr});
    return frames.isNull() ? QImage() : frames.images.first();
}

void RasterPicture::setDecodeTimeLimitForTesting(int ms)
{
    timeLimitMs = ms;
}
