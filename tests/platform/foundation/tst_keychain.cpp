/*
 * Checks the keychain twice: against a working private keyring, and against a Secret Service that
 * is absent or misbehaves. The first class stores, replaces and removes items and keeps scopes
 * apart. The second scripts a fake service's answers and counts the calls that reach it, to show
 * that a failed replace loses nothing and that an unusable service is asked only until the
 * keychain gives up. Giving up lasts for the process, so those cases depend on running in a
 * session of their own.
 */
#include "FakeSecretService.h"
#include "Keychain.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QTest>
#include <algorithm>

class KeychainTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A skip in init skips the test that was about to run, so none of this class touches
        // another keyring.
        if (!TestSupport::hasPrivateKeyring())
            QSKIP("needs the private keyring of scripts/test");
    }

    void roundTripReplaceAndRemove()
    {
        const QString service = QStringLiteral("h5host-test-service");
        // The length is passed because the value starts with a zero byte, where a plain C string
        // would end. The bytes are not valid text either, so a store that converted them would be
        // caught.
        const QByteArray binary("\x00\x01\xff\xfe secret \xe5\xaf\x86", 14);
        // Clears what an interrupted run may have left, so the check for a missing item starts
        // from a known state. The results are ignored because there is usually nothing to remove.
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
        // Removing an item that is no longer there reports false.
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
        // Back to the first scope, as the item can only be found and removed there.
        Keychain::setScopeForTesting("scope-a");
        QVERIFY(Keychain::removeGenericPassword("h5host-test-service", "scoped"));
        // Ends on a scope built from the process id, so later tests don't share a fixed name with
        // another process.
        Keychain::setScopeForTesting(QStringLiteral("test-%1").arg(QCoreApplication::applicationPid()));
    }

    void emptyValueIsStoredAsEmpty()
    {
        QVERIFY(Keychain::setGenericPassword("h5host-test-service", "empty", QByteArray()));
        const auto read = Keychain::genericPassword("h5host-test-service", "empty");
        // Tells a stored empty value from a missing item, which would give no value at all.
        QVERIFY(read.has_value());
        QVERIFY(read->isEmpty());
        QVERIFY(Keychain::removeGenericPassword("h5host-test-service", "empty"));
    }
};

namespace {

// Global because a Qt message handler is a plain function and can't capture a local list.
QStringList warnings;
// While installed it takes the place of the usual output, so messages of other types are dropped.
void collectWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

qsizetype givingUpLines()
{
    return std::count_if(warnings.begin(), warnings.end(),
                         [](const QString &line) { return line.contains("keychain unavailable"); });
}

} // namespace

// Each test runs in a private D-Bus session, against no Secret Service or a fake one.
class KeychainServiceFaultTest : public QObject
{
    Q_OBJECT
private slots:
    void failedReplaceKeepsTheStoredItem_data()
    {
        QTest::addColumn<FakeSecretService::Answer>("answer");
        QTest::newRow("refused") << FakeSecretService::Answer::Fail;
        QTest::newRow("timed out") << FakeSecretService::Answer::Stall;
    }

    void failedReplaceKeepsTheStoredItem()
    {
        // The body below runs only where this is true; elsewhere the test returns at once.
        if (!TestSupport::inPrivateSession(metaObject()->className()))
            return;
        QFETCH(FakeSecretService::Answer, answer);
        FakeSecretService keyring;
        QVERIFY(keyring.isRegistered());
        QVERIFY(Keychain::setGenericPassword("h5host-test-service", "TJ_pwd", "old"));

        // Set only after the old password is stored, since that store needs a working CreateItem
        // too.
        keyring.setAnswer("CreateItem", answer);
        QVERIFY(!Keychain::setGenericPassword("h5host-test-service", "TJ_pwd", "new"));
        // A replace made of a delete and a create would have lost the old item when the create
        // failed. No Delete call and one remaining item show that it was not done that way.
        QCOMPARE(keyring.callCount("Delete"), 0);
        QCOMPARE(keyring.items().size(), 1);
        QCOMPARE(keyring.secret({{"account", "TJ_pwd"}}).value_or("missing"), QByteArray("old"));
    }

    // The first call that finds no service, or waits past the limit for one that does not
    // answer, gives the keychain up for the process: later calls fail without asking.
    void unusableServiceIsGivenUpOnce_data()
    {
        QTest::addColumn<QString>("keyring");
        QTest::newRow("no session bus") << "no bus";
        QTest::newRow("no Secret Service") << "none";
        QTest::newRow("stalled") << "stalled";
        QTest::newRow("locked, unlock prompt") << "locked";
        QTest::newRow("new keyring, create prompt") << "new";
    }

    void unusableServiceIsGivenUpOnce()
    {
        if (!TestSupport::inPrivateSession(metaObject()->className()))
            return;
        QFETCH(QString, keyring);
        // Set before the first keychain call, so that the call finds no bus to connect to.
        if (keyring == "no bus")
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/h5host-bus");
        // Stays empty for the two rows without a service, so later uses have to check it first.
        std::optional<FakeSecretService> fake;
        if (keyring != "no bus" && keyring != "none") {
            fake.emplace();
            QVERIFY(fake->isRegistered());
        }
        // Stores an item while the service still answers normally, so the locked row has something
        // to unlock. This needs a keychain that has not been given up yet.
        if (keyring == "locked")
            QVERIFY(Keychain::setGenericPassword("h5host-test-service", "a", "stored"));
        if (keyring == "stalled")
            fake->setAnswer("*", FakeSecretService::Answer::Stall);
        if (keyring == "locked" || keyring == "new")
            fake->setAnswer("*", FakeSecretService::Answer::Prompt);

        warnings.clear();
        // The four results are kept in variables and checked only after the old handler is back,
        // because a failing check returns at once and would leave the collector installed.
        const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
        const bool read = Keychain::genericPassword("h5host-test-service", "a").has_value();
        const bool stored = Keychain::setGenericPassword("h5host-test-service", "a", "x");
        // An abandoned prompt may still reach the service late (on a busy machine) and be
        // dismissed by the call that gave up; anything else reaching the service after that is a
        // new call that should not have been made (every call opens with other methods).
        const auto asked = [&fake] {
            return fake ? fake->calls().size() - fake->callCount("Dismiss") - fake->callCount("Prompt") : 0;
        };
        // Counted after the read and the store, by which time the keychain must have been given
        // up. The two calls that follow may not add to it.
        const qsizetype callsSoFar = asked();
        const bool readAgain = Keychain::genericPassword("h5host-test-service", "a").has_value();
        const bool removed = Keychain::removeGenericPassword("h5host-test-service", "a");
        qInstallMessageHandler(previous);

        QVERIFY(!read && !stored && !readAgain && !removed);
        // Four calls failed, but only the one that gave up may warn.
        QVERIFY2(givingUpLines() == 1, qPrintable(warnings.join('\n')));
        // Without a fake both counts are 0, so those rows rest on the failed results and the
        // single warning.
        QVERIFY2(asked() == callsSoFar, fake ? qPrintable(fake->calls().join(' ')) : "");
    }
};

H5HOST_TEST(KeychainTest)
H5HOST_TEST(KeychainServiceFaultTest)
#include "tst_keychain.moc"
