#include "XScreen.h"

#include "Sandbox.h"
#include "SandboxFixture.h"
#include "TestRegistry.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// The application in a process of its own against the sandbox, with defaults, caches and the
// instance socket in a home folder of its own that stays from one start to the next.
class AppHome
{
public:
    AppHome()
    {
        const QList<QPair<QString, QString>> folders{
            {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"}, {"XDG_DATA_HOME", "data"}, {"XDG_RUNTIME_DIR", "runtime"}};
        for (const auto &[variable, folder] : folders) {
            QDir(m_home.path()).mkpath(folder);
            m_environment.insert(variable, m_home.filePath(folder));
        }
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    bool start(const Sandbox &sandbox, QString *error)
    {
        if (!m_home.isValid()) {
            *error = QStringLiteral("no home folder");
            return false;
        }
        m_environment.insert("H5HOST_SERVICES_AGGREGATION_BASE", sandbox.aggregationBase());
        m_environment.insert("H5HOST_SERVICES_PROPS_BASE", sandbox.propsBase());
        m_environment.insert("H5HOST_SERVICES_CHANNEL_BASE", sandbox.channelBase());
        m_app = std::make_unique<QProcess>();
        m_output.clear();
        m_app->setProcessEnvironment(m_environment);
        m_app->setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(m_app.get(), &QProcess::readyRead, m_app.get(), [this] { m_output += m_app->readAll(); });
        m_app->start(QStringLiteral(H5HOST_EXECUTABLE));
        if (!m_app->waitForStarted()) {
            *error = m_app->errorString();
            return false;
        }
        return true;
    }

    QProcess &app() { return *m_app; }
    const QByteArray &output() const { return m_output; }
    bool loaded() const { return m_output.contains("页面加载完成"); }
    // Waits for the process to end; true when it exited with 0 by itself.
    bool exitsCleanly(int timeoutMs = 30000)
    {
        const bool ended = QTest::qWaitFor([this] { return m_app->state() == QProcess::NotRunning; }, timeoutMs);
        m_output += m_app->readAll();
        if (!ended)
            return false;
        return m_app->exitStatus() == QProcess::NormalExit && m_app->exitCode() == 0;
    }

    QString runtime() const { return m_home.filePath("runtime"); }
    // The instance sockets in the runtime folder.
    QStringList sockets() const { return QDir(runtime()).entryList({"h5host-*"}, QDir::System | QDir::AllEntries); }

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    std::unique_ptr<QProcess> m_app;
    QByteArray m_output;
};

} // namespace

// The application itself, started as a player starts it (its own process, against the
// sandbox) and closed as a window manager closes it: it keeps the one X window it opened with
// while the game page comes, and it ends without a web page outliving the web engine's profile
// and without leaving its instance socket behind. The desktop session's end quits it the same
// way.
class ApplicationRunDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void theWindowStaysOneXWindowAndTheExitIsClean()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        XScreen x;
        QVERIFY2(x.isOpen(), "no X display");
        Sandbox sandbox(sandboxDataWithoutLuckyGift());
        QString error;
        QVERIFY2(sandbox.start({}, &error), qPrintable(error));
        AppHome home;
        QVERIFY2(home.start(sandbox, &error), qPrintable(error));

        // Its window as soon as the X server maps it (the black launch screen), and once the
        // game page has loaded in it.
        unsigned long first = 0;
        QTRY_VERIFY_WITH_TIMEOUT((first = x.windowOfProcess(home.app().processId())) != 0, 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(home.loaded(), home.output().constData(), 60000);
        QCOMPARE(x.windowOfProcess(home.app().processId()), first);
        QCOMPARE(home.sockets().size(), 1);

        x.closeWindow(first);
        QVERIFY2(home.exitsCleanly(), home.output().constData());
        QVERIFY2(!home.output().contains("Release of profile requested"), home.output().constData());
        QCOMPARE(home.sockets(), QStringList());
    }

    // The session manager's SIGTERM, a closed terminal's SIGHUP and Ctrl+C's SIGINT, one start
    // after another in one home: each run quits as a window close does, with status 0 and the
    // quit's work done (its socket removed, which only the quit does), and the next start runs.
    void theSessionsEndQuitsAsAWindowCloseDoes()
    {
        Sandbox sandbox(sandboxDataWithoutLuckyGift());
        QString error;
        QVERIFY2(sandbox.start({}, &error), qPrintable(error));
        AppHome home;
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
            QVERIFY2(home.start(sandbox, &error), qPrintable(error));
            QTRY_VERIFY2_WITH_TIMEOUT(home.loaded(), home.output().constData(), 60000);
            QCOMPARE(home.sockets().size(), 1);

            ::kill(pid_t(home.app().processId()), signal);
            QVERIFY2(home.exitsCleanly(), qPrintable(QString("signal %1: %2").arg(signal).arg(home.output())));
            QVERIFY2(home.output().contains("quitting on SIG"), home.output().constData());
            QVERIFY2(!home.output().contains("Release of profile requested"), home.output().constData());
            QCOMPARE(home.sockets(), QStringList());
        }
    }
};

H5HOST_TEST(ApplicationRunDesktopTest)
#include "tst_desktopapprun.moc"
