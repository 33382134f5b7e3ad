/*
 * Gives tests a private home folder, an event loop to wait in, a controllable clock, pointer input
 * and child processes on their own D-Bus session. prepareProcess() comes first and once, then
 * resetProcessState() before each test class. The waiting helpers all rest on waitFor(), which
 * runs the main thread's events between checks of a condition. Input helpers share
 * exposedScreen(), so events enter at the screen's window. inPrivateSession() starts this same
 * executable again through runInPrivateSession() and tells the two processes apart by an
 * environment variable.
 */
#include "TestSupport.h"

#include "EdgeCue.h"
#include "Keychain.h"
#include "Screen.h"
#include "Settings.h"
#include "TestHooks.h"
#include "UrlSession.h"
#include "ViewController.h"
#include "WebView.h"
#include "Window.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>

namespace TestSupport {

void prepareProcess()
{
    // Static, so the folder lasts as long as the process; QTemporaryDir deletes it when destroyed.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/h5host-test-XXXXXX"));
    const QByteArray base = home.path().toUtf8();
    qputenv("XDG_CONFIG_HOME", base + "/config");
    qputenv("XDG_CACHE_HOME", base + "/cache");
    qputenv("XDG_DATA_HOME", base + "/data");
    QDir().mkpath(home.path() + QStringLiteral("/config"));
    QDir().mkpath(home.path() + QStringLiteral("/cache"));
    QDir().mkpath(home.path() + QStringLiteral("/data"));
    // The user's folders (Pictures, the photo album) lie there too.
    QFile dirs(home.path() + QStringLiteral("/config/user-dirs.dirs"));
    if (dirs.open(QIODevice::WriteOnly))
        dirs.write("XDG_PICTURES_DIR=\"" + base + "/pictures\"\n");
    // Test processes run side by side against one keyring.
    Keychain::setScopeForTesting(QStringLiteral("test-%1").arg(QCoreApplication::applicationPid()));
}

void resetProcessState()
{
    Clock::install(nullptr);
    Settings::resetForTesting();
    TestHooks::resetAll();
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    // Deletions queued before the wait count as having happened: the dispatcher would not
    // wake for them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (done())
        return true;
    // The loop blocks in the event dispatcher until something happens (a reply, a queued
    // call, a signal from another thread) and checks again after each; the guard's one
    // timer event wakes it at the deadline when nothing does.
    QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    // The timer belongs to this local object and so ends with the wait, whichever way it returns.
    QObject guard;
    guard.startTimer(std::chrono::milliseconds(timeoutMs), Qt::PreciseTimer);
    while (!done()) {
        // Looked at before blocking again. The last done() counts a result that arrived together
        // with the deadline.
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // processEvents() leaves deferred deletions alone when called outside a running loop, so
        // they are sent by hand; otherwise a condition that waits for an object to go might not
        // come true.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void drainEvents()
{
    // Several passes let work queued by one pass run in the next. Without WaitForMoreEvents a pass
    // returns at once when nothing is pending.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool waitForRequestsToEnd(int timeoutMs)
{
    return waitForRunningRequests(0, timeoutMs);
}

bool waitForRunningRequests(int count, int timeoutMs)
{
    // Equal, not at most: if the number falls past count between two checks, the wait runs until
    // its timeout.
    return waitFor([count] { return runningRequests() == count; }, timeoutMs);
}

int runningRequests()
{
    // Replies are children of their network manager. A finished one stays a child until it is
    // deleted, so the count below asks each whether it still runs.
    const auto replies = UrlSession::shared().network().findChildren<QNetworkReply *>();
    return int(std::count_if(replies.begin(), replies.end(), [](QNetworkReply *reply) { return reply->isRunning(); }));
}

QVariant evaluate(WebView *view, const QString &script, int timeoutMs)
{
    // The page may answer after the wait has given up: the answer goes to state the callback
    // shares, never to this call's stack.
    struct Answer {
        QVariant value;
        bool done = false;
    };
    const auto answer = std::make_shared<Answer>();
    view->evaluateJavaScript(script, [answer](const QVariant &value) {
        answer->value = value;
        answer->done = true;
    });
    if (!waitFor([&] { return answer->done; }, timeoutMs))
        qWarning() << "script did not answer:" << script.left(80);
    // After a timeout this is still the default, invalid QVariant.
    return answer->value;
}

QWidget *showRootView(const QSize &screen)
{
    Screen::main().setSize(screen);
    auto *root = new ViewController;
    Window::applicationWindow()->setRootViewController(root);
    Window::applicationWindow()->makeKeyAndVisible();
    return root->view();
}

void resetRootView()
{
    Window::applicationWindow()->setRootViewController(nullptr);
    Screen::resetForTesting();
}

ManualClockScope::ManualClockScope()
{
    // The installed pointer leads into this object, so the destructor must take it out before
    // m_clock goes.
    Clock::install(&m_clock);
}

ManualClockScope::~ManualClockScope()
{
    Clock::install(nullptr);
}

void ManualClockScope::advance(qint64 ms)
{
    // Work already queued runs at the old time first, so a delay it starts is measured from before
    // the advance.
    drainEvents();
    m_clock.advance(ms);
    drainEvents();
}

namespace {
QWindow *exposedScreen()
{
    QWidget *screen = Screen::main().widget();
    if (!screen->isVisible())
        screen->show();
    // A screen that is not exposed in time only gives a warning, and the input is sent all the
    // same.
    if (!QTest::qWaitForWindowExposed(screen))
        qWarning("the screen was not exposed");
    // Read after show(), since a widget has no window handle until its native window is made.
    return screen->windowHandle();
}
} // namespace

void tapAt(const QPoint &point)
{
    QTest::mouseClick(exposedScreen(), Qt::LeftButton, {}, point);
}

// For a drag, call pressAt(), then moveTo() as often as needed, then releaseAt(); tapAt() does
// press and release in one call.
void pressAt(const QPoint &point)
{
    QTest::mousePress(exposedScreen(), Qt::LeftButton, {}, point);
}

void moveTo(const QPoint &point)
{
    QTest::mouseMove(exposedScreen(), point);
}

void releaseAt(const QPoint &point)
{
    QTest::mouseRelease(exposedScreen(), Qt::LeftButton, {}, point);
}

void wheelAt(const QPoint &point, int notches)
{
    QWindow *window = exposedScreen();
    // Qt counts 120 units to a wheel notch and takes negative y as scrolling down, so 2 notches
    // give -240.
    QWheelEvent wheel(point, window->mapToGlobal(point), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // As from the window system (sendEvent would mark it otherwise): a wheel that no widget
    // takes goes on to its parent.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QCoreApplication::instance()->notify(window, &wheel);
}

QString shownEdgeCues(const QWidget *view)
{
    QString edges;
    // Direct children only, so the cues of nested views are not mixed in.
    for (const EdgeCue *cue : view->findChildren<EdgeCue *>(Qt::FindDirectChildrenOnly)) {
        // isHidden() looks at the cue's own state, so a cue counts even while its parent is not on
        // screen. Names are joined without a separator: top and bottom together give "topfoot".
        if (cue->isHidden())
            continue;
        switch (cue->edge()) {
        case EdgeCue::Edge::Top: edges += QStringLiteral("top"); break;
        case EdgeCue::Edge::Bottom: edges += QStringLiteral("foot"); break;
        case EdgeCue::Edge::Left: edges += QStringLiteral("left"); break;
        case EdgeCue::Edge::Right: edges += QStringLiteral("right"); break;
        }
    }
    return edges;
}

bool hasPrivateKeyring()
{
    return qEnvironmentVariable("H5HOST_TEST_KEYRING") == QLatin1String("1");
}

bool runInPrivateSession(const QStringList &command, const QProcessEnvironment &environment, QByteArray &output,
                         int timeoutMs)
{
    // A session bus with no service folders: nothing is started on demand.
    QTemporaryDir dir;
    // The folder holds both this configuration and the bus socket, so it has to outlive the child;
    // it is removed on return.
    QFile config(dir.filePath(QStringLiteral("session.conf")));
    if (!config.open(QIODevice::WriteOnly)) {
        output = "cannot write the bus configuration";
        return false;
    }
    config.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)").arg(dir.path()).toUtf8());
    config.close();

    QProcessEnvironment env = environment;
    // With H5HOST_TEST_KEYRING gone, hasPrivateKeyring() answers false in the child.
    for (const char *name : {"H5HOST_TEST_KEYRING", "GNOME_KEYRING_CONTROL", "DISPLAY"})
        env.remove(QString::fromLatin1(name));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("dbus-run-session"),
                QStringList{QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--")} + command);
    // False covers a command that could not be started as well as one that ran out of time.
    const bool finished = child.waitForFinished(timeoutMs);
    if (!finished) {
        child.kill();
        // Waits for the killed process to end, so that what it wrote until then is there for
        // readAll().
        child.waitForFinished();
    }
    output = child.readAll();
    // The exit code means nothing after a crash, so a normal exit is required too.
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

bool inPrivateSession(const char *testClass)
{
    static const char *const kChildMark = "H5HOST_PRIVATE_SESSION";
    // The child inherits the mark and stops here; without it, each child would start another.
    if (qEnvironmentVariableIsSet(kChildMark))
        return true;
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    // Qt Test selects a single data row as function:tag, for example "loads:large".
    if (QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromLatin1(QTest::currentDataTag());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMark), QStringLiteral("1"));
    QByteArray output;
    // The test main takes the first argument as the class to run and passes the function on to Qt
    // Test.
    if (!runInPrivateSession({QCoreApplication::applicationFilePath(), QString::fromLatin1(testClass), function}, env,
                             output))
        QTest::qFail(("in a private session: " + output).constData(), __FILE__, __LINE__);
    return false;
}

QString pagesPath()
{
    // The variable, when set and not empty, wins over the folder compiled in.
    const QString env = qEnvironmentVariable("H5HOST_TEST_PAGES");
    return env.isEmpty() ? QStringLiteral(H5HOST_TEST_PAGES_DIR) : env;
}

bool isUsersOnlyFolder(const QString &path)
{
    const QFileInfo info(path);
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The owner needs all three rights and everyone else none: 0700 passes, 0750 and 0600 do not.
    // The mask leaves out the current-user bits that Qt also reports.
    return info.isDir() && (info.permissions() & (owner | others)) == owner;
}

QByteArray pngBytes(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace TestSupport
