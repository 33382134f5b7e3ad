/*
 * Runs ImageView and the process-wide RemoteImageLoader against a fake HTTP service that answers
 * with small coloured pictures, a 404 or a stalled reply. Before each test the loader's disk
 * folder, its state and the recorded requests are cleared, so a request count inside a test starts
 * from zero. The tests then set addresses on views, let the event loop deliver results, and check
 * what the view shows together with what the loader still has pending or decoded.
 */
#include "FakeService.h"
#include "ImageView.h"
#include "RemoteImageLoader.h"
#include "Resources.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

class RemoteImageViewTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir(m_art.path()).mkpath("TJSDK.bundle");
        QFile placeholder(m_art.path() + "/TJSDK.bundle/tj_noPic.svg");
        QVERIFY(placeholder.open(QIODevice::WriteOnly));
        placeholder.write("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' height='4'/></svg>");
        placeholder.close();
        Resources::setRootForTesting(m_art.path());
        // Must run before each test: a picture left on disk by an earlier one could be shown
        // without a request and upset the request counts.
        QDir(RemoteImageLoader::shared().diskFolder()).removeRecursively();
        RemoteImageLoader::resetForTesting();
        m_service.clearRequests();
        m_service.route("/red.png", 200, TestSupport::pngBytes(QSize(4, 4), Qt::red), "image/png");
        m_service.route("/blue.png", 200, TestSupport::pngBytes(QSize(4, 4), Qt::blue), "image/png");
        m_service.route("/missing.png", 404, "");
        m_service.route("/stalled.png", FakeReply::stalled());
    }
    void cleanup() { Resources::setRootForTesting(QString()); }

    void showsThePlaceholderUntilThePictureArrives()
    {
        const QUrl red(m_service.url("/red.png"));
        ImageView view;
        view.setImageWithURL(red, "TJSDK.bundle/tj_noPic");
        QCOMPARE(view.imageName(), QString("TJSDK.bundle/tj_noPic"));
        // Holds because the event loop has not run since the address was set, so no reply can have
        // been delivered; the QTRY_VERIFY below is what lets it arrive.
        QVERIFY(!view.isShowingRemoteImage());
        QTRY_VERIFY(view.isShowingRemoteImage());
        QCOMPARE(view.imageName(), red.toString());
        QCOMPARE(view.imageURL(), red);

        // From the memory cache at once, without a request.
        ImageView second;
        second.setImageWithURL(red, "TJSDK.bundle/tj_noPic");
        // A plain check with no turn of the event loop before it, so the picture has to be set
        // within the call itself.
        QVERIFY(second.isShowingRemoteImage());
        QCOMPARE(m_service.requestCount(), 1);

        // A failed load leaves the placeholder.
        second.setImageWithURL(QUrl(m_service.url("/missing.png")), "TJSDK.bundle/tj_noPic");
        QVERIFY(m_service.waitForRequests(2));
        // The service having seen the request does not mean the view has handled the failure.
        // Waiting for the loader to go idle and then draining queued events keeps the checks below
        // from passing too early.
        TestSupport::waitFor([] { return RemoteImageLoader::shared().pendingCount() == 0; });
        TestSupport::drainEvents();
        QCOMPARE(second.imageName(), QString("TJSDK.bundle/tj_noPic"));
        QVERIFY(!second.isShowingRemoteImage());
    }

    void aReusedViewNeverShowsAnEarlierPicture()
    {
        const QUrl red(m_service.url("/red.png"));
        const QUrl blue(m_service.url("/blue.png"));
        QStringList shown;
        ImageView view;
        // Keeps every name the view takes, so a wrong picture shown only briefly is caught too.
        // The list is declared before the view and so outlives it.
        connect(&view, &ImageView::imageChanged, &view, [&] { shown << view.imageName(); });

        // The earlier address still loading: its request stops and the later picture shows.
        view.setImageWithURL(QUrl(m_service.url("/stalled.png")));
        // Makes sure the first load is really under way before the next address replaces it.
        QVERIFY(m_service.waitForRequests(1));
        view.setImageWithURL(blue);
        QTRY_VERIFY(view.isShowingRemoteImage());
        QCOMPARE(view.imageName(), blue.toString());

        // Both pictures on disk only: the two reads race, the later address wins.
        ImageView warm;
        warm.setImageWithURL(red);
        QTRY_VERIFY(warm.isShowingRemoteImage());
        // Blue was saved by the first part and red by the other view; dropping the memory cache
        // leaves only the disk copies to answer.
        RemoteImageLoader::shared().clearMemory();
        shown.clear();
        view.setImageWithURL(red);
        view.setImageWithURL(blue);
        QTRY_VERIFY(view.isShowingRemoteImage());
        // Lets both reads finish, so a late red result would have reached the view before the
        // checks.
        TestSupport::waitFor([] { return RemoteImageLoader::shared().pendingCount() == 0; });
        TestSupport::drainEvents();
        QCOMPARE(view.imageName(), blue.toString());
        QVERIFY2(!shown.contains(red.toString()), qPrintable(shown.join(", ")));
        // Blue was asked for twice but requested once: the second time it came from disk.
        QCOMPARE(m_service.requestsTo("/blue.png").size(), 1);

        // Cancelled for reuse and then given a name, it keeps the name.
        view.setImageWithURL(QUrl(m_service.url("/red.png?v=2")));
        // Setting a name has to cancel the load at once, as the pending count is read before any
        // event runs. Draining afterwards gives a late result its chance to overwrite the name.
        view.setImageName("TJSDK.bundle/tj_noPic");
        QCOMPARE(RemoteImageLoader::shared().pendingCount(), 0);
        TestSupport::drainEvents();
        QCOMPARE(view.imageName(), QString("TJSDK.bundle/tj_noPic"));
    }

    void aViewClosedWhileLoadingStopsItsLoad()
    {
        auto *view = new ImageView;
        view->setImageWithURL(QUrl(m_service.url("/stalled.png")));
        QVERIFY(m_service.waitForRequests(1));
        // Shows that the load was pending, so the zero after the delete is the destructor's doing.
        QCOMPARE(RemoteImageLoader::shared().pendingCount(), 1);
        delete view;
        QCOMPARE(RemoteImageLoader::shared().pendingCount(), 0);
    }

    // A pane whose tiles all point at one small file of a 4096 x 4096 picture: one request, and
    // the picture decoded once, at the tiles' size, shared by all of them.
    void tilesOfOneHugePictureShareItAtTheirSize()
    {
        static const QByteArray huge = TestSupport::pngBytes(QSize(4096, 4096), Qt::green);
        m_service.route("/huge.png", 200, huge, "image/png");
        const QUrl address(m_service.url("/huge.png"));
        QWidget pane;
        pane.resize(667, 375);
        pane.show();
        QList<ImageView *> tiles;
        for (int i = 0; i < 24; ++i) {
            auto *tile = new ImageView(&pane);
            // Eight tiles to a row, 80 apart: tile 9 lands at (80, 80) and tile 23 at (560, 160),
            // all inside the pane.
            tile->setGeometry((i % 8) * 80, (i / 8) * 80, 60, 60);
            tile->setContentMode(ImageView::ContentMode::ScaleAspectFit);
            tile->setImageWithURL(address, "TJSDK.bundle/tj_noPic");
            tiles << tile;
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(tiles.cbegin(), tiles.cend(), [](ImageView *tile) { return tile->isShowingRemoteImage(); }), 60000);
        QCOMPARE(m_service.requestsTo("/huge.png").size(), 1);
        // The tiles are all the same size, so the first one's bound stands for the rest and finds
        // their shared cache entry.
        const QSize bound = tiles[0]->decodeBound();
        QVERIFY(bound.width() < 4096);
        const QImage decoded = RemoteImageLoader::shared().cachedImage(address, bound);
        QVERIFY(decoded.width() <= bound.width() && decoded.height() <= bound.height());
        // The total equals this one picture, so the loader counts neither a second copy nor a
        // full-size decode, which would take 64 MiB at 4 bytes a pixel.
        QCOMPARE(RemoteImageLoader::shared().decodedBytes(), decoded.sizeInBytes());
        for (ImageView *tile : std::as_const(tiles)) {
            // Its size in points is the picture's own, so the content modes place it as before.
            QCOMPARE(tile->image().size(), QSizeF(4096, 4096));
            // A square picture fitted into a square tile leaves no margins, so it covers the whole
            // tile.
            QCOMPARE(tile->imageRect(), QRectF(tile->rect()));
        }
    }

    // Large pictures shown together stay within the cap of decoded memory: once the views show
    // that much, a further picture keeps its placeholder.
    void decodedPicturesStayWithinTheirCap()
    {
        static const QByteArray huge = TestSupport::pngBytes(QSize(4096, 4096), Qt::green);
        QWidget pane;
        std::vector<std::unique_ptr<ImageView>> views;
        constexpr int count = 6; // 16 MiB each at 2048 x 2048
        for (int i = 0; i < count; ++i) {
            // The bytes are the same but each address differs, so the loader has six pictures to
            // hold instead of one to share.
            m_service.route(QString("/huge%1.png").arg(i), 200, huge, "image/png");
            // The pane is the parent but the vector owns the views. Declared after the pane, the
            // vector is destroyed first, and each view leaves its parent before the pane could
            // delete it.
            auto &view = views.emplace_back(std::make_unique<ImageView>(&pane));
            view->resize(2048, 2048);
            view->setImageWithURL(QUrl(m_service.url(QString("/huge%1.png").arg(i))), "TJSDK.bundle/tj_noPic");
        }
        QVERIFY(TestSupport::waitFor([] { return RemoteImageLoader::shared().pendingCount() == 0; }, 60000));
        TestSupport::drainEvents();
        const auto shown = std::count_if(views.cbegin(), views.cend(), [](const auto &view) { return view->isShowingRemoteImage(); });
        // Whole division gives how many 16 MiB pictures fit; a cap of 40 MiB, say, would give 2 of
        // the 6.
        QCOMPARE(int(shown), int(RemoteImageLoader::MaxDecodedBytes / (2048 * 2048 * 4)));
        QVERIFY(RemoteImageLoader::shared().decodedBytes() <= RemoteImageLoader::MaxDecodedBytes);

        // Views that close let their pictures go: one kept its placeholder, and now shows.
        const auto isShown = [](const auto &view) { return view->isShowingRemoteImage(); };
        // Leaves a null pointer in the vector, which is why the search below tests the pointer
        // before asking the view.
        std::find_if(views.begin(), views.end(), isShown)->reset();
        const auto waiting = std::find_if(views.begin(), views.end(), [](const auto &view) { return view && !view->isShowingRemoteImage(); });
        QVERIFY(waiting != views.end());
        (*waiting)->setImageWithURL((*waiting)->imageURL(), "TJSDK.bundle/tj_noPic");
        // The view kept its address while showing the placeholder, so setting that address again
        // is enough to retry the load.
        QTRY_VERIFY_WITH_TIMEOUT((*waiting)->isShowingRemoteImage(), 60000);
        QVERIFY(RemoteImageLoader::shared().decodedBytes() <= RemoteImageLoader::MaxDecodedBytes);
    }

private:
    QTemporaryDir m_art;
    FakeService m_service;
};

H5HOST_TEST(RemoteImageViewTest)
#include "tst_remoteimageview.moc"
