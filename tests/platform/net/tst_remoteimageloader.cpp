/*
 * Drives the shared RemoteImageLoader against a fake HTTP service, and calls its decoder
 * RasterPicture directly for the time limit. A load takes its picture from memory or the disk
 * folder when it can and asks the server otherwise; decoding happens on the loader's own threads,
 * and the answer comes later through the event loop, so the tests wait by running events. The
 * loader is one object for the whole process: each test starts with an empty disk folder and ends
 * with a reset.
 */
#include "FakeService.h"
#include "PictureBombs.h"
#include "PropertyList.h"
#include "RemoteImageLoader.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "URLCache.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// JPEG is lossy, so pictures made here are compared by size and not by colour.
QByteArray jpegBytes(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return buffer.data();
}

// A GIF of one red pixel on a screen 1 pixel wide and screenHeight high.
QByteArray gifBytes(quint16 screenHeight = 1)
{
    // GIF stores 16-bit numbers low byte first: a height of 60000 is 0xEA60 and goes out as 60 EA.
    // The frame stays one pixel in size, so a tall screen and its frame disagree.
    return QByteArray("GIF89a") + QByteArray::fromHex("0100") + char(screenHeight & 0xff) + char(screenHeight >> 8)
        + QByteArray::fromHex("80" "00" "00" "ff0000" "000000")
        + QByteArray::fromHex("2c" "0000" "0000" "0100" "0100" "00" "02" "02" "4401" "00") + ";";
}

// A renderer that follows the image element has to open the named file, and FileWatch would see
// that.
QByteArray svgNaming(const QString &path)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"16\" height=\"16\"><rect width=\"16\" height=\"16\" fill=\"red\"/>"
                          "<image width=\"16\" height=\"16\" xlink:href=\"%1\"/></svg>")
        .arg(path)
        .toUtf8();
}

// Whether anything opened or read the file since the watch began, or since the last look.
class FileWatch
{
public:
    // Non-blocking mode lets touched() empty the queue and return at once when nothing is left.
    explicit FileWatch(const QString &path)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // inotify needs a path that exists, so the file has to be written before the watch is
        // made. Opens and reads are reported, writes are not.
        inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
    }
    ~FileWatch() { ::close(m_fd); }
    bool touched()
    {
        char events[4096];
        bool any = false;
        // Reads until the queue is empty, since events left over would be counted again at the
        // next look. Their contents do not matter: one event is enough.
        while (::read(m_fd, events, sizeof events) > 0)
            any = true;
        return any;
    }

private:
    int m_fd;
};

// One load and what it answered.
struct Load {
    int calls = 0;
    QImage image;
    RemoteImageLoader::Handle handle;

    void start(const QUrl &url)
    {
        // The callback keeps a pointer to this Load, which therefore has to stay alive and in
        // place for as long as an answer can come.
        handle = RemoteImageLoader::shared().load(url, [this](const QImage &picture) {
            ++calls;
            image = picture;
        });
    }
    // Runs events until the first answer and gives false when none comes in time, so callers have
    // to check the result.
    bool wait() { return TestSupport::waitFor([this] { return calls > 0; }); }
};

} // namespace

class RemoteImageLoaderTest : public QObject
{
    Q_OBJECT
private slots:
    // Disk copies outlive a reset of the loader. One left from an earlier test could answer
    // without a request and upset the request counts.
    void init() { QDir(RemoteImageLoader::shared().diskFolder()).removeRecursively(); }
    // Tests leave lowered limits behind, or a loader that takes no more work after a quit; neither
    // may reach the next test.
    void cleanup() { RemoteImageLoader::resetForTesting(); }

    // Kept once on disk: in the loader's folder, not in the URL cache as well.
    void keepsPicturesInMemoryAndOnDisk()
    {
        QTemporaryDir cacheFolder;
        // A working URL cache is installed so that its having no entry for the picture, checked
        // below, means something.
        URLCache::setSharedURLCache(new URLCache(1024 * 1024, 10 * 1024 * 1024, cacheFolder.path()));
        // A failed QVERIFY returns from the test early, so a guard takes the cache out again. It
        // is declared after cacheFolder and therefore runs before that folder is deleted.
        const auto noURLCache = qScopeGuard([] { URLCache::setSharedURLCache(nullptr); });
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
        // Retried for a while, as the disk copy may land after the answer has been given.
        QTRY_COMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
        QVERIFY(!URLCache::sharedURLCache()->metaData(url).isValid());

        // With memory empty, the second load can be served from the disk alone; the request count
        // of 1 at the end proves that it was.
        RemoteImageLoader::shared().clearMemory();
        Load fromDisk;
        fromDisk.start(url);
        QVERIFY(fromDisk.wait());
        QCOMPARE(fromDisk.image.size(), QSize(8, 6));
        QCOMPARE(service.requestCount(), 1);
    }

