/*
 * Runs the sandbox as a separate process and checks its printed addresses, its log and its exit on
 * bad input. start() gathers standard output until the ready line or the end of the process and
 * turns the key=value lines into printed; stop() ends the process and returns its standard error.
 * The first test points this process's service settings at the printed addresses, so the usual
 * client calls reach the child.
 */
#include "SandboxFixture.h"

#include "Settings.h"
#include "ShareVale.h"
#include "TestRegistry.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The executable, started with arguments; its "sandbox: key=value" lines once it is ready.
struct SandboxProcess {
    QProcess process;
    QHash<QString, QString> printed;

    bool start(const QStringList &arguments)
    {
        process.start(QStringLiteral(H5HOST_SANDBOX_EXECUTABLE), arguments);
        // Output arrives in pieces, so it is collected here and searched as a whole; a single read
        // could end in the middle of the ready line.
        QByteArray out;
        // Also ends when the process exits, so a refused start does not sit out the full wait.
        const bool ready = TestSupport::waitFor([&] {
            out += process.readAllStandardOutput();
            return out.contains("sandbox: ready\n") || process.state() == QProcess::NotRunning;
        }, 15000);
        for (const QByteArray &line : out.split('\n')) {
            // The first equals sign divides key from value, and the prefix is 9 characters long.
            // In "sandbox: channel_base=..." it stands at 21, so the key is the 12 characters from
            // 9 on.
            const int equals = line.indexOf('=');
            if (line.startsWith("sandbox: ") && equals > 0)
                printed.insert(QString::fromUtf8(line.mid(9, equals - 9)), QString::fromUtf8(line.mid(equals + 1)));
        }
        // The wait may also have ended because the process died, so the ready line is looked for
        // again.
        return ready && out.contains("sandbox: ready\n");
    }

    // Stops it and answers what it logged.
    QString stop()
    {
        // Standard error is read after the process has ended, so that its last lines are included.
        process.terminate();
        process.waitForFinished(5000);
        return QString::fromUtf8(process.readAllStandardError());
    }
};

} // namespace

// The h5host-sandbox executable as scripts/run starts it.
class SandboxProcessTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ShareVale::distroyInstance(); }

    void printsItsAddressesAndLogsNoSecret()
    {
        SandboxProcess sandbox;
        QVERIFY(sandbox.start({}));
        for (const char *key : {"aggregation_base", "props_base", "channel_base"}) {
            QVERIFY2(sandbox.printed.value(key).startsWith("http://127.0.0.1:"), key);
            // Sends this process's own calls to the child; it has to happen before the first
            // SandboxCalls request below.
            Settings::setOverride("services", key, sandbox.printed.value(key));
        }
        QVERIFY(sandbox.printed.value("channel_base").endsWith("/sdkapicoupon2/"));
        SandboxClient client;
        QCOMPARE(client.get(sandbox.printed.value("download_page")).status, 200);

        // A sign-in road with every kind of secret on the wire.
        SandboxCalls::requestCode("13900000009", "8");
        const LoginResult phoneAccount = SandboxCalls::phoneSignIn("13900000009", "123456").result;
        QVERIFY(!phoneAccount.urserPwd.isEmpty());
        QVERIFY(SandboxCalls::passwordSignIn("demo002", "demo1234").succeeded);
        // Wrong on purpose: it gives the log a refused sign-in, expected below as -2, and a
        // mistyped password that must not appear.
        SandboxCalls::passwordSignIn("demo002", "wrongpass9");
        ShareVale::sharedInstance()->setUserName("demo002");
        QVERIFY(SandboxCalls::realName("张三", "11010519491231002X").succeeded);
        const QJsonObject row = client.checkIn("demo002", "xh100004");
        const QJsonObject login = client.aggregationSignIn(row);
        QCOMPARE(login.value("code").toString(), QString("200"));

        const QString log = sandbox.stop();
        QVERIFY(log.contains("h5host.sandbox: verification code for 13900000009: 123456"));
        QVERIFY(log.contains("channel login/dologin -> -2"));
        const QStringList secrets{phoneAccount.urserPwd, "demo1234", "wrongpass9", "11010519491231002X",
                                  row.value("sign").toString(),
                                  login.value("data").toObject().value("token").toString()};
        for (const QString &secret : secrets)
            QVERIFY2(!log.contains(secret), qPrintable(secret));
        // The code may appear where it is issued, as checked above, but not a second time when it
        // is used to sign in.
        QCOMPARE(log.count("123456"), 1);
    }

    void refusesBadDataAndArguments()
    {
        QTemporaryDir broken;
        QFile games(broken.filePath("games.json"));
        QVERIFY(games.open(QIODevice::WriteOnly));
        games.write("{ not json");
        games.close();
        // The other files are copied unchanged, so the broken games.json is the one thing wrong
        // with this folder.
        for (const char *file : {"accounts.json", "codes.json", "notices.json"})
            QFile::copy(SandboxData::defaultFolder() + "/" + file, broken.filePath(file));

        const struct {
            QStringList arguments;
            QString message;
        } cases[] = {
            {{"--data", broken.path()}, "games.json: not a JSON object"},
            {{"--data", broken.path() + "/none"}, "accounts.json: cannot be read"},
            {{"--channel-port", "70000"}, "a port must be a number from 0 to 65535"},
        };
        for (const auto &c : cases) {
            SandboxProcess sandbox;
            QVERIFY(!sandbox.start(c.arguments));
            QCOMPARE(sandbox.process.state(), QProcess::NotRunning);
            // The refusal has to reach the caller as exit code 1, with the reason on standard
            // error.
            QCOMPARE(sandbox.process.exitCode(), 1);
            QVERIFY2(sandbox.stop().contains(c.message), qPrintable(c.message));
        }
    }
};

H5HOST_TEST(SandboxProcessTest)

#include "tst_sandboxprocess.moc"
