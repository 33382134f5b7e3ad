#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <functional>

class QIODevice;
class QImageReader;

// Pictures from outside (a server, a page, their disk copies) are decoded by this rule only:
// the format is one of a few raster formats, read from the picture's first bytes, and only that
// format's reader is used. Other readers are never asked, SVG above all: an SVG can name other
// files, which its reader would open. The application's own art is not decoded here.
//
// Every frame, of a still picture or an animation, goes through one step: its reader may
// allocate no more than the pixel cap holds, the frame is held to the cap by the size it came
// out at (a GIF's frames are its logical screen, whatever its header says), it is scaled to the
// size shown at once, and its bytes are counted in the caller's budget before it is kept.
class RasterPicture
{
public:
    // A quarter of the image loader's budget of decoded bytes.
    static constexpr qint64 MaxAnimationBytes = 16 * 1024 * 1024;
    struct Limits {
        // Of any one frame at the size its reader gives it, and of all frames read together:
        // an animation is decoded for at most as many pixels as one picture at the cap.
        qint64 maxPixels = 0;
        // Frames are kept within it (see decodedSize()).
        QSize bound;
        int maxFrames = 1;
        // Counts a frame's bytes, as kept, in a budget of decoded bytes; false when they do not
        // fit, which ends the picture before that frame. None: no budget.
        std::function<bool(qint64 bytes)> take;
        // What an animation's frames may take together, a share of the budget, so that one
        // animation never keeps other pictures from decoding: one whose frames would take more
        // keeps its first frame only and shows still. 0: no share.
        qint64 maxAnimationBytes = MaxAnimationBytes;
    };
    struct Frames {
        QList<QImage> images;
        QList<int> delaysMs; // each frame's own delay; 0 where it has none
        bool isNull() const { return images.isEmpty(); }
    };

    // "png", "jpeg", "gif", "webp" or "bmp", from the first bytes; empty for anything else.
    static QByteArray formatOf(const QByteArray &head);
    // Points reader at device with the format of its first bytes and no guessing; false, and the
    // reader left alone, for a picture of any other format.
    static bool prepare(QImageReader &reader, QIODevice *device);
    // The frames of bytes, decoded one by one within limits. None when the picture is not an
    // allowed picture, cannot be read, its first frame breaks a limit, it is a JPEG of more than
    // MaxJpegScans scans, or its decode ran past DecodeTimeLimitMs. A later frame that breaks a
    // limit ends the frames before it; an animation past its share keeps its first frame only.
    // Frames decoded smaller than they are keep their size in points through their device
    // pixel ratio.
    static Frames decodeFrames(const QByteArray &bytes, const Limits &limits);
    // The first frame of bytes, decoded to fit bound by decodeFrames()'s rule; null when refused.
    static QImage decode(const QByteArray &bytes, qint64 maxPixels, const QSize &bound);
    // Whether bytes are an allowed picture of more than one frame.
    static bool isAnimated(const QByteArray &bytes);
    // The pixels the picture's header says it has; 0 for anything not an allowed picture.
    static qint64 headerPixels(const QByteArray &bytes);
    // The size a picture of size pixels is decoded at within bound (an empty bound is
    // DefaultDecodeSide on either side): its proportions kept, never enlarged.
    static QSize decodedSize(const QSize &size, const QSize &bound);
    // The scans of a JPEG: its start-of-scan markers, counted up to limit + 1.
    static int jpegScans(const QByteArray &bytes, int limit = MaxJpegScans);

    static constexpr int DefaultDecodeSide = 1024;
    // A progressive JPEG from a camera or an encoder has about ten scans; libjpeg's own tools
    // and other decoders refuse past a few hundred, the known way to make a small file decode
    // for minutes.
    static constexpr int MaxJpegScans = 256;
    // No picture takes a decoding thread longer than this: its bytes are read through a device
    // that gives none past it (the readers stop there) and no frame starts past it.
    static constexpr int DecodeTimeLimitMs = 3000;
    static void setDecodeTimeLimitForTesting(int ms);
};