    // An address may hold "@" itself, as an image service's sized form "/icon.png@100w_100h.png"
    // does: the picture of one address is never shown for another, at any size.
    void anAddressHoldingAnAtIsNotAnotherAddressAtASize()
    {
        FakeService service;
        service.route("/icon.png@100w_100h.png", 200, TestSupport::pngBytes(QSize(8, 6), Qt::red), "image/png");
        // The plain address has no picture of its own, so any picture shown for it would have come
        // from the entry of the sized address.
        service.route("/icon.png", 404, QByteArray(), "image/png");
        const QUrl sized(service.url("/icon.png@100w_100h.png"));
        const QUrl plain(service.url("/icon.png"));
        Load first;
        first.start(sized);
        QVERIFY(first.wait());
        QCOMPARE(first.image.size(), QSize(8, 6));
        QCOMPARE(RemoteImageLoader::shared().cachedImageAtAnySize(sized).size(), QSize(8, 6));
        QVERIFY(RemoteImageLoader::shared().cachedImageAtAnySize(plain).isNull());

        Load second;
        second.start(plain);
        QVERIFY(second.wait());
        QVERIFY(second.image.isNull());
        QVERIFY(RemoteImageLoader::shared().cachedImageAtAnySize(plain).isNull());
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
        // A refused address is answered like a failed load, with one later call and no picture, so
        // a caller needs a single path for both.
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
        // The 70000 bytes added after the picture exceed the cap of 65536 by themselves, however
        // small the PNG is.
        QTest::newRow("download over the cap") << 200 << TestSupport::pngBytes(QSize(400, 400), Qt::blue).append(QByteArray(70000, '\0'));
        // 300 by 300 is 90000 pixels against a limit of 40000, while a flat colour compresses to
        // far less than the download cap.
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
        // Two rounds show that a failure is not remembered: the second load has to send a request
        // of its own.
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
        // Cancelled before events run, while the request is shared. The other two waiters must
        // still get their picture.
        dropped.handle.cancel();
        QVERIFY(a.wait());
        QVERIFY(b.wait());
        // Gives an answer that was wrongly queued for the cancelled load the chance to arrive
        // before it is ruled out.
        TestSupport::drainEvents();
        QCOMPARE(dropped.calls, 0);
        QCOMPARE(b.image.size(), QSize(5, 5));
        QCOMPARE(service.requestsTo("/shared.png").size(), 1);

        // The last waiter gone, the request stops.
        Load stalled;
        stalled.start(QUrl(service.url("/stalled.png")));
        // One request for the shared picture and one for the stalled one. Waiting for both means
        // the cancel meets a request that is under way, not one that has yet to be sent.
        QVERIFY(service.waitForRequests(2));
        QCOMPARE(RemoteImageLoader::shared().pendingCount(), 1);
        stalled.handle.cancel();
        QCOMPARE(RemoteImageLoader::shared().pendingCount(), 0);
        TestSupport::drainEvents();
        QCOMPARE(stalled.calls, 0);
    }

