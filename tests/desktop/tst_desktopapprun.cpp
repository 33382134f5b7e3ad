#include "XScreen.h"

#include "Sandbox.h"
#include "SandboxFixture.h"
#include "TestRegistry.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The application itself, started as a player starts it (its own process, against the
// sandbox) and closed as a window manager closes it: it keeps the one X window it opened with
// while the game page comes, and it ends without a web page outliving the web engine's profile.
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

        // Defaults, caches and the instance socket of its own.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QList<QPair<QString, QString>> folders{
            {"XDG_CONFIG_HOME", "config"}, {"XDG_CACHE_HOME", "cache"}, {"XDG_DATA_HOME", "data"}, {"XDG_RUNTIME_DIR", "runtime"}};
        for (const auto &[variable, folder] : folders) {
            QVERIFY(QDir(home.path()).mkpath(folder));
            environment.insert(variable, home.filePath(folder));
        }
        QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert("H5HOST_SERVICES_AGGREGATION_BASE", sandbox.aggregationBase());
        environment.insert("H5HOST_SERVICES_PROPS_BASE", sandbox.propsBase());
        environment.insert("H5HOST_SERVICES_CHANNEL_BASE", sandbox.channelBase());

        QProcess app;
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::MergedChannels);
        QByteArray output;
        connect(&app, &QProcess::readyRead, this, [&] { output += app.readAll(); });
        app.start(QStringLiteral(H5HOST_EXECUTABLE));
        QVERIFY(app.waitForStarted());

        // Its window as soon as the X server maps it (the black launch screen), and once the
        // game page has loaded in it.
        unsigned long first = 0;
        QTRY_VERIFY_WITH_TIMEOUT((first = x.windowOfProcess(app.processId())) != 0, 30000);
        QTRY_VERIFY2_WITH_TIMEOUT(output.contains("页面加载完成"), output.constData(), 60000);
        QCOMPARE(x.windowOfProcess(app.processId()), first);

        x.closeWindow(first);
        QTRY_COMPARE_WITH_TIMEOUT(app.state(), QProcess::NotRunning, 30000);
        output += app.readAll();
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QVERIFY2(!output.contains("Release of profile requested"), output.constData());
    }
};

H5HOST_TEST(ApplicationRunDesktopTest)
#include "tst_desktopapprun.moc"
