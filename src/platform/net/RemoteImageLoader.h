#pragma once

#include "RasterPicture.h"
#include "UrlSession.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <functional>
#include <memory>

// Loads pictures from http and https addresses for image views. It keeps their bytes on disk
// under the user's cache folder (one folder per bundle identifier) and the pictures, decoded
// at most at the size the views show them, in memory; refuses downloads and pictures over their
// caps, and sends one request per address however many views wait for it. Views showing a
// picture share the decoded one of the memory cache, and all decoded pictures alive together
// (the cache's and those views still show) stay under MaxDecodedBytes. Pictures are decoded by
// RasterPicture's rule only (a few raster formats, read from their first bytes; never SVG), from
// the network and the disk alike, on the loader's own few threads: never on the global pool,
// which painting uses to scale pictures, so a decode that hangs cannot stop the window painting.
// Main thread only.
class RemoteImageLoader
{
public:
    // The picture, or a null image when the address is refused or the load fails.
    using Completion = std::function<void(const QImage &image)>;

    // One wait for a picture. Cancelling drops the completion; the request itself stops when
    // nobody waits for it any more.
    class Handle
    {
    public:
        Handle() = default;
        void cancel();

    private:
        friend class RemoteImageLoader;
        struct Waiter;
        explicit Handle(std::shared_ptr<Waiter> waiter)
            : m_waiter(std::move(waiter))
        {
        }
        std::shared_ptr<Waiter> m_waiter;
    };

    static RemoteImageLoader &shared();

    // The completion runs once, later on the main queue, unless cancelled first. The picture is
    // decoded to fit bound in pixels (see decodeBound()), its proportions kept and never
    // enlarged; an empty bound is DefaultDecodeSide on either side. A picture decoded smaller
    // than it is keeps its size in points: its device pixel ratio says how much smaller.
    Handle load(const QUrl &url, const QSize &bound, Completion completion);
    Handle load(const QUrl &url, Completion completion) { return load(url, QSize(), std::move(completion)); }
    // The picture from the memory cache, or a null image.
    QImage cachedImage(const QUrl &url, const QSize &bound = QSize()) const;
    // The largest picture of the address in the memory cache, whatever bound it was decoded
    // within, or a null image: what a view made again at a new size shows until its own comes.
    QImage cachedImageAtAnySize(const QUrl &url) const;
    // The bound of a view showing a picture over pixels device pixels: the longer side rounded
    // up to a power of two (64 at least), so that views of about one size share one picture.
    static QSize decodeBound(const QSize &pixels);
    // The size a picture of size pixels is decoded at within bound.
    static QSize decodedSize(const QSize &size, const QSize &bound) { return RasterPicture::decodedSize(size, bound); }
    // Bytes of the decoded pictures alive: the memory cache's, with those views still show.
    qint64 decodedBytes() const;
    // Where the bytes of a loaded picture are kept on disk (the file may be gone since).
    QString cachedFilePath(const QUrl &url) const;
    static bool isLoadable(const QUrl &url);
    // Runs work on the loader's decoding threads, for decodes of its pictures made elsewhere.
    void decodeAsync(std::function<void()> work);

    QString diskFolder() const;
    void clearMemory();
    // Addresses being fetched now.
    int pendingCount() const { return int(m_pending.size()); }

    static constexpr qint64 DefaultMaxDownloadBytes = 10 * 1024 * 1024;
    static constexpr qint64 DefaultMaxPixels = 4096 * 4096;
    static constexpr int DefaultDecodeSide = RasterPicture::DefaultDecodeSide;
    static constexpr int DecodeThreads = 2;
    static constexpr qint64 MaxDecodedBytes = 64 * 1024 * 1024;
    void setMaxDownloadBytes(qint64 bytes) { m_maxDownloadBytes = bytes; }
    void setMaxPixels(qint64 pixels) { m_maxPixels = pixels; }

    // Test hook: empties the memory cache, forgets pending loads, restores the caps.
    static void resetForTesting();

private:
    struct Pending;
    struct Decoded {
        QImage image;
        quint64 lastUse = 0;
    };
    RemoteImageLoader();
    void fetch(const QString &key, const QUrl &url);
    void deliver(const std::shared_ptr<Pending> &pending, const QString &key, const QHash<QString, QImage> &decoded,
                 const QByteArray &bytes);
    void drop(const std::shared_ptr<Handle::Waiter> &waiter);
    QString diskPath(const QString &key) const;
    // Where a picture of the address key decoded within bound is kept in memory.
    static QString memoryKey(const QString &key, const QSize &bound);
    // Keeps image under memoryKey, dropping the least recently used pictures no view shows
    // until the decoded pictures fit MaxDecodedBytes again; false (nothing kept) when they
    // cannot, because the views show that much.
    bool keep(const QString &memoryKey, const QImage &image);

    mutable QHash<QString, Decoded> m_memory;
    mutable quint64 m_uses = 0;
    QHash<QString, std::shared_ptr<Pending>> m_pending;
    qint64 m_maxDownloadBytes = DefaultMaxDownloadBytes;
    qint64 m_maxPixels = DefaultMaxPixels;
    QThreadPool m_decoders;
};
