// Pictures from a server: only an allowed raster format decodes, and each of its frames stays
// within the bound it is decoded to, all of them within the pixel cap and the budget of decoded
// bytes, whatever its container says.
#include "FuzzSupport.h"
#include "RasterPicture.h"

#include <QCoreApplication>

namespace {

constexpr qint64 MaxPixels = 512 * 512;
constexpr int MaxFrames = 16;
constexpr qint64 MaxBytes = 64 * 64 * 4 * 8;
const QSize Bound(64, 64);

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::quiet();
    // The image readers of the formats are plug-ins, found through the application.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::bytes(data, size);
    qint64 taken = 0;
    const auto take = [&taken](qint64 frameBytes) {
        if (taken + frameBytes > MaxBytes)
            return false;
        taken += frameBytes;
        return true;
    };
    const RasterPicture::Frames frames = RasterPicture::decodeFrames(bytes, {MaxPixels, Bound, MaxFrames, take});
    if (frames.isNull())
        return 0;
    Fuzz::check(!RasterPicture::formatOf(bytes).isEmpty(), "decoded a picture of no allowed format", bytes.left(16).toHex());
    Fuzz::check(frames.images.size() <= MaxFrames && frames.delaysMs.size() == frames.images.size(), "frames past their count");
    qint64 kept = 0;
    for (const QImage &frame : frames.images) {
        Fuzz::check(frame.width() <= Bound.width() && frame.height() <= Bound.height(), "decoded past the bound");
        kept += frame.sizeInBytes();
    }
    Fuzz::check(kept == taken && kept <= MaxBytes, "frames kept outside the budget");
    return 0;
}
