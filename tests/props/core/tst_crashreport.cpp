/*
 * Checks that a crash in one run is reported to the service by the next run and that the stored
 * report then goes away. The first test starts its own executable as a child, which sets a role
 * and crashes, leaving a report file; the parent then sets up the SDK against a fake service and
 * checks the form sent. The second test writes the file by hand to cover a failed transfer and a
 * report without a role. The path has to be set before props_initDatasWithDevicesInfo(), because
 * that call picks the file up.
 */
#include "CrashGuard.h"
#include "NVPropsCrashReport.h"
#include "NVPropsSDK.h"
#include "PropsFixture.h"
#include "TestRegistry.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <stdexcept>

namespace {
const char *const kChildMode = "H5HOST_CRASH_CHILD";
const char *const kChildFile = "H5HOST_CRASH_FILE";

// Any mode but "terminate" takes the signal path, so the "signal" row needs no branch of its own.
[[noreturn]] void crash(const QByteArray &mode)
{
    if (mode == "terminate") {
        // An exception nobody catches ends in std::terminate.
        try {
            throw std::runtime_error("role list overflow");
        } catch (...) {
            // Called inside the handler, where the exception is still the current one, so its
            // message can end up in the log as "terminate: role list overflow".
            std::terminate();
        }
    }
    std::raise(SIGSEGV);
    // raise() can return if the signal is handled or ignored; abort() keeps the [[noreturn]]
    // promise.
    std::abort();
}
} // namespace

class PropsCrashReportTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { NVPropsSDK::resetForTesting(); }

    void aFatalFaultIsSentOnceAtTheNextLaunch_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QString>("log");
        QTest::newRow("signal") << QByteArray("signal") << "fatal signal 11 (SIGSEGV)";
        QTest::newRow("terminate") << QByteArray("terminate") << "terminate: role list overflow";
    }
    void aFatalFaultIsSentOnceAtTheNextLaunch()
    {
        QFETCH(QByteArray, mode);
        QFETCH(QString, log);
        // The same test function serves as parent and child: the variable is set for the child
        // alone, which fetches the same data row and never gets past crash().
        const QByteArray childMode = qgetenv(kChildMode);
        if (!childMode.isEmpty()) {
            // The run that crashes: set up, a role reported, then the fault.
            NVPropsCrashReport::setPathForTesting(qEnvironmentVariable(kChildFile));
            NVPropsSDK::sharedInstance()->props_initDatasWithDevicesInfo("device", "256");
            // The role must come before the fault: a report stored without one is dropped at the
            // next launch, as the second test shows.
            NVPropsSDK::sharedInstance()->props_roleUpdateWithRoleModel(propsRole());
            crash(childMode);
        }

        QTemporaryDir dir;
        const QString path = dir.filePath("crash-report");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildMode, QString::fromLatin1(mode));
        env.insert(kChildFile, path);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // "function:tag" limits the child to the parent's current row, and -nocrashhandler keeps
        // Qt Test's own handler from taking the signal first.
        child.start(QCoreApplication::applicationFilePath(),
                    {metaObject()->className(), QString("%1:%2").arg(QTest::currentTestFunction(), QTest::currentDataTag()), "-nocrashhandler"});
        QVERIFY(child.waitForFinished(60000));
        // A crash or a non-zero exit code will do; a normal exit with 0 means the fault did not
        // end the child.
        QVERIFY2(!(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0), child.readAll().constData());
        QVERIFY2(QFile::exists(path), child.readAll().constData());

        // The next launch.
        PropsServiceFixture f;
        f.service.route("/crash/index", FakeReply::json(QJsonDocument(ok())));
        NVPropsCrashReport::setPathForTesting(path);
        NVPropsSDK::sharedInstance()->props_initDatasWithDevicesInfo("device", "256");
        QVERIFY(f.waitFor("/crash/index", 1));
        const FakeRequest report = f.service.lastRequest();
        QCOMPARE(report.form.size(), 11);
        QCOMPARE(report.formValue("crashType"), QString("201"));
        QCOMPARE(report.formValue("channelId"), QString("7"));
        QCOMPARE(report.formValue("gameId"), QString("1001"));
        QVERIFY2(report.formValue("crashLog").startsWith(log), qPrintable(report.formValue("crashLog")));
        QVERIFY(report.formValue("crashLog").count('\n') >= 2); // the call stack follows
        const qint64 time = report.formValue("time").toLongLong();
        // Seconds, not milliseconds, and taken by the child, hence the ten minutes of slack.
        QVERIFY(qAbs(time - QDateTime::currentSecsSinceEpoch()) < 600);
        // Recomputed from the time and osVersion in the form itself, as both vary with the run.
        QCOMPARE(report.formValue("sign"), md5("210017" + report.formValue("time") + report.formValue("osVersion")
                                                + PropsServiceFixture::kKey));
        QVERIFY(TestSupport::waitFor([&] { return !QFile::exists(path); }));

        // With the file gone, another set-up has nothing to send, so the count stays at 1.
        NVPropsSDK::sharedInstance()->props_initDatasWithDevicesInfo("device", "256");
        TestSupport::drainEvents();
        QCOMPARE(f.count("/crash/index"), 1);
    }

    void aReportIsKeptWhenItsTransferFailsAndDroppedWithoutARole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("crash-report");
        NVPropsCrashReport::setPathForTesting(path);
        // Compact JSON has no line breaks, which matters because the facts must fit on the file's
        // first line.
        const QByteArray facts = QJsonDocument(NVPropsCrashReport::facts(propsRole())).toJson(QJsonDocument::Compact);
        auto write = [&](const QByteArray &firstLine) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(firstLine + "\n1767268800\n11\nfatal signal 11 (SIGSEGV)\n#0 main\n");
        };

        PropsServiceFixture f;
        f.service.route("/crash/index", FakeReply::dropped());
        write(facts);
        NVPropsSDK::sharedInstance()->props_initDatasWithDevicesInfo("device", "256");
        QVERIFY(f.waitFor("/crash/index", 1));
        // The time comes from the file, so a late report still carries the moment of the crash.
        QCOMPARE(f.service.lastRequest().formValue("time"), QString("1767268800"));
        TestSupport::drainEvents();
        // The launch after that sends it again, and it goes once answered.
        f.service.route("/crash/index", FakeReply::json(QJsonDocument(ok())));
        NVPropsSDK::sharedInstance()->props_initDatasWithDevicesInfo("device", "256");
        QVERIFY(f.waitFor("/crash/index", 2));
        QVERIFY(TestSupport::waitFor([&] { return !QFile::exists(path); }));

        // Written before any role: no channel id, nothing to send; the file goes.
        write(QJsonDocument(NVPropsCrashReport::facts({})).toJson(QJsonDocument::Compact));
        NVPropsSDK::sharedInstance()->props_initDatasWithDevicesInfo("device", "256");
        // Checked without waiting: the file has to be gone by the time the set-up call returns.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(CrashGuard::read(path).has_value(), false);
    }
};

H5HOST_TEST(PropsCrashReportTest)

#include "tst_crashreport.moc"
