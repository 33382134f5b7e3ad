#include "RemoteImageLoader.h"

#include "Dispatch.h"
#include "Log.h"
#include "PropertyList.h"
#include "TestHooks.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr qint64 MemoryCapBytes = 64 * 1024 * 1024;
constexpr qint64 DiskCapBytes = 100 * 1024 * 1024;
constexpr qint64 TimeoutMs = 30000;

QImage decode(const QByteArray &bytes, qint64 maxPixels)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // Refuses a picture whose pixels would not fit before decoding them.
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPixels)
        return QImage();
    return reader.read();
}

// Drops the oldest files until the folder fits its cap again.
void trim(const QString &folder)
{
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo &file : files)
        total += file.size();
    for (const QFileInfo &file : files) {
        if (total <= DiskCapBytes)
            break;
        total -= file.size();
        QFile::remove(file.absoluteFilePath());
    }
}

} // namespace

struct RemoteImageLoader::Handle::Waiter {
    QString key;
    Completion completion;
    bool cancelled = false;

    // Once; the completion may cancel other waits or start new loads.
    void answer(const QImage &image)
    {
        if (cancelled)
            return;
        cancelled = true;
        const Completion call = std::exchange(completion, nullptr);
        if (call)
            call(image);
    }
};

struct RemoteImageLoader::Pending {
    QList<std::shared_ptr<Handle::Waiter>> waiters;
    UrlSessionTask task;
};

void RemoteImageLoader::Handle::cancel()
{
    if (m_waiter && !m_waiter->cancelled)
        RemoteImageLoader::shared().drop(m_waiter);
}

RemoteImageLoader &RemoteImageLoader::shared()
{
    static RemoteImageLoader *loader = [] {
        TestHooks::onReset([] { RemoteImageLoader::resetForTesting(); });
        return new RemoteImageLoader;
    }();
    return *loader;
}

RemoteImageLoader::RemoteImageLoader()
{
    m_memory.setMaxCost(MemoryCapBytes);
}

bool RemoteImageLoader::isLoadable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString RemoteImageLoader::diskFolder() const
{
    return Bundle::cachesDirectory() + QStringLiteral("/images");
}

QString RemoteImageLoader::diskPath(const QString &key) const
{
    return diskFolder() + QLatin1Char('/')
        + QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex());
}

QImage RemoteImageLoader::cachedImage(const QUrl &url) const
{
    const QImage *image = m_memory.object(url.toString(QUrl::FullyEncoded));
    return image ? *image : QImage();
}

QString RemoteImageLoader::cachedFilePath(const QUrl &url) const
{
    return diskPath(url.toString(QUrl::FullyEncoded));
}

void RemoteImageLoader::clearMemory()
{
    m_memory.clear();
}

RemoteImageLoader::Handle RemoteImageLoader::load(const QUrl &url, Completion completion)
{
    auto waiter = std::make_shared<Handle::Waiter>();
    waiter->key = url.toString(QUrl::FullyEncoded);
    waiter->completion = std::move(completion);
    const auto answer = [waiter](const QImage &image) { Dispatch::mainAsync([waiter, image] { waiter->answer(image); }); };

    if (!isLoadable(url)) {
        qCInfo(lcPlatform) << "image address refused:" << url.scheme();
        answer(QImage());
        return Handle(waiter);
    }
    if (const QImage *image = m_memory.object(waiter->key)) {
        answer(*image);
        return Handle(waiter);
    }
    if (auto pending = m_pending.value(waiter->key)) {
        pending->waiters.append(waiter);
        return Handle(waiter);
    }
    auto pending = std::make_shared<Pending>();
    pending->waiters.append(waiter);
    m_pending.insert(waiter->key, pending);
    fetch(waiter->key, url);
    return Handle(waiter);
}

// The disk first, on a worker; the network when the disk has nothing usable. Every step
// carries its pending entry, so a step of a dropped load never answers a newer one.
void RemoteImageLoader::fetch(const QString &key, const QUrl &url)
{
    const std::shared_ptr<Pending> pending = m_pending.value(key);
    const QString path = diskPath(key);
    const QString folder = diskFolder();
    const qint64 maxPixels = m_maxPixels;
    Dispatch::globalAsync([this, pending, key, url, path, folder, maxPixels] {
        QImage image;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            image = decode(file.readAll(), maxPixels);
        Dispatch::mainAsync([this, pending, key, url, path, folder, maxPixels, image] {
            if (m_pending.value(key) != pending)
                return;
            if (!image.isNull()) {
                deliver(pending, key, image);
                return;
            }
            UrlRequest request;
            request.url = url;
            request.timeoutMs = TimeoutMs;
            request.maxBodyBytes = m_maxDownloadBytes;
            pending->task = UrlSession::shared().dataTask(request, [this, pending, key, path, folder, maxPixels](const UrlResponse &response) {
                if (response.isTransportError() || response.statusCode < 200 || response.statusCode >= 300) {
                    if (response.errorCode != UrlSession::Cancelled)
                        qCInfo(lcPlatform) << "image load failed:" << response.statusCode << response.errorCode;
                    deliver(pending, key, QImage());
                    return;
                }
                const QByteArray body = response.body;
                Dispatch::globalAsync([this, pending, key, path, folder, maxPixels, body] {
                    const QImage image = decode(body, maxPixels);
                    if (image.isNull()) {
                        qCInfo(lcPlatform) << "image refused: not a picture, or too many pixels";
                    } else if (QDir().mkpath(folder)) {
                        QSaveFile out(path);
                        if (out.open(QIODevice::WriteOnly) && out.write(body) == body.size())
                            out.commit();
                        trim(folder);
                    }
                    Dispatch::mainAsync([this, pending, key, image] { deliver(pending, key, image); });
                });
            });
        });
    });
}

void RemoteImageLoader::deliver(const std::shared_ptr<Pending> &pending, const QString &key, const QImage &image)
{
    if (m_pending.value(key) != pending)
        return;
    m_pending.remove(key);
    if (!image.isNull())
        m_memory.insert(key, new QImage(image), qMax<qint64>(1, image.sizeInBytes()));
    for (const auto &waiter : pending->waiters)
        waiter->answer(image);
}

void RemoteImageLoader::drop(const std::shared_ptr<Handle::Waiter> &waiter)
{
    waiter->cancelled = true;
    waiter->completion = nullptr;
    const auto pending = m_pending.value(waiter->key);
    if (!pending)
        return;
    pending->waiters.removeAll(waiter);
    if (!pending->waiters.isEmpty())
        return;
    m_pending.remove(waiter->key);
    pending->task.cancel();
}

void RemoteImageLoader::resetForTesting()
{
    RemoteImageLoader &loader = shared();
    loader.m_memory.clear();
    const auto pending = std::exchange(loader.m_pending, {});
    for (const auto &entry : pending)
        entry->task.cancel();
    loader.m_maxDownloadBytes = DefaultMaxDownloadBytes;
    loader.m_maxPixels = DefaultMaxPixels;
}
