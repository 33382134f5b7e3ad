/*
 * Runs the real application inside the test process on an X display and drives it with clicks at
 * screen positions. Positions come from the widgets or from scripts run in the game page, and they
 * are read after animations have ended. The checks compare what the application draws for itself
 * with the pixels the X server shows, which brings out areas that are stacked wrongly or covered.
 * The free functions at the end build on this to open the user centre and to go through a whole
 * sign-in.
 */
#include "DesktopStage.h"

#include "AppDelegate.h"
#include "Animator.h"
#include "Button.h"
#include "HostViewController.h"
#include "NVJHInitNoticeView.h"
#include "LogCapture.h"
#include "Sandbox.h"
#include "SandboxFixture.h"
#include "Screen.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJLoginVC.h"
#include "TJSubView.h"
#include "TJSuTabBarVC.h"
#include "TJSuUserVC.h"
#include "TableView.h"
#include "TamHelperBtn.h"
#include "TestSupport.h"
#include "WebView.h"
#include "Window.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QJsonObject>
#include <QWidget>
#include <memory>
#include <optional>

namespace {

// The largest gap in any one channel, 0 to 255: (10,20,30) against (12,50,30) gives 30. Alpha
// plays no part.
int difference(QRgb a, QRgb b)
{
    return qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
}

int brightness(const QColor &c)
{
    return c.red() + c.green() + c.blue();
}

} // namespace

DesktopStage::DesktopStage(const QString &pageUrl)
    : m_log(std::make_unique<LogCapture>())
{
    // Without an X display neither the sandbox nor the application is started.
    if (!m_x.isOpen())
        return;
    QString error;
    m_sandbox = std::make_unique<Sandbox>(sandboxDataWithoutLuckyGift());
    if (!m_sandbox->start({}, &error))
        qFatal("sandbox: %s", qPrintable(error));
    // These must be in place before the application is launched below, so that its start-up
    // already goes to the sandbox and the given page.
    Settings::setOverride("services", "aggregation_base", m_sandbox->aggregationBase());
    Settings::setOverride("services", "props_base", m_sandbox->propsBase());
    Settings::setOverride("services", "channel_base", m_sandbox->channelBase());
    Settings::setOverride("game", "page_url", pageUrl);

    // As main() starts it, on the real clock.
    WebView::prepareGraphics();
    Screen::main().fitAvailableArea();
    m_app = new AppDelegate;
    m_app->applicationDidFinishLaunchingWithOptions({});
    top()->move(0, 0);
    // The page can be asked about its function once the game's controller exists, so the waits run
    // in this order, up to 20 seconds each. If the first times out, the second is skipped.
    m_ready = TestSupport::waitFor([this] { return m_app->gameViewController() != nullptr; }, 20000)
              && TestSupport::waitFor([this] { return eval("typeof CallbackFromIOS").toString() == "function"; }, 20000);
}

DesktopStage::~DesktopStage()
{
    // The application goes first, while the sandbox it talks to still stands, and the process-wide
    // state is reset once nothing of it is left to use that state.
    delete m_app;
    TestSupport::resetProcessState();
}

QWidget *DesktopStage::top() const
{
    return Screen::main().widget();
}

WebView *DesktopStage::page() const
{
    return m_app->gameViewController() ? m_app->gameViewController()->wkWebView() : nullptr;
}

// Turns the asynchronous call into a blocking one while events go on being handled. The optional
// tells a script that answered with an invalid value from one that has not answered; no page, or
// no answer in 10 seconds, gives an invalid QVariant.
QVariant DesktopStage::eval(const QString &script) const
{
    WebView *view = page();
    if (!view)
        return {};
    // Shared with the callback, which may come after this has given up waiting.
    auto result = std::make_shared<std::optional<QVariant>>();
    view->evaluateJavaScript(script, [result](const QVariant &r) { *result = r; });
    TestSupport::waitFor([&] { return result->has_value(); }, 10000);
    return result->value_or(QVariant());
}

QRect DesktopStage::elementOnScreen(const QString &id) const
{
    const QVariantMap r = eval(QStringLiteral("(function(){var r=document.getElementById('%1').getBoundingClientRect();"
                                              "return {x:r.left,y:r.top,w:r.width,h:r.height};})()")
                                   .arg(id))
                              .toMap();
    const QRect inPage(qRound(r.value("x").toDouble()), qRound(r.value("y").toDouble()), qRound(r.value("w").toDouble()),
                       qRound(r.value("h").toDouble()));
    // The page's rectangle is relative to its visible area: an element at 10.4, 20.6 in a view
    // standing at 100, 50 on screen is placed at 110, 71.
    return inPage.translated(page()->mapToGlobal(QPoint(0, 0)));
}

