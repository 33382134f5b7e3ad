#pragma once

#include "UrlSession.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// Loads pictures from http and https addresses for image views. It keeps them in a memory
// cache and on disk under the user's cache folder (one folder per bundle identifier),
// refuses downloads and pictures over their caps, and sends one request per address however
// many views wait for it. Main thread only.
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

    // The completion runs once, later on the main queue, unless cancelled first.
    Handle load(const QUrl &url, Completion completion);
    // The picture from the memory cache, or a null image.
    QImage cachedImage(const QUrl &url) const;
    // Where the bytes of a loaded picture are kept on disk (the file may be gone since).
    QString cachedFilePath(const QUrl &url) const;
    static bool isLoadable(const QUrl &url);

    QString diskFolder() const;
    void clearMemory();
    // Addresses being fetched now.
    int pendingCount() const { return int(m_pending.size()); }

    static constexpr qint64 DefaultMaxDownloadBytes = 10 * 1024 * 1024;
    static constexpr qint64 DefaultMaxPixels = 4096 * 4096;
    void setMaxDownloadBytes(qint64 bytes) { m_maxDownloadBytes = bytes; }
    void setMaxPixels(qint64 pixels) { m_maxPixels = pixels; }

    // Test hook: empties the memory cache, forgets pending loads, restores the caps.
    static void resetForTesting();

private:
    struct Pending;
    RemoteImageLoader();
    void fetch(const QString &key, const QUrl &url);
    void deliver(const std::shared_ptr<Pending> &pending, const QString &key, const QImage &image);
    void drop(const std::shared_ptr<Handle::Waiter> &waiter);
    QString diskPath(const QString &key) const;

    QCache<QString, QImage> m_memory;
    QHash<QString, std::shared_ptr<Pending>> m_pending;
    qint64 m_maxDownloadBytes = DefaultMaxDownloadBytes;
    qint64 m_maxPixels = DefaultMaxPixels;
};
