#include "DesktopStage.h"

#include "NVJHInitNoticeView.h"
#include "Screen.h"
#include "TJSession.h"
#include "TamHelperBtn.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "WebView.h"

#include <QTest>
#include <QWidget>

namespace {

int difference(const QColor &a, const QColor &b)
{
    return qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}

} // namespace

// A start on a screen smaller than the window's design size (CTest runs this class on a
// 1280x720 X screen): the window opens inside the screen, the whole page shows, and the
// floating button docks where the player sees it, also after the window is made smaller.
class SmallScreenDesktopTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<DesktopStage> stage;

    // Whether a window manager frames the window here.
    virtual bool framed() const { return false; }

    QRect screen() const { return QRect(QPoint(0, 0), stage->x().size()); }
    QRect onScreen(QWidget *widget) const { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }
    // The window manager's title bar and borders around the window, as the X server has them.
    QMargins frameMargins() const
    {
        const QRect window = stage->x().windowOnScreen(stage->top()->winId());
        const QRect frame = stage->x().frameOnScreen(stage->top()->winId());
        return QMargins(window.left() - frame.left(), window.top() - frame.top(), frame.right() - window.right(),
                        frame.bottom() - window.bottom());
    }

    // Some pixel of the button's part inside the window shows the button over the page. The
    // screen and the page are read once each: a pixel at a time, one look took seconds sanitized.
    bool buttonShows(TamHelperBtn *button) const
    {
        const QRect shown = onScreen(button) & onScreen(stage->top()) & screen();
        if (shown.isEmpty())
            return false;
        const QImage onX = stage->x().grab(shown);
        WebView *page = stage->page();
        const QImage own = page->grab(QRect(page->mapFromGlobal(shown.topLeft()), shown.size())).toImage();
        if (onX.size() != shown.size() || own.isNull())
            return false;
        for (int y = 2; y < shown.height() - 1; y += 4) {
            for (int x = 2; x < shown.width() - 1; x += 4) {
                if (x < own.width() && y < own.height() && difference(onX.pixel(x, y), own.pixel(x, y)) > 40)
                    return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        stage = std::make_unique<DesktopStage>();
        QVERIFY2(stage->x().isOpen(), "no X display");
        if (stage->x().size() != QSize(1280, 720))
            QSKIP("runs on a 1280x720 X screen");
        QVERIFY(stage->ready());
    }

    void cleanupTestCase() { stage.reset(); }

    void theWindowAndTheWholePageAreOnTheScreen()
    {
        QWidget *top = stage->top();
        XScreen &x = stage->x();
        // The whole window on the screen, its frame included, once the window manager framed it.
        QVERIFY(TestSupport::waitFor([&] { return (x.frameOnScreen(top->winId()) != x.windowOnScreen(top->winId())) == framed(); }, 10000));
        QVERIFY(stage->waitUntil([&] { return screen().contains(x.frameOnScreen(top->winId())); }, 10000));
        stage->shot(QStringLiteral("small-screen-frame"));
        const QRect window = x.windowOnScreen(top->winId());
        QCOMPARE(window.size(), Screen::openingSize(screen() - frameMargins()));
        QCOMPARE(onScreen(top), window);
        QVERIFY(TestSupport::waitFor([&] { return stage->page()->size() == top->size(); }, 10000));
        // The page's far column and its last row.
        for (const char *id : {"clear", "onOpenSuperDiscount", "pay"}) {
            const QRect element = stage->elementOnScreen(QLatin1String(id));
            QVERIFY2(!element.isEmpty() && screen().contains(element), id);
        }
        const QPoint corner = stage->onScreen(top, QPoint(top->width() - 3, top->height() - 3));
        QVERIFY(TestSupport::waitFor([&] { return stage->x().pixel(corner).blue() > 12; }, 60000));
        QVERIFY(stage->showsWhatItHolds("small-screen"));

        if (auto *notice = top->findChild<NVJHInitNoticeView *>(); notice && notice->isVisible()) {
            stage->clickWidget(notice->closeBtn());
            QVERIFY(TestSupport::waitFor([&] { return !top->findChild<NVJHInitNoticeView *>(); }, 10000));
        }
    }

    void theFloatingButtonDocksInTheWindowAtEverySize()
    {
        QWidget *top = stage->top();
        TJSession::begin(); // the button shows for a signed-in player
        TamHelperBtn::show();
        TamHelperBtn *button = TamHelperBtn::shared();
        // As the window opened, then made smaller, then taller than wide (as tall as its frame lets it).
        const QMargins frame = frameMargins();
        for (const QSize size : {top->size(), QSize(960, 600), QSize(600, 720 - frame.top() - frame.bottom())}) {
            if (top->size() != size) {
                stage->x().resizeWindow(top->winId(), size);
                QVERIFY(TestSupport::waitFor([&] { return top->size() == size; }, 10000));
            }
            const QString step = QStringLiteral("button-%1x%2").arg(size.width()).arg(size.height());
            QVERIFY(stage->settle());
            // Docked on the window's right edge, half of it inside the window, on the screen.
            const QRect shown = onScreen(button) & onScreen(top) & screen();
            QVERIFY2(shown.width() >= button->width() / 2 - 1 && shown.height() == button->height(), qPrintable(step));
            QVERIFY2(stage->waitUntil([&] { return buttonShows(button); }, 10000), qPrintable(step));
            QVERIFY2(stage->showsWhatItHolds(step), qPrintable(step));
        }
    }
};

// The same start under a window manager (CTest runs this class with twm): the title bar and the
// borders it adds fit on the screen too.
class FramedSmallScreenDesktopTest : public SmallScreenDesktopTest
{
    Q_OBJECT

protected:
    bool framed() const override { return true; }
};

H5HOST_TEST(SmallScreenDesktopTest)
H5HOST_TEST(FramedSmallScreenDesktopTest)
#include "tst_desktopsmallscreen.moc"
