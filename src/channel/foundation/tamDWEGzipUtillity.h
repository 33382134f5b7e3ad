#pragma once

#include <QByteArray>
#include <optional>

// gzip over zlib for the channel bodies: deflate with a gzip wrapper, inflate with
// automatic zlib or gzip header detection.
class tamDWEGzipUtillity
{
public:
    // Compressed bytes, or nothing for empty input or a zlib error.
    static std::optional<QByteArray> gzipData(const QByteArray &data);
    // Decompressed bytes, or nothing when the input is not a complete zlib or gzip stream or
    // would inflate past kMaxInflatedSize. Empty input comes back empty.
    static std::optional<QByteArray> uncompressZippedData(const QByteArray &data);

    // No channel reply comes near this; a body that inflates further is refused before it
    // can take the memory and the main thread.
    static constexpr qsizetype kMaxInflatedSize = 16 * 1024 * 1024;
};
