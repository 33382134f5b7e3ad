#include "Keychain.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

class KeychainTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        if (!TestSupport::hasPrivateKeyring())
            QSKIP("needs the private keyring of scripts/test");
    }

    void roundTripReplaceAndRemove()
    {
        const QString service = QStringLiteral("h5host-test-service");
        const QByteArray binary("\x00\x01\xff\xfe secret \xe5\xaf\x86", 14);
        Keychain::removeGenericPassword(service, "one");
        Keychain::removeGenericPassword(service, "two");

        QVERIFY(!Keychain::genericPassword(service, "one").has_value());
        QVERIFY(Keychain::setGenericPassword(service, "one", binary));
        QVERIFY(Keychain::setGenericPassword(service, "two", "other"));
        QCOMPARE(Keychain::genericPassword(service, "one").value_or("missing"), binary);

        // Setting again replaces the item rather than adding a second one.
        QVERIFY(Keychain::setGenericPassword(service, "one", "second"));
        QCOMPARE(Keychain::genericPassword(service, "one").value_or("missing"), QByteArray("second"));
        QVERIFY(Keychain::removeGenericPassword(service, "one"));
        QVERIFY(!Keychain::genericPassword(service, "one").has_value());
        QVERIFY(!Keychain::removeGenericPassword(service, "one"));

        // Items are kept apart by account.
        QCOMPARE(Keychain::genericPassword(service, "two").value_or("missing"), QByteArray("other"));
        QVERIFY(Keychain::removeGenericPassword(service, "two"));
    }

    void scopesKeepParallelTestProcessesApart()
    {
        Keychain::setScopeForTesting("scope-a");
        QVERIFY(Keychain::setGenericPassword("h5host-test-service", "scoped", "a"));
        Keychain::setScopeForTesting("scope-b");
        QVERIFY(!Keychain::genericPassword("h5host-test-service", "scoped").has_value());
        Keychain::setScopeForTesting("scope-a");
        QVERIFY(Keychain::removeGenericPassword("h5host-test-service", "scoped"));
        Keychain::setScopeForTesting(QStringLiteral("test-%1").arg(QCoreApplication::applicationPid()));
    }

    void emptyValueIsStoredAsEmpty()
    {
        QVERIFY(Keychain::setGenericPassword("h5host-test-service", "empty", QByteArray()));
        const auto read = Keychain::genericPassword("h5host-test-service", "empty");
        QVERIFY(read.has_value());
        QVERIFY(read->isEmpty());
        QVERIFY(Keychain::removeGenericPassword("h5host-test-service", "empty"));
    }
};

// Without a reachable Secret Service every call fails cleanly. Runs the calls in a child
// process, since the session bus connection is made once per process.
class KeychainUnreachableTest : public QObject
{
    Q_OBJECT
private slots:
    void callsFailWithoutAService()
    {
        if (qEnvironmentVariableIsSet("H5HOST_KEYCHAIN_CHILD")) {
            QVERIFY(!Keychain::setGenericPassword("h5host-test-service", "a", "x"));
            QVERIFY(!Keychain::genericPassword("h5host-test-service", "a").has_value());
            QVERIFY(!Keychain::removeGenericPassword("h5host-test-service", "a"));
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("H5HOST_KEYCHAIN_CHILD", "1");
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/h5host-bus");
        env.remove("DISPLAY");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"KeychainUnreachableTest"});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAll().constData());
    }
};

H5HOST_TEST(KeychainTest)
H5HOST_TEST(KeychainUnreachableTest)
#include "tst_keychain.moc"
