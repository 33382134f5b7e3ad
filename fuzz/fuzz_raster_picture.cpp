// Pictures from a server: only an allowed raster format decodes, never past the pixel cap or
// the bound it is decoded to.
#include "FuzzSupport.h"
#include "RasterPicture.h"

#include <QCoreApplication>

namespace {

constexpr qint64 MaxPixels = 512 * 512;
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
    const QImage image = RasterPicture::decode(bytes, MaxPixels, Bound);
    if (image.isNull())
        return 0;
    Fuzz::check(!RasterPicture::formatOf(bytes).isEmpty(), "decoded a picture of no allowed format", bytes.left(16).toHex());
    Fuzz::check(image.width() <= Bound.width() && image.height() <= Bound.height(), "decoded past the bound");
    return 0;
}
