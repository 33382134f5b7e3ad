#pragma once

#include <QAbstractNetworkCache>
#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QNetworkCacheMetaData>
#include <QPointer>
#include <QUrl>

class QNetworkDiskCache;

// The process's URL cache: responses the HTTP rules allow to keep, held in memory up to one
// capacity and on disk up to another, in front of the URL session's network access. A
// response larger than the memory capacity is kept on disk only. Main thread only.
class URLCache : public QAbstractNetworkCache
{
    Q_OBJECT
public:
    // A relative diskPath is placed in the bundle's folder under the user's cache folder.
    URLCache(qint64 memoryCapacity, qint64 diskCapacity, const QString &diskPath, QObject *parent = nullptr);
    ~URLCache() override;

    qint64 memoryCapacity() const { return m_memory.maxCost(); }
    qint64 diskCapacity() const { return m_diskCapacity; }
    // The folder the disk entries live in.
    QString diskPath() const { return m_diskPath; }
    qint64 currentMemoryUsage() const { return m_memory.totalCost(); }

    // The cache of the URL session (nullptr while none is installed).
    static URLCache *sharedURLCache();
    // Installs cache for the URL session, which owns it from now on; the previous one goes.
    static void setSharedURLCache(URLCache *cache);

    QNetworkCacheMetaData metaData(const QUrl &url) override;
    void updateMetaData(const QNetworkCacheMetaData &metaData) override;
    QIODevice *data(const QUrl &url) override;
    bool remove(const QUrl &url) override;
    qint64 cacheSize() const override;
    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override;
    void insert(QIODevice *device) override;

public slots:
    void clear() override;

private:
    struct Entry {
        QNetworkCacheMetaData metaData;
        QByteArray body;
    };
    void keepInMemory(const QNetworkCacheMetaData &metaData, const QByteArray &body);

    qint64 m_diskCapacity = 0;
    QString m_diskPath;
    QNetworkDiskCache *m_disk = nullptr; // none when the disk capacity is 0
    QCache<QUrl, Entry> m_memory;
    QHash<QIODevice *, QNetworkCacheMetaData> m_preparing;
};
