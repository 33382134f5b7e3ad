#include "TestSupport.h"

#include "Keychain.h"
#include "Settings.h"
#include "TestHooks.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

namespace TestSupport {

void prepareProcess()
{
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/h5host-test-XXXXXX"));
    const QByteArray base = home.path().toUtf8();
    qputenv("XDG_CONFIG_HOME", base + "/config");
    qputenv("XDG_CACHE_HOME", base + "/cache");
    qputenv("XDG_DATA_HOME", base + "/data");
    QDir().mkpath(home.path() + QStringLiteral("/config"));
    QDir().mkpath(home.path() + QStringLiteral("/cache"));
    QDir().mkpath(home.path() + QStringLiteral("/data"));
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
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}

void drainEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

ManualClockScope::ManualClockScope()
{
    Clock::install(&m_clock);
}

ManualClockScope::~ManualClockScope()
{
    Clock::install(nullptr);
}

void ManualClockScope::advance(qint64 ms)
{
    drainEvents();
    m_clock.advance(ms);
    drainEvents();
}

bool hasPrivateKeyring()
{
    return qEnvironmentVariable("H5HOST_TEST_KEYRING") == QLatin1String("1");
}

QString pagesPath()
{
    const QString env = qEnvironmentVariable("H5HOST_TEST_PAGES");
    return env.isEmpty() ? QStringLiteral(H5HOST_TEST_PAGES_DIR) : env;
}

} // namespace TestSupport
