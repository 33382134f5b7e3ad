// gzip and zlib inflation of channel replies: never past the limit, and what inflates
// deflates and inflates again to the same bytes.
#include "FuzzSupport.h"
#include "tamDWEGzipUtillity.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto inflated = tamDWEGzipUtillity::uncompressZippedData(Fuzz::bytes(data, size));
    if (!inflated || inflated->isEmpty())
        return 0;
    Fuzz::check(inflated->size() <= tamDWEGzipUtillity::kMaxInflatedSize, "inflated past the limit");
    const auto again = tamDWEGzipUtillity::gzipData(*inflated);
    Fuzz::check(again.has_value(), "inflated bytes do not deflate");
    Fuzz::check(tamDWEGzipUtillity::uncompressZippedData(*again) == inflated, "deflated bytes do not inflate back");
    return 0;
}
