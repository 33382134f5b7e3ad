/*
 * Compresses and inflates whole byte arrays in memory with zlib. Both ways work alike: set up a
 * stream on the input, run zlib into a buffer that grows when full, then cut the buffer to the
 * bytes written. total_out is the write position throughout, and output is returned once zlib has
 * reported Z_STREAM_END. Other outcomes give nothing, apart from empty input to the inflating
 * side.
 */
#include "tamDWEGzipUtillity.h"
#include "Log.h"

#include <algorithm>
#include <zlib.h>

namespace {

constexpr int kGzipWindowBits = 31;     // 15 + a gzip wrapper
constexpr int kAutoDetectWindowBits = 47; // 15 + zlib or gzip header detection
constexpr int kMemLevel = 8;

const char *setupErrorText(int code)
{
    switch (code) {
    case Z_STREAM_ERROR: return "Invalid parameter passed in to function.";
    case Z_MEM_ERROR: return "Insufficient memory.";
    case Z_VERSION_ERROR: return "The version of zlib.h and the version of the library linked do not match.";
    default: return "Unknown error code.";
    }
}

const char *compressionErrorText(int code)
{
    switch (code) {
    case Z_ERRNO: return "Error occured while reading file.";
    case Z_STREAM_ERROR: return "The stream state was inconsistent (e.g., next_in or next_out was NULL).";
    case Z_DATA_ERROR: return "The deflate data was invalid or incomplete.";
    case Z_MEM_ERROR: return "Memory could not be allocated for processing.";
    case Z_BUF_ERROR: return "Ran out of output buffer for writing compressed bytes.";
    case Z_VERSION_ERROR: return "The version of zlib.h and the version of the library linked do not match.";
    default: return "Unknown error code.";
    }
}

} // namespace

std::optional<QByteArray> tamDWEGzipUtillity::gzipData(const QByteArray &data)
{
    if (data.isEmpty()) {
        qCWarning(lcChannel, "%s: Error: Can't compress an empty or nil NSData object", "gzipData");
        return std::nullopt;
    }

    z_stream stream{};
    // next_in may be declared as a pointer to non-const, hence the cast; zlib reads the input and
    // does not write to it.
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    const int init = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemLevel,
                                  Z_DEFAULT_STRATEGY);
    if (init != Z_OK) {
        qCWarning(lcChannel, "initError的值 = %d --- %s:deflateInit2() Error: \"%s\" Message: \"%s\"", init,
                  "gzipData", setupErrorText(init), stream.msg ? stream.msg : "");
        return std::nullopt;
    }

    // deflateBound is enough for one pass; the buffer still grows if zlib asks for more.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    // Z_BUF_ERROR keeps the loop going because it can simply mean a full buffer, which the next
    // pass enlarges by half, or by 64 bytes if that is more: 100 becomes 164, 1000 becomes 1500.
    int status = Z_OK;
    while (status == Z_OK || status == Z_BUF_ERROR) {
        if (stream.total_out >= uLong(out.size()))
            out.resize(out.size() + std::max<qsizetype>(out.size() / 2, 64));
        // Worked out again on each pass, since resize may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef *>(out.data()) + stream.total_out;
        stream.avail_out = uInt(out.size() - qsizetype(stream.total_out));
        const uLong before = stream.total_out;
        status = deflate(&stream, Z_FINISH);
        if (status == Z_BUF_ERROR && stream.total_out == before && stream.avail_out != 0)
            break; // no progress with room to write: a real error
    }
    if (status != Z_STREAM_END) {
        qCWarning(lcChannel, "%s:zlib error while attempting compression: \"%s\" Message: \"%s\"", "gzipData",
                  compressionErrorText(status), stream.msg ? stream.msg : "");
        deflateEnd(&stream);
        return std::nullopt;
    }
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

std::optional<QByteArray> tamDWEGzipUtillity::uncompressZippedData(const QByteArray &data)
{
    // Without this, an empty body would count as an incomplete stream and give nothing.
    if (data.isEmpty())
        return data;

    // A 3000 byte body starts with 4500 bytes of room and grows by 1500; a 100 byte one starts
    // with 150 and grows by 1024.
    const qsizetype half = data.size() / 2;
    const qsizetype step = std::max<qsizetype>(half, 1024);
    // One byte past the limit tells a body of exactly the limit from a longer one.
    const qsizetype room = kMaxInflatedSize + 1;
    QByteArray out(std::min(data.size() + half, room), Qt::Uninitialized);

    z_stream stream{};
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    if (inflateInit2(&stream, kAutoDetectWindowBits) != Z_OK)
        return std::nullopt;

    int status = Z_OK;
    // Cut-off input ends the loop too: once nothing more can be read or written, inflate answers
    // Z_BUF_ERROR.
    while (status == Z_OK) {
        if (stream.total_out >= uLong(out.size())) {
            // The buffer is full at one byte past the limit, so the body is too long.
            if (out.size() >= room)
                break;
            out.resize(std::min(out.size() + step, room));
        }
        stream.next_out = reinterpret_cast<Bytef *>(out.data()) + stream.total_out;
        stream.avail_out = uInt(out.size() - qsizetype(stream.total_out));
        status = inflate(&stream, Z_SYNC_FLUSH);
    }
    const uLong written = stream.total_out;
    // inflateEnd stands first so the stream is freed whatever the status was.
    const bool ended = inflateEnd(&stream) == Z_OK && status == Z_STREAM_END;
    // Tested before ended: a body one byte too long can still reach Z_STREAM_END and must be
    // refused as well.
    if (qsizetype(written) > kMaxInflatedSize) {
        qCWarning(lcChannel, "%s: the data inflates past %lld bytes, refused", "uncompressZippedData",
                  qlonglong(kMaxInflatedSize));
        return std::nullopt;
    }
    if (!ended)
        return std::nullopt;
    out.resize(qsizetype(written));
    return out;
}