void DesktopStage::clickElement(const QString &id)
{
    settle();
    // The page lays itself out again after the window is resized, some time after the view has
    // its new size: where the element stands is read once the page has taken that size.
    const QSize size = page()->size();
    // The result is not looked at: after 10 seconds the click goes ahead with the position the
    // page then reports.
    TestSupport::waitFor(
        [&] {
            return eval(QStringLiteral("window.innerWidth + 'x' + window.innerHeight")).toString()
                   == QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        },
        10000);
    m_x.click(elementOnScreen(id).center());
}

QPoint DesktopStage::onScreen(QWidget *widget, QPoint inWidget) const
{
    // (-1, -1) stands for the middle of the widget.
    if (inWidget == QPoint(-1, -1))
        inWidget = widget->rect().center();
    return widget->mapToGlobal(inWidget);
}

void DesktopStage::clickWidget(QWidget *widget, QPoint inWidget)
{
    settle();
    m_x.click(onScreen(widget, inWidget));
}

bool DesktopStage::settle()
{
    // A player taps what stands still: let the animations under way end first.
    return TestSupport::waitFor([] { return Animator::shared().runningCount() == 0; }, 10000);
}

void DesktopStage::shot(const QString &name) const
{
    const QString shots = qEnvironmentVariable("H5HOST_DESKTOP_SHOTS");
    if (!shots.isEmpty())
        m_x.grab().save(QDir(shots).absoluteFilePath(name + QStringLiteral(".png")));
}

// Gives the share of differing pixels, from 0 to 1. The pictures are handed out before the sizes
// are compared, so a caller gets them even when the answer is 1.0 for unequal sizes or an empty
// grab. A pixel counts once a channel is off by more than 40, which lets small differences in
// rendering pass.
double DesktopStage::mismatch(QImage *screenOut, QImage *heldOut) const
{
    QWidget *window = top();
    const QImage held = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage screen = m_x.grab(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
    if (screenOut)
        *screenOut = screen;
    if (heldOut)
        *heldOut = held;
    if (screen.size() != held.size() || held.isNull())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < held.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(held.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = 0; x < held.width(); ++x) {
            if (difference(a[x], b[x]) > 40)
                ++differing;
        }
    }
    return double(differing) / double(held.width() * held.height());
}

bool DesktopStage::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    // Reading the application's own rendering makes the web views draw their frames again, and
    // asked for at every event it holds up the page's next frame: look ten times a second.
    QTimer tick;
    tick.start(100);
    // Not valid until first started, so the first look is made at once. After that, an event that
    // comes within 100 ms of the last look gets false without done() being called.
    QElapsedTimer since;
    return TestSupport::waitFor([&] {
        if (since.isValid() && since.elapsed() < 100)
            return false;
        since.start();
        return done();
    }, timeoutMs);
}

bool DesktopStage::showsWhatItHolds(const QString &step, int timeoutMs)
{
    // A caret or a page still settling may differ for a moment; a stacking fault differs in
    // whole areas and for good.
    settle();
    // In a window of 800 by 600, fewer than 4800 of the 480000 pixels may differ.
    if (waitUntil([this] { return mismatch() < 0.01; }, timeoutMs)) {
        shot(step);
        return true;
    }
    const QString shots = qEnvironmentVariable("H5HOST_DESKTOP_SHOTS");
    QImage screen, held;
    // Measured once more, so that the share in the warning belongs to the two pictures saved with
    // it. They are saved even when no folder for shots is set, in the current one.
    const double share = mismatch(&screen, &held);
    const QString base = QDir(shots.isEmpty() ? QDir::currentPath() : shots).absoluteFilePath(QStringLiteral("desktop-%1").arg(step));
    screen.save(base + QStringLiteral("-screen.png"));
    held.save(base + QStringLiteral("-held.png"));
    qWarning("%s: %.1f %% of the window differs from what the application holds; see %s-*.png", qPrintable(step),
             share * 100, qPrintable(base));
    return false;
}

QColor DesktopStage::pagePixel(QPoint at) const
{
    const QPoint inPage = page()->mapFromGlobal(at);
    const QImage own = page()->grab(QRect(inPage, QSize(1, 1))).toImage();
    return own.isNull() ? QColor() : QColor(own.pixel(0, 0));
}

bool DesktopStage::pageDimmedAt(QPoint at) const
{
    const QColor own = pagePixel(at);
    const QColor shown = m_x.pixel(at);
    // An own colour of (200,200,200) sums to 600, so the screen must show less than 510. Where the
    // page itself is black this can't be true, so the point has to lie on something lighter.
    return brightness(shown) < brightness(own) * 85 / 100;
}

