#pragma once

#include "ManualClock.h"

#include <QColor>
#include <QCoreApplication>
#include <QSize>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcessEnvironment>
#include <QString>
#include <QVariant>
#include <functional>

class WebView;

class QWidget;

namespace TestSupport {

// Once per test process: user defaults, caches, the Pictures folder and the keyring's
// clients write under a throw-away home folder.
void prepareProcess();
// Before each test class: singletons reset, settings overrides dropped, real clock back.
void resetProcessState();

// Runs the event loop until done() holds or timeoutMs pass; answers done(). done() is
// checked after each event, so what it waits for must come as an event to the main
// thread (a worker thread hops back with Dispatch::mainAsync), never by polling.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000);
// Runs queued main-queue work (mainAsync blocks, queued signals) without waiting for time.
void drainEvents();
// Waits until no request of the URL session is running; for a test's end, once its services
// are gone. A request still running when the process exits leaves the network manager's
// worker state unfreed, which the leak checker reports.
bool waitForRequestsToEnd(int timeoutMs = 5000);
// Waits until exactly count requests of the URL session are running (others have ended).
bool waitForRunningRequests(int count, int timeoutMs = 5000);
// The requests of the URL session running now.
int runningRequests();

// Runs script in view's page and waits up to timeoutMs for its value (invalid without one).
// An answer that comes after the wait is dropped, not written into a finished call.
QVariant evaluate(WebView *view, const QString &script, int timeoutMs = 15000);

// Sizes the screen, gives the application window a fresh root view controller, makes it
// key and visible, and answers the root view (what a game screen's views go into).
QWidget *showRootView(const QSize &screen);
// Takes the root view controller away and puts the screen back as it was.
void resetRootView();

// Installs a ManualClock for the scope of a test and puts the real clock back after it.
class ManualClockScope
{
public:
    ManualClockScope();
    ~ManualClockScope();
    ManualClock &clock() { return m_clock; }
    // Advances time and then runs the main-queue work that the due blocks queued.
    void advance(qint64 ms);

private:
    ManualClock m_clock;
};

// Pointer input on the screen in screen coordinates, delivered to the screen's window so
// Qt routes it as a finger's touch (child lookup, masks, covers); QTest::mouseClick on a
// widget would bypass all of that. The screen is shown and exposed first.
void tapAt(const QPoint &point);
void pressAt(const QPoint &point);
void moveTo(const QPoint &point);
void releaseAt(const QPoint &point);
// Turns the mouse wheel at a point, as the window system hands a wheel to the window: notches
// > 0 scroll down (towards a list's end), < 0 up.
void wheelAt(const QPoint &point, int notches);

// The edge cues (chevrons) a view shows over its own area, "top" then "foot" (or "left",
// "right") in the order they were made: where it says more lies hidden.
QString shownEdgeCues(const QWidget *view);

// True inside scripts/test's private D-Bus session with its throw-away keyring. Keyring
// tests skip without it, so they never write into a developer's own keyring.
bool hasPrivateKeyring();

// Runs the current test function (with its data row) again in a child process on a D-Bus
// session of its own, with no Secret Service and nothing to start one: answers true in that
// child, which does the test; in the caller it answers false once the child has finished,
// its failure reported as this test's. Use as
//     if (!TestSupport::inPrivateSession(metaObject()->className())) return;
bool inPrivateSession(const char *testClass);

// Runs a command in such a session of its own, at most timeoutMs; true when it exited with 0.
// Its standard output and error, merged, go to output.
bool runInPrivateSession(const QStringList &command, const QProcessEnvironment &environment, QByteArray &output,
                         int timeoutMs = 120000);

// The folder of the test pages (tests/support/pages).
QString pagesPath();

// Whether a folder is the user's only: open to its owner, closed to the group and others.
bool isUsersOnlyFolder(const QString &path);

// A PNG file of one colour, as an image service would send it.
QByteArray pngBytes(const QSize &size, const QColor &color);

} // namespace TestSupport
