#include "RemoteImageLoader.h"

#include "Dispatch.h"
#include "Log.h"
#include "PropertyList.h"
#include "TestHooks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr qint64 DiskCapBytes = 100 * 1024 * 1024;
constexpr qint64 TimeoutMs = 30000;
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
    QSize bound;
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

// One address being fetched, for every view waiting for it at whatever bound.
struct RemoteImageLoader::Pending {
    QList<std::shared_ptr<Handle::Waiter>> waiters;
    UrlSessionTask task;

    QList<QSize> bounds() const
    {
        QList<QSize> out;
        for (const auto &waiter : waiters) {
            if (!out.contains(waiter->bound))
                out << waiter->bound;
        }
        return out;
    }
};

namespace {

// The picture at each bound, under its memory key; null where refused.
QHash<QString, QImage> decodeAll(const QString &key, const QByteArray &bytes, qint64 maxPixels, const QList<QSize> &bounds,
                                 QString (*memoryKey)(const QString &, const QSize &))
{
    QHash<QString, QImage> decoded;
    for (const QSize &bound : bounds)
        decoded.insert(memoryKey(key, bound), RasterPicture::decode(bytes, maxPixels, bound));
    return decoded;
}

bool anyPicture(const QHash<QString, QImage> &decoded)
{
    return std::any_of(decoded.cbegin(), decoded.cend(), [](const QImage &image) { return !image.isNull(); });
}

} // namespace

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
    m_decoders.setMaxThreadCount(DecodeThreads);
}

void RemoteImageLoader::decodeAsync(std::function<void()> work)
{
    m_decoders.start(std::move(work));
}

bool RemoteImageLoader::isLoadable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QSize RemoteImageLoader::decodeBound(const QSize &pixels)
{
    if (pixels.isEmpty())
        return QSize(DefaultDecodeSide, DefaultDecodeSide);
    int side = 64;
    while (side < qMax(pixels.width(), pixels.height()) && side < 8192)
        side *= 2;
    return QSize(side, side);
}