bool DesktopStage::pageClearAt(QPoint at) const
{
    // Not the opposite of pageDimmedAt: with (200,200,200) in the page and (187,187,187) on
    // screen, 13 is too far off to be clear, and a sum of 561 is too bright to be dimmed.
    return difference(pagePixel(at).rgb(), m_x.pixel(at).rgb()) <= 8;
}

QString DesktopStage::pixelsAt(QPoint at) const
{
    return pagePixel(at).name() + QStringLiteral(" on screen ") + m_x.pixel(at).name();
}

QString DesktopStage::pageLog() const
{
    return eval(QStringLiteral("document.getElementById('log').innerText")).toString();
}

bool logged(LogCapture &log, const QString &text)
{
    for (const LogCapture::Line &line : log.lines()) {
        if (line.message.contains(text))
            return true;
    }
    return false;
}

Button *titled(QWidget *top, const QString &title)
{
    for (Button *b : top->findChildren<Button *>()) {
        if (b->isVisible() && b->title() == title)
            return b;
    }
    return nullptr;
}

TJSuTabBarVC *openUserCentre(DesktopStage &stage)
{
    TamHelperBtn *helper = TamHelperBtn::shared();
    if (!TestSupport::waitFor([&] { return helper->isVisible(); }, 10000))
        return nullptr;
    stage.clickWidget(helper);
    TJSuTabBarVC *centre = nullptr;
    TestSupport::waitFor([&] {
        centre = Window::applicationWindow()->findChild<TJSuTabBarVC *>();
        return centre && centre->isViewLoaded() && centre->userVC() && centre->userVC()->view()->isVisible();
    }, 15000);
    // Asked again because the wait may have run out with the centre found but its user page not
    // yet visible.
    return centre && centre->userVC() && centre->userVC()->view()->isVisible() ? centre : nullptr;
}

void storeDemoAccount()
{
    ShareVale *store = ShareVale::sharedInstance();
    store->setLoginStyle(1);
    store->setUserName("demo001");
    store->setPassWord("demo1234");
}

// Goes from the start-up notice to the role report, each step waiting for what the one before it
// sets off. The first thing that fails to come is named in a warning and ends the run with false.
bool signInAndTellRole(DesktopStage &stage)
{
    QWidget *top = stage.top();
    const auto step = [](bool came, const char *what) {
        if (!came)
            qWarning("signing in: %s did not come", what);
        return came;
    };
    if (!step(TestSupport::waitFor([top] { return shown<NVJHInitNoticeView>(top); }, 60000), "the start-up notice"))
        return false;
    stage.clickWidget(shown<NVJHInitNoticeView>(top)->closeBtn());
    if (!step(TestSupport::waitFor([top] { return !shown<NVJHInitNoticeView>(top); }, 10000), "the notice's close"))
        return false;
    stage.clickElement("login");
    if (!step(TestSupport::waitFor([] { return TJLoginVC::current() != nullptr; }, 10000), "the sign-in window"))
        return false;
    TJSubView *picker = TJLoginVC::current()->subNameView();
    const auto picking = [picker] { return picker->isVisible() && !picker->dataSource().isEmpty(); };
    Button *close = nullptr;
    // Either a 关闭 button covers the way or the picker is already there. The button is looked up
    // anew at each asking, so close is null when the picker came without one, and the click below
    // is left out.
    if (!step(TestSupport::waitFor([&] { return (close = titled(top, "关闭")) || picking(); }, 20000), "the sign-in"))
        return false;
    if (close)
        stage.clickWidget(close);
    if (!step(TestSupport::waitFor(picking, 15000), "the sub-account picker"))
        return false;
    // Laid out before the cell is asked for, since the click is aimed at the cell's place on
    // screen.
    picker->tableView()->layoutIfNeeded();
    stage.clickWidget(picker->tableView()->cellForRowAt(IndexPath{0, 0}));
    if (!step(TestSupport::waitFor([&] { return stage.pageLog().contains("loginNotify"); }, 15000), "loginNotify")
        || !step(TestSupport::waitFor([] { return !TJLoginVC::current(); }, 10000), "the sign-in window's close"))
        return false;
    // The click lands on whatever is on top at that point, so the sign-in window has to be gone
    // first.
    stage.clickElement("uploadGameRoleInfo");
    return step(TestSupport::waitFor([&] { return stage.pageLog().contains("uploadGameRoleInfo"); }, 10000),
                "uploadGameRoleInfo");
}
