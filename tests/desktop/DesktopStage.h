#pragma once

#include "XScreen.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include <QWidget>

class AppDelegate;
class Button;
class LogCapture;
class Sandbox;
class WebView;

// The application as it starts on a desktop (the game page, the real core, channel and props
// SDKs) against the sandbox on the real clock, on an X server of its own, driven by real X
// input and checked against the pixels the server shows.
class DesktopStage
{
public:
    // pageUrl: the game page to start with; the demo page when empty.
    explicit DesktopStage(const QString &pageUrl = QString());
    ~DesktopStage();

    bool ready() const { return m_ready; }
    XScreen &x() { return m_x; }
    LogCapture &log() { return *m_log; }
    AppDelegate *app() const { return m_app; }
    // The services the application talks to.
    Sandbox &sandbox() { return *m_sandbox; }
    QWidget *top() const;
    WebView *page() const;

    QVariant eval(const QString &script) const;
    // The demo page element's rectangle on the X screen.
    QRect elementOnScreen(const QString &id) const;
    // Clicks the demo page's button through the X server.
    void clickElement(const QString &id);
    // Clicks a widget's centre (or a point in it) through the X server.
    void clickWidget(QWidget *widget, QPoint inWidget = QPoint(-1, -1));
    QPoint onScreen(QWidget *widget, QPoint inWidget) const;
    // Waits until no animation runs.
    bool settle();
    // Keeps what the screen shows as name.png in the folder H5HOST_DESKTOP_SHOTS names, if any.
    void shot(const QString &name) const;

    // Waits until done(), asked at most ten times a second.
    bool waitUntil(const std::function<bool()> &done, int timeoutMs);
    // Waits until the X server shows what the application holds: the window's own rendering
    // (every widget and page in stacking order) and the screen agree. Saves both pictures
    // next to the test when they never do.
    bool showsWhatItHolds(const QString &step, int timeoutMs = 15000);
    // The share of the window's pixels that differ between the screen and the rendering.
    double mismatch(QImage *screen = nullptr, QImage *held = nullptr) const;

    // The page's own pixel at a point of the screen (what the page paints there) and the
    // screen's pixel there.
    QColor pagePixel(QPoint onScreen) const;
    // Whether the screen shows the page at that point dimmed (a cover over it) or as it is.
    bool pageDimmedAt(QPoint onScreen) const;
    bool pageClearAt(QPoint onScreen) const;
    // The page's own colour and the screen's at a point, to tell why a check of them failed.
    QString pixelsAt(QPoint onScreen) const;

    // The page's callback log.
    QString pageLog() const;

private:
    XScreen m_x;
    std::unique_ptr<Sandbox> m_sandbox;
    std::unique_ptr<LogCapture> m_log;
    AppDelegate *m_app = nullptr;
    bool m_ready = false;
};

// The first shown widget of type T in top, or nullptr.
template <typename T>
T *shown(QWidget *top)
{
    for (T *w : top->findChildren<T *>()) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

// Keeps the demo account as the one to sign in with; before the stage is made.
void storeDemoAccount();
// Past the start-up notice, signed in from the page with the stored account, its first
// sub-account picked and the role told, so the props SDK opens its windows for that role;
// false, with the step that did not come logged, otherwise.
bool signInAndTellRole(DesktopStage &stage);

// Whether a line of the log holds text.
bool logged(LogCapture &log, const QString &text);

// The shown button of top with this title, or nullptr.
Button *titled(QWidget *top, const QString &title);

// Taps the floating button with a real click and waits for the user centre's first page;
// nullptr when it does not come.
class TJSuTabBarVC;
TJSuTabBarVC *openUserCentre(DesktopStage &stage);
