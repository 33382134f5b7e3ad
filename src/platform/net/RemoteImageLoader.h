#pragma once

#include "RasterPicture.h"
#include "UrlSession.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>

// Loads pictures from http and https addresses for image views. It keeps their bytes on disk
// under the user's cache folder (one folder per bundle identifier) and the pictures, decoded
// at most at the size the views show them, in memory; refuses downloads and pictures over their
// caps, and sends one request per address however many views wait for it. Views showing a
// picture share the decoded one of the memory cache, and all decoded frames alive together
// (the cache's, those views still show, the frames of animations and those being decoded) stay
// under MaxDecodedBytes, counted frame by frame as they are decoded. Pictures are decoded by
// RasterPicture's rule only (a few raster formats, read from their first bytes; never SVG), from
// the network and the disk alike, on the loader's own few threads: never on the global pool,
// which painting uses to scale pictures, so a decode that hangs cannot stop the window painting.
// Disk copies are read on threads of their own, so that they never wait behind a decode, and
// large pictures decode one at a time on a thread of their own, so that they never hold the
// threads of the others. A picture that is refused loses its disk copy. Server pictures are kept
// on disk here only, never in the URL cache as well. At the application's quit the loader takes
// no more work, drops what has not started and waits for what runs. Main thread only.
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
    // The frames of an animation, counted in the decoded bytes for as long as a copy is kept.
    struct Animation {
        QList<QImage> images;
        QList<int> delaysMs;
        std::shared_ptr<void> counted;
    };
    using AnimationCompletion = std::function<void(const Animation &animation)>;
    // The frames of the loaded picture of url (its disk copy), decoded within bound, up to
    // maxFrames and as many as the decoded bytes leave room for; later, on the main queue. No
    // frames when the picture is not animated or is refused.
    void loadAnimation(const QUrl &url, const QSize &bound, int maxFrames, AnimationCompletion completion);
    // The highest decodedBytes() since the last reset, frames being decoded included.
    qint64 peakDecodedBytes() const { return m_peak; }
    // Takes no more work, drops what has not started and waits for the decodes that run. Runs by
    // itself when the application is about to quit.
    void shutDown();

    QString diskFolder() const;
    void clearMemory();
    // Addresses being fetched now.
    int pendingCount() const { return int(m_pending.size()); }

    static constexpr qint64 DefaultMaxDownloadBytes = 10 * 1024 * 1024;
    static constexpr qint64 DefaultMaxPixels = 4096 * 4096;
    static constexpr int DefaultDecodeSide = RasterPicture::DefaultDecodeSide;
    static constexpr int DecodeThreads = 2;
    static constexpr qint64 MaxDecodedBytes = 64 * 1024 * 1024;
    // Pictures of more pixels than this decode whole before they are scaled: one at a time.
    static constexpr qint64 LargeDecodePixels = 2048 * 2048;
    void setMaxDownloadBytes(qint64 bytes) { m_maxDownloadBytes = bytes; }
    void setMaxPixels(qint64 pixels) { m_maxPixels = pixels; }
    void setMaxDecodedBytes(qint64 bytes) { m_maxDecodedBytes = bytes; }

    // Test hook: empties the memory cache, forgets pending loads, restores the caps and the peak,
    // and takes work again after a shutDown().
    static void resetForTesting();

private:
    struct Pending;
    struct Decoded {
        QImage image;
        quint64 lastUse = 0;
    };
    struct Decode;
    RemoteImageLoader();
    void fetch(const QString &key, const QUrl &url);
    void deliver(const std::shared_ptr<Pending> &pending, const QString &key, const Decode &decoded, const QByteArray &bytes);
    // Reads the disk copy at path on the readers' threads, then hands its bytes to then.
    void readDiskCopy(const QString &path, std::function<void(const QByteArray &bytes)> then);
    // Runs work on the decoding threads fit for a picture of bytes: the large pictures' thread or the others'.
    void decodeAsync(const QByteArray &bytes, std::function<void()> work);
    // The picture of key at each bound, its frames counted in the decoded bytes. Any thread.
    Decode decodeAll(const QString &key, const QByteArray &bytes, qint64 maxPixels, const QList<QSize> &bounds);
    // Counts bytes of a decoded frame in the decoded bytes; false, counting nothing, when they
    // would pass the cap with what views show. Any thread.
    bool take(qint64 bytes);
    // Gives back bytes that take() counted. Any thread.
    void release(qint64 bytes);
    void notePeak(qint64 bytes);
    // Updates what take() reckons with: the cache's bytes, and those of its pictures views show.
    void countCache();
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
    std::atomic<qint64> m_maxDecodedBytes = MaxDecodedBytes;
    // Decoded bytes outside the memory cache: frames being decoded or on their way to it, and
    // the frames of animations.
    std::atomic<qint64> m_held = 0;
    std::atomic<qint64> m_cacheBytes = 0;
    std::atomic<qint64> m_shownBytes = 0;
    std::atomic<qint64> m_peak = 0;
    std::atomic<bool> m_closed = false;
    QThreadPool m_readers;
    QThreadPool m_decoders;
    QThreadPool m_large;
};
