#include "FakeService.h"
#include "PropertyList.h"
#include "RemoteImageLoader.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

namespace {

// One load and what it answered.
struct Load {
    int calls = 0;
    QImage image;
    RemoteImageLoader::Handle handle;

    void start(const QUrl &url)
    {
        handle = RemoteImageLoader::shared().load(url, [this](const QImage &picture) {
            ++calls;
            image = picture;
        });
    }
    bool wait() { return TestSupport::waitFor([this] { return calls > 0; }); }
};

} // namespace

class RemoteImageLoaderTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QDir(RemoteImageLoader::shared().diskFolder()).removeRecursively(); }
    void cleanup() { RemoteImageLoader::resetForTesting(); }

    void keepsPicturesInMemoryAndOnDisk()
    {
        FakeService service;
        service.route("/icon.png", 200, TestSupport::pngBytes(QSize(8, 6), Qt::red), "image/png");
        const QUrl url(service.url("/icon.png"));

        Load first;
        first.start(url);
        QVERIFY(first.wait());
        QCOMPARE(first.image.size(), QSize(8, 6));
        QCOMPARE(first.image.pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(RemoteImageLoader::shared().cachedImage(url).size(), QSize(8, 6));

        // Under the user's cache folder, in the folder of the bundle identifier.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/"
            + Bundle::identifier() + "/images";
        QCOMPARE(RemoteImageLoader::shared().diskFolder(), folder);
        QTRY_COMPARE(QDir(folder).entryList(QDir::Files).size(), 1);

        RemoteImageLoader::shared().clearMemory();
        Load fromDisk;
        fromDisk.start(url);
        QVERIFY(fromDisk.wait());
        QCOMPARE(fromDisk.image.size(), QSize(8, 6));
        QCOMPARE(service.requestCount(), 1);
    }

    void onlyHttpAndHttpsAddressesAreLoaded_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("ftp") << "ftp://127.0.0.1/a.png";
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=";
        QTest::newRow("no host") << "http:///a.png";
        QTest::newRow("empty") << "";
    }
    void onlyHttpAndHttpsAddressesAreLoaded()
    {
        QFETCH(QString, address);
        Load load;
        load.start(QUrl(address));
        QCOMPARE(load.calls, 0); // never from inside load()
        QVERIFY(load.wait());
        QVERIFY(load.image.isNull());
        QCOMPARE(RemoteImageLoader::shared().pendingCount(), 0);
    }

    void failedLoadsAnswerNoPictureAndCacheNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not found") << 404 << TestSupport::pngBytes(QSize(4, 4), Qt::blue);
        QTest::newRow("not a picture") << 200 << QByteArray("<html>nothing</html>");
        QTest::newRow("download over the cap") << 200 << TestSupport::pngBytes(QSize(400, 400), Qt::blue).append(QByteArray(70000, '\0'));
        QTest::newRow("too many pixels") << 200 << TestSupport::pngBytes(QSize(300, 300), Qt::blue);
    }
    void failedLoadsAnswerNoPictureAndCacheNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        RemoteImageLoader::shared().setMaxDownloadBytes(64 * 1024);
        RemoteImageLoader::shared().setMaxPixels(200 * 200);
        FakeService service;
        service.route("/p.png", status, body, "image/png");
        const QUrl url(service.url("/p.png"));
        for (int round = 1; round <= 2; ++round) {
            Load load;
            load.start(url);
            QVERIFY(load.wait());
            QVERIFY(load.image.isNull());
            QCOMPARE(service.requestCount(), round);
        }
        QVERIFY(QDir(RemoteImageLoader::shared().diskFolder()).entryList(QDir::Files).isEmpty());
    }

    void oneRequestServesEveryWaiterAndACancelledWaitHearsNothing()
    {
        FakeService service;
        service.route("/shared.png", 200, TestSupport::pngBytes(QSize(5, 5), Qt::green), "image/png");
        service.route("/stalled.png", FakeReply::stalled());
        const QUrl url(service.url("/shared.png"));

        Load a, b, dropped;
        a.start(url);
        b.start(url);
        dropped.start(url);
        dropped.handle.cancel();
        QVERIFY(a.wait());
        QVERIFY(b.wait());
        TestSupport::drainEvents();
        QCOMPARE(dropped.calls, 0);
        QCOMPARE(b.image.size(), QSize(5, 5));
        QCOMPARE(service.requestsTo("/shared.png").size(), 1);

        // The last waiter gone, the request stops.
        Load stalled;
        stalled.start(QUrl(service.url("/stalled.png")));
        QVERIFY(service.waitForRequests(2));
        QCOMPARE(RemoteImageLoader::shared().pendingCount(), 1);
        stalled.handle.cancel();
        QCOMPARE(RemoteImageLoader::shared().pendingCount(), 0);
        TestSupport::drainEvents();
        QCOMPARE(stalled.calls, 0);
    }
};

H5HOST_TEST(RemoteImageLoaderTest)
#include "tst_remoteimageloader.moc"
