/*
 * Answers the network access from a memory layer and, when it has a capacity, a disk layer behind
 * it. Lookups try memory first, and a body read from disk is copied into memory on the way out.
 * Storing takes two steps: prepare() hands out a buffer and files it in m_preparing, then insert()
 * takes the filled buffer back and offers its body to both layers.
 */
#include "URLCache.h"

#include "PropertyList.h"
#include "UrlSession.h"

#include <QBuffer>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>

URLCache::URLCache(qint64 memoryCapacity, qint64 diskCapacity, const QString &diskPath, QObject *parent)
    : QAbstractNetworkCache(parent)
    , m_diskCapacity(qMax<qint64>(diskCapacity, 0))
    , m_diskPath(QDir::isAbsolutePath(diskPath) ? diskPath : Bundle::cachesDirectory() + QLatin1Char('/') + diskPath)
{
    // Negative capacities count as 0: a disk capacity of -5 leaves m_disk null, so each use of it
    // is guarded.
    m_memory.setMaxCost(qMax<qint64>(memoryCapacity, 0));
    if (m_diskCapacity > 0) {
        m_disk = new QNetworkDiskCache(this);
        m_disk->setCacheDirectory(m_diskPath);
        m_disk->setMaximumCacheSize(m_diskCapacity);
    }
}

URLCache::~URLCache()
{
    // Buffers handed out but never inserted or removed have no other owner here.
    qDeleteAll(m_preparing.keyBegin(), m_preparing.keyEnd());
}

URLCache *URLCache::sharedURLCache()
{
    // Null also when the installed cache is of another class.
    return qobject_cast<URLCache *>(UrlSession::shared().network().cache());
}

void URLCache::setSharedURLCache(URLCache *cache)
{
    UrlSession::shared().network().setCache(cache);
}

QNetworkCacheMetaData URLCache::metaData(const QUrl &url)
{
    if (const Entry *entry = m_memory.object(url))
        return entry->metaData;
    return m_disk ? m_disk->metaData(url) : QNetworkCacheMetaData();
}

void URLCache::updateMetaData(const QNetworkCacheMetaData &metaData)
{
    if (Entry *entry = m_memory.object(metaData.url()))
        entry->metaData = metaData;
    if (m_disk)
        m_disk->updateMetaData(metaData);
}

QIODevice *URLCache::data(const QUrl &url)
{
    QByteArray body;
    if (const Entry *entry = m_memory.object(url)) {
        body = entry->body;
    } else {
        if (!m_disk)
            return nullptr;
        std::unique_ptr<QIODevice> stored(m_disk->data(url));
        if (!stored)
            return nullptr;
        body = stored->readAll();
        keepInMemory(m_disk->metaData(url), body);
    }
    // The buffer shares the bytes rather than pointing into the entry, so an eviction during the
    // read does no harm.
    auto *buffer = new QBuffer;
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

bool URLCache::remove(const QUrl &url)
{
    // The network access also cancels an insertion this way.
    for (auto it = m_preparing.begin(); it != m_preparing.end();) {
        if (it.value().url() == url) {
            delete it.key();
            it = m_preparing.erase(it);
        } else {
            ++it;
        }
    }
    // Both results are taken before they are combined; a short-circuit would leave the disk copy
    // behind.
    const bool inMemory = m_memory.remove(url);
    const bool onDisk = m_disk && m_disk->remove(url);
    return inMemory || onDisk;
}

qint64 URLCache::cacheSize() const
{
    // A body held in both layers counts in each.
    return m_memory.totalCost() + (m_disk ? m_disk->cacheSize() : 0);
}

QIODevice *URLCache::prepare(const QNetworkCacheMetaData &metaData)
{
    // The network access marks what the HTTP rules let it keep.
    if (!metaData.isValid() || !metaData.url().isValid() || !metaData.saveToDisk())
        return nullptr;
    auto *buffer = new QBuffer;
    buffer->open(QIODevice::WriteOnly);
    m_preparing.insert(buffer, metaData);
    return buffer;
}

void URLCache::insert(QIODevice *device)
{
    const auto found = m_preparing.constFind(device);
    if (found == m_preparing.cend())
        return;
    // Copied out first, since erasing destroys the stored value.
    const QNetworkCacheMetaData metaData = found.value();
    m_preparing.erase(found);
    // Only prepare() fills m_preparing, so the device is a QBuffer.
    const QByteArray body = static_cast<QBuffer *>(device)->data();
    delete device;

    keepInMemory(metaData, body);
    if (m_disk && body.size() <= m_diskCapacity) {
        if (QIODevice *stored = m_disk->prepare(metaData)) {
            stored->write(body);
            m_disk->insert(stored);
        }
    }
}

void URLCache::clear()
{
    m_memory.clear();
    if (m_disk)
        m_disk->clear();
}

// An entry costs its body's bytes. With a capacity of 1000, a 1000-byte body is kept, evicting
// others as needed; a 1001-byte one instead drops the older entry for its URL, which would
// otherwise keep answering.
void URLCache::keepInMemory(const QNetworkCacheMetaData &metaData, const QByteArray &body)
{
    // QCache refuses an entry that costs more than the whole capacity.
    if (metaData.isValid() && body.size() <= m_memory.maxCost())
        m_memory.insert(metaData.url(), new Entry{metaData, body}, body.size());
    else
        m_memory.remove(metaData.url());
}
