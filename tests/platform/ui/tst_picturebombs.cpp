#include "AnimatedImageView.h"
#include "FakeService.h"
#include "PictureBombs.h"
#include "RemoteImageLoader.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// The most memory the process has held since the last reset, in bytes.
qint64 peakResident()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    const auto match = QRegularExpression(R"(VmHWM:\s+(\d+) kB)").match(QString::fromLatin1(status.readAll()));
    return match.captured(1).toLongLong() * 1024;
}

void resetPeakResident()
{
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace

// Pictures a hostile server sends to take the memory or the decoding threads: each goes through
// the loader into two tiles, as a pane of gift tiles shows it, beside a small picture that must
// still show at once.
class PictureBombsTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(RemoteImageLoader::shared().diskFolder()).removeRecursively();
        RemoteImageLoader::resetForTesting();
    }
    void cleanup() { RemoteImageLoader::resetForTesting(); }

    void bombsStayWithinTheirBudgetAndLetOthersShow_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("tileSide");
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("maxFrames"); // 0: a still picture
        // 3.6 KB: its reader says 1 by 1, and gives 120 frames of 4 MiB.
        QTest::newRow("gif screen far larger than its frames") << PictureBombs::gifScreen(QSize(1024, 1024), 120) << 60
                                                               << RemoteImageLoader::MaxDecodedBytes << true << 16;
        // Shown large, 80 frames of 1 MiB: an animation's share is a quarter of the budget; past
        // it, it shows still and leaves the rest to the other pictures.
        QTest::newRow("many-frame gif past its share of the budget") << PictureBombs::gifScreen(QSize(512, 512), 80) << 512
                                                                << RemoteImageLoader::MaxDecodedBytes << true << 0;
        QTest::newRow("progressive jpeg of many scans") << PictureBombs::progressiveJpeg(QSize(2100, 2100), 4000) << 60
                                                        << RemoteImageLoader::MaxDecodedBytes << false << 0;
        QTest::newRow("huge valid jpeg") << PictureBombs::jpeg(QSize(4096, 4096)) << 60 << RemoteImageLoader::MaxDecodedBytes
                                         << true << 0;
    }
    void bombsStayWithinTheirBudgetAndLetOthersShow()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, tileSide);
        QFETCH(qint64, budget);
        QFETCH(bool, shown);
        QFETCH(int, maxFrames);
        FakeService service;
        // Any address holding "gif" is shown by an animated view: all of them here.
        service.route("/bomb1.gif", 200, body, "image/gif");
        service.route("/bomb2.gif", 200, body, "image/gif");
        // The small picture is read from its disk copy (its server has it no more).
        service.route("/small.png", 404, QByteArray(), "image/png");
        const QUrl smallUrl(service.url("/small.png"));
        QVERIFY(QDir().mkpath(RemoteImageLoader::shared().diskFolder()));
        QFile copy(RemoteImageLoader::shared().cachedFilePath(smallUrl));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(TestSupport::pngBytes(QSize(16, 16), Qt::green));
        copy.close();
        RemoteImageLoader::shared().setMaxDecodedBytes(budget);
        resetPeakResident();
        const qint64 residentBefore = peakResident();

        QWidget pane;
        // Two tiles of a still picture take both decoding threads, if anything does.
        std::vector<std::unique_ptr<AnimatedImageView>> tiles;
        for (int i = 0; i < (maxFrames > 0 ? 1 : 2); ++i) {
            auto &tile = tiles.emplace_back(std::make_unique<AnimatedImageView>(&pane));
            tile->resize(tileSide, tileSide);
            tile->setImageWithURL(QUrl(service.url(QStringLiteral("/bomb%1.gif").arg(i + 1))));
        }
        QVERIFY(service.waitForRequests(int(tiles.size())));
        TestSupport::drainEvents();
        ImageView small(&pane);
        small.resize(20, 20);
        QElapsedTimer clock;
        clock.start();
        small.setImageWithURL(smallUrl);
        QVERIFY(TestSupport::waitFor([&small] { return small.isShowingRemoteImage(); }, 30000));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("the small picture waited %1 ms").arg(clock.elapsed())));

        QVERIFY(TestSupport::waitFor([] { return RemoteImageLoader::shared().pendingCount() == 0; }, 60000));
        TestSupport::drainEvents();
        QVERIFY(TestSupport::waitFor(
            [&tiles] { return std::none_of(tiles.begin(), tiles.end(), [](const auto &tile) { return tile->isDecodingFrames(); }); },
            60000));
        if (maxFrames > 0)
            QVERIFY(TestSupport::waitFor([&tiles] { return tiles[0]->frameCount() > 1; }, 60000));
        TestSupport::drainEvents();
        for (const auto &tile : tiles) {
            QCOMPARE(tile->isShowingRemoteImage(), shown);
            QVERIFY2(tile->frameCount() <= maxFrames, qPrintable(QString::number(tile->frameCount())));
        }
        QVERIFY2(RemoteImageLoader::shared().peakDecodedBytes() <= budget,
                 qPrintable(QString::number(RemoteImageLoader::shared().peakDecodedBytes())));
        // What the process held besides, the frames a reader gives before they are scaled included.
        const qint64 grown = peakResident() - residentBefore;
        QVERIFY2(grown < budget + 64 * 1024 * 1024, qPrintable(QString("the process grew by %1 MiB").arg(grown >> 20)));
    }
};

H5HOST_TEST(PictureBombsTest)
#include "tst_picturebombs.moc"
