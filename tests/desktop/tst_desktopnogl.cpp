#include "DesktopStage.h"

#include "NVJHInitNoticeView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "WebView.h"

#include <QTest>
#include <QWidget>

// A display without OpenGL (CTest runs this class with QT_XCB_GL_INTEGRATION=none): the pages
// are drawn by the software renderer, with the start-up notice over the game, and nothing
// crashes.
class StartWithoutOpenGLDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void theGameAndTheNoticeAreDrawnWithoutOpenGL()
    {
        if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") != QLatin1String("none"))
            QSKIP("runs on a display without OpenGL only");
        DesktopStage stage;
        QVERIFY(stage.ready());
        QVERIFY(!WebView::prepareGraphics());

        QWidget *top = stage.top();
        QVERIFY(TestSupport::waitFor([top] {
            const auto notices = top->findChildren<NVJHInitNoticeView *>();
            return !notices.isEmpty() && notices.first()->isVisible();
        }, 20000));
        const QPoint beside = stage.onScreen(top, QPoint(20, top->height() - 20));
        QVERIFY(TestSupport::waitFor([&] { return stage.x().pixel(beside).blue() > 12; }, 60000));
        QVERIFY(stage.showsWhatItHolds("nogl-notice"));
        QVERIFY(stage.pageDimmedAt(beside));
    }
};

H5HOST_TEST(StartWithoutOpenGLDesktopTest)
#include "tst_desktopnogl.moc"
