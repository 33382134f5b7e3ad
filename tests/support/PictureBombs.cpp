#include "PictureBombs.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace PictureBombs {

QByteArray gifScreen(const QSize &screen, int frames)
{
    const auto le16 = [](int value) { return QByteArray(1, char(value & 0xff)) + char((value >> 8) & 0xff); };
    // Two colours, red and blue, and a loop forever.
    QByteArray gif = QByteArray("GIF89a") + le16(screen.width()) + le16(screen.height()) + QByteArray::fromHex("80" "00" "00" "ff0000" "0000ff");
    gif += QByteArray::fromHex("21ff0b") + "NETSCAPE2.0" + QByteArray::fromHex("03010000" "00");
    for (int i = 0; i < frames; ++i) {
        // 50 ms; one pixel of colour i % 2 at the corner (LZW, minimum code size 2).
        gif += QByteArray::fromHex("21f904" "00" "0500" "00" "00");
        gif += QByteArray::fromHex("2c" "0000" "0000" "0100" "0100" "00" "02" "02") + (i % 2 ? QByteArray::fromHex("4c01") : QByteArray::fromHex("4401")) + '\0';
    }
    return gif + ';';
}

QByteArray jpeg(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return buffer.data();
}

QByteArray progressiveJpeg(const QSize &size, int scans)
{
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(128);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    QByteArray bytes = buffer.data();
    // The last scan runs from its marker to the end of the image; in coded data a 0xff byte is
    // always followed by 0 or a restart, so the last "ff da" is that marker.
    const qsizetype last = bytes.lastIndexOf("\xff\xda");
    const qsizetype end = bytes.size() - 2;
    const QByteArray scan = bytes.mid(last, end - last);
    const int written = int(bytes.count("\xff\xda"));
    return bytes.left(end) + scan.repeated(qMax(0, scans - written)) + bytes.mid(end);
}

} // namespace PictureBombs
