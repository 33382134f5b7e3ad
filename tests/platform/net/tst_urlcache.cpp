/*
 * Checks that replies fetched through the shared UrlSession are kept in, and answered from, the
 * shared URLCache. Each test installs a cache on a temporary directory, fetches the same addresses
 * repeatedly from a local FakeService, and counts the requests that arrived there: a repeat that
 * adds no request was answered by the cache. The cache has to be installed before the first fetch.
 */
#include "FakeService.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "URLCache.h"
#include "UrlSession.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray get(const QString &url)
{
    UrlRequest request;
    request.url = QUrl(url);
    QByteArray body;
    bool done = false;
    UrlSession::shared().dataTask(request, [&](const UrlResponse &response) {
        body = response.body;
        done = true;
    });
    // A wait that fails yields a text no route serves, so the caller's comparison fails and shows
    // it.
    if (!TestSupport::waitFor([&] { return done; }))
        return "no answer";
    return body;
}

FakeReply cacheable(const QByteArray &body, const QByteArray &cacheControl = "max-age=600")
{
    FakeReply reply = FakeReply::text(body);
    reply.headers = {{"Cache-Control", cacheControl}};
    return reply;
}

} // namespace

class URLCacheTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test even when a check returned early, so no cache carries over into the
    // next one.
    void cleanup() { URLCache::setSharedURLCache(nullptr); }

    void responsesAreServedFromMemoryAndDiskWithinTheirCapacities()
    {
        QTemporaryDir dir;
        FakeService service;
        const QByteArray small(100, 's');
        const QByteArray large(4096, 'L'); // above the memory capacity
        service.route("/small", cacheable(small));
        service.route("/large", cacheable(large));
        service.route("/private", cacheable("p", "no-store"));
        URLCache::setSharedURLCache(new URLCache(1024, 1024 * 1024, dir.path()));

        for (int round = 0; round < 2; ++round) {
            QCOMPARE(get(service.url("/small")), small);
            QCOMPARE(get(service.url("/large")), large);
            QCOMPARE(get(service.url("/private")), QByteArray("p"));
        }
        QCOMPARE(service.requestsTo("/small").size(), 1);
        QCOMPARE(service.requestsTo("/large").size(), 1);
        QCOMPARE(service.requestsTo("/private").size(), 2);
        URLCache *cache = URLCache::sharedURLCache();
        // Only the 100 bytes of /small count: /large has 4096, over the 1024 allowed in memory,
        // and /private is no-store.
        QCOMPARE(cache->currentMemoryUsage(), qint64(small.size()));

        // The disk entries outlive the process's cache.
        URLCache::setSharedURLCache(new URLCache(1024, 1024 * 1024, dir.path()));
        QCOMPARE(get(service.url("/small")), small);
        QCOMPARE(get(service.url("/large")), large);
        // Still 1 + 1 + 2 from the rounds above, so the new cache answered both from the
        // directory.
        QCOMPARE(service.requestCount(), 4);
    }

    void aMemoryOnlyCacheWritesNothingToDisk()
    {
        QTemporaryDir dir;
        FakeService service;
        service.route("/a", cacheable("a"));
        // The subdirectory does not exist yet, so finding it later would mean the cache created it
        // despite a disk capacity of 0.
        URLCache::setSharedURLCache(new URLCache(1024, 0, dir.path() + "/cache"));
        QCOMPARE(get(service.url("/a")), QByteArray("a"));
        QCOMPARE(get(service.url("/a")), QByteArray("a"));
        QCOMPARE(service.requestCount(), 1);
        QVERIFY(!QDir(dir.path() + "/cache").exists());
    }
};

H5HOST_TEST(URLCacheTest)

#include "tst_urlcache.moc"
