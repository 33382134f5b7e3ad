#include "DesktopStage.h"

#include "LogCapture.h"
#include "NVJHInitNoticeView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "WebView.h"

#include <QTest>
#include <QWidget>
#include <algorithm>

namespace {

// The game drawn with the start-up notice over it, as the screen shows it, and a page's 2D
// canvas drawing.
void checkDrawnBySoftware(DesktopStage &stage, const QString &step)
{
    QWidget *top = stage.top();
    QVERIFY(TestSupport::waitFor([top] {
        const auto notices = top->findChildren<NVJHInitNoticeView *>();
        return !notices.isEmpty() && notices.first()->isVisible();
    }, 20000));
    const QPoint beside = stage.onScreen(top, QPoint(20, top->height() - 20));
    QVERIFY(TestSupport::waitFor([&] { return stage.x().pixel(beside).blue() > 12; }, 60000));
    QVERIFY(stage.showsWhatItHolds(step));
    QVERIFY(stage.pageDimmedAt(beside));
    QCOMPARE(stage.eval(QStringLiteral(
                 "(() => { const c = document.createElement('canvas').getContext('2d');"
                 " c.fillStyle = '#00ff00'; c.fillRect(0, 0, 2, 2);"
                 " return Array.from(c.getImageData(1, 1, 1, 1).data).join(','); })()")).toString(),
             QStringLiteral("0,255,0,255"));
}

} // namespace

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
        checkDrawnBySoftware(stage, "nogl-notice");
    }
};

// The X server's own OpenGL is a software rasterizer: composing the window through it would
// cost more than drawing it in software, so the software renderer draws, and says why.
class SoftwareOpenGLDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void aSoftwareRasterizerIsPassedOverForTheSoftwareRenderer()
    {
        if (qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION") || qEnvironmentVariableIsSet("QT_WIDGETS_RHI"))
            QSKIP("runs on a display with its own OpenGL, left to choose the road");
        DesktopStage stage;
        QVERIFY(stage.ready());
        QVERIFY(!WebView::prepareGraphics());
        const auto &lines = stage.log().lines();
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const LogCapture::Line &line) {
            return line.message.contains(QLatin1String("software rasterizer"))
                   && (line.message.contains(QLatin1String("llvmpipe")) || line.message.contains(QLatin1String("softpipe"))
                       || line.message.contains(QLatin1String("Software Rasterizer")));
        }));
        checkDrawnBySoftware(stage, "swgl-notice");
    }
};

H5HOST_TEST(StartWithoutOpenGLDesktopTest)
H5HOST_TEST(SoftwareOpenGLDesktopTest)
#include "tst_desktopnogl.moc"