QString RemoteImageLoader::memoryKey(const QString &key, const QSize &bound)
{
    return key + QStringLiteral("@%1x%2").arg(bound.width()).arg(bound.height());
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

QImage RemoteImageLoader::cachedImage(const QUrl &url, const QSize &bound) const
{
    const auto it = m_memory.find(memoryKey(url.toString(QUrl::FullyEncoded), decodeBound(bound)));
    if (it == m_memory.end())
        return QImage();
    it->lastUse = ++m_uses;
    return it->image;
}

QImage RemoteImageLoader::cachedImageAtAnySize(const QUrl &url) const
{
    // memoryKey's form: the address, then "@" and the bound.
    const QString prefix = url.toString(QUrl::FullyEncoded) + QLatin1Char('@');
    Decoded *largest = nullptr;
    for (auto it = m_memory.begin(); it != m_memory.end(); ++it) {
        if (it.key().startsWith(prefix) && !it->image.isNull()
            && (!largest || it->image.width() * it->image.height() > largest->image.width() * largest->image.height()))
            largest = &it.value();
    }
    if (!largest)
        return QImage();
    largest->lastUse = ++m_uses;
    return largest->image;
}

QString RemoteImageLoader::cachedFilePath(const QUrl &url) const
{
    return diskPath(url.toString(QUrl::FullyEncoded));
}

void RemoteImageLoader::clearMemory()
{
    m_memory.clear();
}

qint64 RemoteImageLoader::decodedBytes() const
{
    qint64 total = 0;
    for (const Decoded &entry : std::as_const(m_memory))
        total += entry.image.sizeInBytes();
    return total;
}

bool RemoteImageLoader::keep(const QString &key, const QImage &image)
{
    m_memory.insert(key, Decoded{image, ++m_uses});
    qint64 total = decodedBytes();
    if (total <= MaxDecodedBytes)
        return true;
    // A picture only the cache holds goes; one a view shows stays, and still counts.
    QList<QString> keys = m_memory.keys();
    std::sort(keys.begin(), keys.end(),
              [this](const QString &a, const QString &b) { return m_memory[a].lastUse < m_memory[b].lastUse; });
    for (const QString &old : std::as_const(keys)) {
        if (total <= MaxDecodedBytes)
            break;
        Decoded &entry = m_memory[old];
        if (old == key || !entry.image.isDetached())
            continue;
        total -= entry.image.sizeInBytes();
        m_memory.remove(old);
    }
    if (total <= MaxDecodedBytes)
        return true;
    m_memory.remove(key);
    qCInfo(lcPlatform) << "image not shown: the pictures shown already take" << total - image.sizeInBytes() << "bytes";
    return false;
}

RemoteImageLoader::Handle RemoteImageLoader::load(const QUrl &url, const QSize &bound, Completion completion)
{
    auto waiter = std::make_shared<Handle::Waiter>();
    waiter->key = url.toString(QUrl::FullyEncoded);
    waiter->bound = decodeBound(bound);
    waiter->completion = std::move(completion);
    const auto answer = [waiter](const QImage &image) { Dispatch::mainAsync([waiter, image] { waiter->answer(image); }); };

    if (!isLoadable(url)) {
        qCInfo(lcPlatform) << "image address refused:" << url.scheme();
        answer(QImage());
        return Handle(waiter);
    }
    if (const QImage image = cachedImage(url, waiter->bound); !image.isNull()) {
        answer(image);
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

// The disk first, on a decoding thread; the network when the disk has nothing usable. Every step
// carries its pending entry, so a step of a dropped load never answers a newer one.
void RemoteImageLoader::fetch(const QString &key, const QUrl &url)
{
    const std::shared_ptr<Pending> pending = m_pending.value(key);
    const QString path = diskPath(key);
    const QString folder = diskFolder();
    const qint64 maxPixels = m_maxPixels;
    const QList<QSize> bounds = pending->bounds();
    decodeAsync([this, pending, key, url, path, folder, maxPixels, bounds] {
        QByteArray bytes;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        const QHash<QString, QImage> decoded = decodeAll(key, bytes, maxPixels, bounds, &memoryKey);
        Dispatch::mainAsync([this, pending, key, url, path, folder, maxPixels, bytes, decoded] {
            if (m_pending.value(key) != pending)
                return;
            if (anyPicture(decoded)) {
                deliver(pending, key, decoded, bytes);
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
                    deliver(pending, key, {}, {});
                    return;
                }
                const QByteArray body = response.body;
                const QList<QSize> bounds = pending->bounds();
                decodeAsync([this, pending, key, path, folder, maxPixels, body, bounds] {
                    const QHash<QString, QImage> decoded = decodeAll(key, body, maxPixels, bounds, &memoryKey);
                    if (!anyPicture(decoded)) {
                        qCInfo(lcPlatform) << "image refused: not a picture, or too many pixels";
                    } else if (QDir().mkpath(folder)) {
                        QSaveFile out(path);
                        if (out.open(QIODevice::WriteOnly) && out.write(body) == body.size())
                            out.commit();
                        trim(folder);
                    }
                    Dispatch::mainAsync([this, pending, key, body, decoded] {
                        deliver(pending, key, decoded, anyPicture(decoded) ? body : QByteArray());
                    });
                });
            });
        });
    });
}

// Answers the waiters whose bound was decoded; views that asked for another bound meanwhile
// get theirs from the same bytes next.
void RemoteImageLoader::deliver(const std::shared_ptr<Pending> &pending, const QString &key,
                                const QHash<QString, QImage> &decoded, const QByteArray &bytes)
{
    if (m_pending.value(key) != pending)
        return;
    QHash<QString, QImage> shown;
    for (auto it = decoded.cbegin(); it != decoded.cend(); ++it)
        shown.insert(it.key(), !it->isNull() && keep(it.key(), *it) ? *it : QImage());
    QList<std::shared_ptr<Handle::Waiter>> answered;
    QList<std::shared_ptr<Handle::Waiter>> waiting;
    for (const auto &waiter : std::as_const(pending->waiters)) {
        const QString at = memoryKey(key, waiter->bound);
        if (bytes.isEmpty() || shown.contains(at))
            answered << waiter;
        else
            waiting << waiter;
    }
    pending->waiters = waiting;
    if (waiting.isEmpty()) {
        m_pending.remove(key);
    } else {
        const qint64 maxPixels = m_maxPixels;
        const QList<QSize> bounds = pending->bounds();
        decodeAsync([this, pending, key, bytes, maxPixels, bounds] {
            const QHash<QString, QImage> more = decodeAll(key, bytes, maxPixels, bounds, &memoryKey);
            Dispatch::mainAsync([this, pending, key, bytes, more] { deliver(pending, key, more, bytes); });
        });
    }
    for (const auto &waiter : std::as_const(answered))
        waiter->answer(shown.value(memoryKey(key, waiter->bound)));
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
