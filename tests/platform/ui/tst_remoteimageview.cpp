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
        QVERIFY(!view.isShowingRemoteImage());
        QTRY_VERIFY(view.isShowingRemoteImage());
        QCOMPARE(view.imageName(), red.toString());
        QCOMPARE(view.imageURL(), red);

        // From the memory cache at once, without a request.
        ImageView second;
        second.setImageWithURL(red, "TJSDK.bundle/tj_noPic");
        QVERIFY(second.isShowingRemoteImage());
        QCOMPARE(m_service.requestCount(), 1);

        // A failed load leaves the placeholder.
        second.setImageWithURL(QUrl(m_service.url("/missing.png")), "TJSDK.bundle/tj_noPic");
        QVERIFY(m_service.waitForRequests(2));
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
        connect(&view, &ImageView::imageChanged, &view, [&] { shown << view.imageName(); });

        // The earlier address still loading: its request stops and the later picture shows.
        view.setImageWithURL(QUrl(m_service.url("/stalled.png")));
        QVERIFY(m_service.waitForRequests(1));
        view.setImageWithURL(blue);
        QTRY_VERIFY(view.isShowingRemoteImage());
        QCOMPARE(view.imageName(), blue.toString());

        // Both pictures on disk only: the two reads race, the later address wins.
        ImageView warm;
        warm.setImageWithURL(red);
        QTRY_VERIFY(warm.isShowingRemoteImage());
        RemoteImageLoader::shared().clearMemory();
        shown.clear();
        view.setImageWithURL(red);
        view.setImageWithURL(blue);
        QTRY_VERIFY(view.isShowingRemoteImage());
        TestSupport::waitFor([] { return RemoteImageLoader::shared().pendingCount() == 0; });
        TestSupport::drainEvents();
        QCOMPARE(view.imageName(), blue.toString());
        QVERIFY2(!shown.contains(red.toString()), qPrintable(shown.join(", ")));
        QCOMPARE(m_service.requestsTo("/blue.png").size(), 1);

        // Cancelled for reuse and then given a name, it keeps the name.
        view.setImageWithURL(QUrl(m_service.url("/red.png?v=2")));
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
        QCOMPARE(RemoteImageLoader::shared().pendingCount(), 1);
        delete view;
        QCOMPARE(RemoteImageLoader::shared().pendingCount(), 0);
    }

private:
    QTemporaryDir m_art;
    FakeService m_service;
};

H5HOST_TEST(RemoteImageViewTest)
#include "tst_remoteimageview.moc"