    // Raster pictures of the allowed formats show, from the server and from the disk cache alike;
    // anything else (SVG above all: it names other files) is a failed picture, and no file but the
    // cache copy is opened for it.
    void onlyRasterPicturesAreDecoded_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QSize>("shown"); // invalid: a failed picture
        const QString owned = m_owned.filePath("owned.png");
        QTest::newRow("png") << "/p.png" << TestSupport::pngBytes(QSize(8, 6), Qt::red) << QSize(8, 6);
        QTest::newRow("jpeg") << "/p.jpg" << jpegBytes(QSize(7, 5), Qt::red) << QSize(7, 5);
        QTest::newRow("gif") << "/p.gif" << gifBytes() << QSize(1, 1);
        // Its reader says 1 by 1, and gives the whole screen.
        QTest::newRow("gif larger than it says") << "/p.gif" << gifBytes(60000) << QSize(1, RemoteImageLoader::DefaultDecodeSide);
        QTest::newRow("svg naming a local file") << "/p.svg" << svgNaming(owned) << QSize();
        QTest::newRow("svg naming a missing file") << "/p.svg" << svgNaming(m_owned.filePath("missing.png")) << QSize();
        // Neither the .png ending nor the image/png type of the reply may decide the format; the
        // bytes do.
        QTest::newRow("svg at a png address") << "/p.png" << svgNaming(QString()) << QSize();
        // Qt can read XBM and PPM by itself, so these rows pass only when the decoder keeps to its
        // own list of formats.
        QTest::newRow("xbm") << "/p.png"
                             << QByteArray("#define p_width 8\n#define p_height 2\nstatic char p_bits[] = {0xff, 0x00};\n")
                             << QSize();
        QTest::newRow("ppm") << "/p.png" << QByteArray("P3\n2 1\n255\n255 0 0 0 0 255\n") << QSize();
    }
    void onlyRasterPicturesAreDecoded()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QSize, shown);
        const QString owned = m_owned.filePath("owned.png");
        QFile file(owned);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TestSupport::pngBytes(QSize(16, 16), Qt::blue));
        file.close();
        // The watch starts after the test has written and closed the file, so that the test's own
        // access is not reported.
        FileWatch watch(owned);

        // In the first round the picture comes from the server. In the second the server answers
        // 404 and the body is planted as the disk copy, so a picture can come from there alone.
        for (const bool fromCache : {false, true}) {
            FakeService service;
            service.route(path, fromCache ? 404 : 200, body, "image/png");
            const QUrl url(service.url(path));
            if (fromCache) {
                QVERIFY(QDir().mkpath(RemoteImageLoader::shared().diskFolder()));
                // The file goes where the loader will look for this address. It closes at the end
                // of this block, which puts its bytes on disk before the load starts.
                QFile cached(RemoteImageLoader::shared().cachedFilePath(url));
                QVERIFY(cached.open(QIODevice::WriteOnly));
                cached.write(body);
            }
            Load load;
            load.start(url);
            QVERIFY(load.wait());
            QVERIFY2(!watch.touched(), fromCache ? "from the cache" : "from the server");
            // The tall GIF is 60000 pixels high and has to come out at DefaultDecodeSide, with its
            // width held at 1 instead of being scaled away to 0.
            QCOMPARE(load.image.isNull() ? QSize() : load.image.size(), shown);
            // The next round must find nothing of this one, in memory or on disk.
            RemoteImageLoader::resetForTesting();
            QDir(RemoteImageLoader::shared().diskFolder()).removeRecursively();
        }
    }

    // Decodes run on the loader's own threads: with as many of them stuck reading as the global
    // pool has threads (cache copies that are pipes nobody writes), a painter that scales a
    // picture on the global pool still finishes.
    void aBlockedDecodeLeavesTheGlobalPoolToPainting()
    {
        FakeService service;
        // One more than the global pool has threads: with 8 threads there are 9 stuck decodes,
        // enough to block the whole pool if they ran on it.
        const int stuck = QThreadPool::globalInstance()->maxThreadCount() + 1;
        QVERIFY(QDir().mkpath(RemoteImageLoader::shared().diskFolder()));
        QStringList pipes;
        QList<Load *> loads;
        for (int i = 0; i < stuck; ++i) {
            const QString path = QStringLiteral("/stuck%1.png").arg(i);
            service.route(path, 200, TestSupport::pngBytes(QSize(2, 2), Qt::red), "image/png");
            const QUrl url(service.url(path));
            pipes << RemoteImageLoader::shared().cachedFilePath(url);
            // Opening a pipe for reading blocks until someone opens it for writing, so a decode
            // that takes this for its disk copy stops there.
            QCOMPARE(mkfifo(QFile::encodeName(pipes.last()).constData(), 0600), 0);
            loads << new Load;
            loads.last()->start(url);
        }
        // Every reader of a pipe goes on once a writer has come and gone.
        std::vector<std::thread> writers;
        // Opening a pipe for writing blocks in turn until it has a reader, and some pipes may get
        // theirs only once earlier decodes have moved on. One thread for each pipe keeps them from
        // holding each other up.
        const auto release = [&] {
            for (const QString &pipe : std::as_const(pipes)) {
                writers.emplace_back([name = QFile::encodeName(pipe)] { ::close(::open(name.constData(), O_WRONLY)); });
            }
        };

        std::atomic<bool> painted = false;
        // The painter has a thread of its own, so that the test can go on running events and give
        // up after a while instead of hanging with it.
        std::thread painter([&painted] {
            QImage picture(2048, 2048, QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::green);
            painted = !picture.scaled(500, 500, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).isNull();
            // The empty call wakes the event loop of the test, which then looks at painted again.
            QMetaObject::invokeMethod(qApp, [] {}, Qt::QueuedConnection);
        });
        // The result is kept and checked at the end. A failing check here would return while
        // threads are still joinable, and destroying such a std::thread ends the program.
        const bool paintedInTime = TestSupport::waitFor([&painted] { return painted.load(); }, 3000);
        // The pipes are released before the join: a painter stuck behind the decodes could not
        // finish otherwise, and the join would wait for ever.
        release();
        painter.join();
        for (std::thread &writer : writers)
            writer.join();
        // All the loads have to answer before they are deleted, because their callbacks write into
        // them.
        QVERIFY(TestSupport::waitFor([&loads] {
            return std::all_of(loads.cbegin(), loads.cend(), [](const Load *load) { return load->calls > 0; });
        }));
        qDeleteAll(loads);
        QVERIFY2(paintedInTime, "the painter waited for the global pool");
    }

    // A picture refused from its disk copy loses it: it would be refused again at every start.
    void aRefusedPictureLosesItsDiskCopy()
    {
        FakeService service;
        // With 404 from the server, no fresh copy can take the place of the refused one.
        service.route("/p.jpg", 404, QByteArray(), "image/jpeg");
        const QUrl url(service.url("/p.jpg"));
        QVERIFY(QDir().mkpath(RemoteImageLoader::shared().diskFolder()));
        QFile cached(RemoteImageLoader::shared().cachedFilePath(url));
        QVERIFY(cached.open(QIODevice::WriteOnly));
        // One scan more than the decoder accepts, at a small size, so that the number of scans is
        // the reason for the refusal and not the pixels.
        cached.write(PictureBombs::progressiveJpeg(QSize(64, 64), RasterPicture::MaxJpegScans + 1));
        cached.close();
        Load load;
        load.start(url);
        QVERIFY(load.wait());
        QVERIFY(load.image.isNull());
        QVERIFY(!cached.exists());
    }

    // No picture holds a decoding thread past the time limit: its reader meets the end of its
    // bytes there, and the picture is refused.
    void aDecodeEndsAtItsTimeLimit()
    {
        // Exactly the allowed number of scans on a large picture: slow to decode, yet still
        // accepted when there is time enough.
        const QByteArray slow = PictureBombs::progressiveJpeg(QSize(2048, 2048), RasterPicture::MaxJpegScans);
        QElapsedTimer clock;
        clock.start();
        // The full decode has to succeed first. Its duration is the yardstick, so the test fits
        // slow and fast machines: if it takes 400 ms, the limit becomes 100 ms and the second
        // decode has to end within 200 ms.
        QVERIFY(!RasterPicture::decode(slow, RemoteImageLoader::DefaultMaxPixels, QSize(64, 64)).isNull());
        const qint64 whole = clock.elapsed();
        RasterPicture::setDecodeTimeLimitForTesting(int(whole / 4));
        clock.restart();
        const QImage cut = RasterPicture::decode(slow, RemoteImageLoader::DefaultMaxPixels, QSize(64, 64));
        const qint64 cutAfter = clock.elapsed();
        // Set back before the checks, since a failing one returns at once and would leave the
        // short limit to later tests.
        RasterPicture::setDecodeTimeLimitForTesting(RasterPicture::DecodeTimeLimitMs);
        QVERIFY(cut.isNull());
        QVERIFY(cutAfter < whole / 2);
    }

    // At quit the loader takes no more work, drops what has not started and waits for what
    // runs: nothing it does goes on once the application's quit has passed.
    void quitEndsTheDecodes()
    {
        FakeService service;
        const QByteArray huge = PictureBombs::jpeg(QSize(4096, 4096));
        QList<Load *> loads;
        for (int i = 0; i < 4; ++i) {
            const QString path = QStringLiteral("/huge%1.jpg").arg(i);
            service.route(path, 200, huge, "image/jpeg");
            loads << new Load;
            loads.last()->start(QUrl(service.url(path)));
        }
        const QDir folder(RemoteImageLoader::shared().diskFolder());
        // Files in the disk folder serve as the sign of progress, as they can be counted without
        // asking the loader.
        const auto copies = [&folder] { return folder.entryList(QDir::Files).size(); };
        QVERIFY(service.waitForRequests(4));
        // The quit has to come while the loader is at work: all four requests have arrived and at
        // least one picture has reached the disk.
        QVERIFY(TestSupport::waitFor([&] { return copies() > 0; }, 20000));
        // The application's quit, as its event loop ends.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        // A quit called before exec() has no effect, so it is queued above and carried out as soon
        // as this loop runs.
        qApp->exec();
        // Counted straight after the loop ends. Whatever was running must have finished by then,
        // so a later rise means that work went on.
        const auto atQuit = copies();
        // The address is a valid one, so silence here comes from the quit and not from a failed
        // load.
        Load late;
        late.start(QUrl(service.url("/huge0.jpg")));
        // Waits for something that must not happen, so a passing run spends the full three seconds
        // here.
        const bool grew = TestSupport::waitFor([&] { return copies() > atQuit; }, 3000);
        TestSupport::drainEvents();
        qDeleteAll(loads);
        QVERIFY2(!grew, "a decode went on after the quit");
        QCOMPARE(late.calls, 0);
        // Still the first four: the late load did not reach the server.
        QCOMPARE(service.requestCount(), 4);
    }

private:
    // A member, because the data function and the test itself must both build the same path to
    // owned.png.
    QTemporaryDir m_owned;
};

H5HOST_TEST(RemoteImageLoaderTest)
#include "tst_remoteimageloader.moc"
