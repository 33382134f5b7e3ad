/*
 * Checks how the device identifier is worked out from facts about the machine, kept in the
 * keychain, and taken from other sources when the fingerprint fails. The fingerprint tests can
 * point DeviceInfo at a file tree of their own, and the archive tests work on bytes alone. The
 * tests that store items skip without a private keyring, or count the calls that reach a fake
 * service. NVJHUUID holds its answer for the life of the process, so resetForTesting plays the
 * start of a new process while the stored item stays.
 */
#include "DeviceInfo.h"
#include "FakeSecretService.h"
#include "Keychain.h"
#include "NVJHDeviceInfoUUID.h"
#include "NVJHKeyChain.h"
#include "NVJHUUID.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Upper case is required, but the digit in the version place is not checked, since a fingerprint
// is made of digest digits: 3CD24FB0-D696-3F7D-8F00-B204E9800998 passes and the same text in lower
// case fails.
bool hasIdentifierShape(const QString &text)
{
    static const QRegularExpression shape(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return shape.match(text).hasMatch();
}

// At file scope because a Qt message handler is a plain function pointer and can carry no state of
// its own.
QStringList captured;
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    captured << message;
}

} // namespace

class FingerprintTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;

    // Writes small copies of the system files and turns DeviceInfo to them. The memory size is the
    // same in each call, so a changed fingerprint comes from the host name, the version or the
    // boot time.
    void writeFacts(const QByteArray &host, const QByteArray &versionId, const QByteArray &btime)
    {
        const auto write = [&](const QString &path, const QByteArray &contents) {
            QDir().mkpath(QFileInfo(m_root.path() + path).path());
            QFile file(m_root.path() + path);
            // The tree is reused within a test, so old contents must go: "desk" written over
            // "renamed" would otherwise leave a tail.
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(contents);
        };
        write("/etc/hostname", host + "\n");
        write("/usr/lib/os-release", "VERSION_ID=\"" + versionId + "\"\n");
        write("/proc/stat", "cpu 1 2 3\nbtime " + btime + "\n");
        write("/proc/meminfo", "MemTotal: 4096 kB\n");
        DeviceInfo::setFileRootForTesting(m_root.path());
    }

private slots:
    // QTest runs this after each test function, also after a failed one, so a root set by one test
    // does not reach the next.
    void cleanup() { DeviceInfo::setFileRootForTesting(QString()); }

    void hasTheIdentifierShapeAndIsStable()
    {
        const QString first = NVJHDeviceInfoUUID::createDeviceInfoUUID();
        QCOMPARE(first.size(), 36);
        for (int dash : {9, 14, 19, 24})
            QCOMPARE(first.at(dash - 1), QLatin1Char('-'));
        QVERIFY2(hasIdentifierShape(first), qPrintable(first));
        QCOMPARE(NVJHDeviceInfoUUID::createDeviceInfoUUID(), first);
        QCOMPARE(NVJHUUID::uuidForDeviceInfo(), first);
    }

    // Each text gives the middle 16 digits of its MD5, digits 9 to 24: 3cd24fb0d6963f7d from the
    // first and 8f00b204e9800998 from the second. Joined in that order and put in upper case, they
    // make the expected identifier, so swapping the texts would fail here.
    void digestsTheTwoTextsInOrder()
    {
        // md5("abc") = 900150983cd24fb0d6963f7d28e17f72, md5("") = d41d8cd98f00b204e9800998ecf8427e
        QCOMPARE(NVJHDeviceInfoUUID::identifierOfTexts("abc", ""), QString("3CD24FB0-D696-3F7D-8F00-B204E9800998"));
        // A text counts up to its first NUL: with the tail after it, the digest is still that of
        // "abc".
        QCOMPARE(NVJHDeviceInfoUUID::identifierOfTexts(QString("abc") + QChar(0) + "tail", ""),
                 QString("3CD24FB0-D696-3F7D-8F00-B204E9800998"));
    }

    void followsTheDeviceFacts()
    {
        writeFacts("desk", "12", "1797224097");
        const QString base = NVJHDeviceInfoUUID::createDeviceInfoUUID();
        QVERIFY(hasIdentifierShape(base));

        // Divided by 10000, 1797224097 and 1797229999 both give 179722, while 1797230000 in the
        // last change below gives 179723.
        writeFacts("desk", "12", "1797229999"); // same 10000-second step
        QCOMPARE(NVJHDeviceInfoUUID::createDeviceInfoUUID(), base);

        struct Change { QByteArray host, version, btime; };
        for (const Change &c : {Change{"renamed", "12", "1797224097"}, Change{"desk", "13", "1797224097"},
                                Change{"desk", "12", "1797230000"}}) {
            writeFacts(c.host, c.version, c.btime);
            QVERIFY2(NVJHDeviceInfoUUID::createDeviceInfoUUID() != base, c.host + " " + c.version + " " + c.btime);
        }

        // Every source failing still gives a defined fingerprint.
        QTemporaryDir empty;
        DeviceInfo::setFileRootForTesting(empty.path());
        const QString bare = NVJHDeviceInfoUUID::createDeviceInfoUUID();
        QVERIFY(hasIdentifierShape(bare));
        QCOMPARE(NVJHDeviceInfoUUID::createDeviceInfoUUID(), bare);
    }

    void isNeverLogged()
    {
        writeFacts("player-desk-name", "12", "1797224097");
        captured.clear();
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        const QString id = NVJHDeviceInfoUUID::createDeviceInfoUUID();
        // Put back before the checks, because a failing QVERIFY2 returns at once and would leave
        // capture installed for the tests that follow.
        qInstallMessageHandler(previous);
        for (const QString &line : captured)
            QVERIFY2(!line.contains("player-desk-name") && !line.contains("fingerPrint") && !line.contains(id),
                     qPrintable(line));
    }
};

// The stored form of a keychain value reads back only when it is exactly that form.
class KeyChainArchiveTest : public QObject
{
    Q_OBJECT
private slots:
    void readsBackOnlyItsOwnArchive()
    {
        // The fallback "missing" differs from each value, so an empty string that reads back as
        // nothing is caught too.
        for (const QString &value : {QString(""), QString("ABC-1"), QString("密码 🎮")})
            QCOMPARE(NVJHKeyChain::unarchive(NVJHKeyChain::archive(value)).value_or("missing"), value);

        const QByteArray good = NVJHKeyChain::archive("ABC");
        QByteArray otherVersion = good;
        otherVersion[4] = 2;
        // In order: no data, the bare text without its frame, one byte short, one byte too long, a
        // changed byte 4, and a changed first byte. The extra byte matters as much as the lost
        // one: trailing data must make the whole value unreadable.
        const QList<QByteArray> bad{QByteArray(), QByteArray("ABC"), good.left(good.size() - 1), good + '\0',
                                    otherVersion, QByteArray(good).replace(0, 1, "X")};
        for (const QByteArray &data : bad)
            QVERIFY2(!NVJHKeyChain::unarchive(data).has_value(), data.toHex().constData());
    }
};

class NVJHKeyChainTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        if (!TestSupport::hasPrivateKeyring())
            QSKIP("needs the private keyring of scripts/test");
        // Clears what an earlier test or a broken-off run left. The result is not checked, since
        // deleting an item that is not there answers false.
        NVJHKeyChain::deleteDataWithServiceDomain("h5host-test-item");
    }

    void storesReadsAndDeletesByName()
    {
        const QVariantMap query = NVJHKeyChain::getKeychainQueryMap("h5host-test-item");
        QCOMPARE(query.value("service").toString(), QString("h5host-test-item"));
        QCOMPARE(query.value("account").toString(), QString("h5host-test-item"));

        QVERIFY(!NVJHKeyChain::getDataWithServiceDomain("h5host-test-item").has_value());
        QVERIFY(NVJHKeyChain::setData("第一", "h5host-test-item"));
        // The second write under the same name must replace the first, so that one delete below
        // leaves nothing behind.
        QVERIFY(NVJHKeyChain::setData("第二", "h5host-test-item"));
        QCOMPARE(NVJHKeyChain::getDataWithServiceDomain("h5host-test-item").value_or("missing"), QString("第二"));
        QVERIFY(NVJHKeyChain::deleteDataWithServiceDomain("h5host-test-item"));
        QVERIFY(!NVJHKeyChain::getDataWithServiceDomain("h5host-test-item").has_value());
        QVERIFY(!NVJHKeyChain::deleteDataWithServiceDomain("h5host-test-item"));
    }

    // An item under the right service and account but without the archive form reads as absent,
    // yet it can still be deleted by name. A caller therefore can't take an empty read as proof
    // that no item exists.
    void foreignItemDataReadsAsNothing()
    {
        QVERIFY(Keychain::setGenericPassword("h5host-test-item", "h5host-test-item", "plain text"));
        QVERIFY(!NVJHKeyChain::getDataWithServiceDomain("h5host-test-item").has_value());
        QVERIFY(NVJHKeyChain::deleteDataWithServiceDomain("h5host-test-item"));
    }
};

class NVJHUUIDTest : public QObject
{
    Q_OBJECT

    static QString storedItem()
    {
        return NVJHKeyChain::getDataWithServiceDomain(NVJHUUID::kDeviceItem).value_or("(nothing)");
    }

private slots:
    void init()
    {
        if (!TestSupport::hasPrivateKeyring())
            QSKIP("needs the private keyring of scripts/test");
        // Both halves have to go: the answer held in the process, and the item that would outlive
        // it.
        NVJHUUID::resetForTesting();
        NVJHKeyChain::deleteDataWithServiceDomain(NVJHUUID::kDeviceItem);
    }

    void cleanup() { NVJHUUID::resetForTesting(); }

    void answersTheFingerprintAndKeepsIt()
    {
        const QString id = NVJHUUID::uuidForDevice();
        QCOMPARE(id, NVJHDeviceInfoUUID::createDeviceInfoUUID());
        QCOMPARE(NVJHUUID::uuidForDevice(), id);
        QCOMPARE(storedItem(), id);

        // The next process overwrites a stale item with the fingerprint.
        QVERIFY(NVJHKeyChain::setData("AAAAAAAA-AAAA-AAAA-AAAA-AAAAAAAAAAAA", NVJHUUID::kDeviceItem));
        // Without the reset the identifier held in memory would answer, and the stale item would
        // be neither looked at nor replaced.
        NVJHUUID::resetForTesting();
        QCOMPARE(NVJHUUID::uuidForDevice(), id);
        QCOMPARE(storedItem(), id);
    }

    void fallsBackInOrderWhenTheFingerprintFails_data()
    {
        QTest::addColumn<QString>("item");        // "" = no item
        QTest::addColumn<QString>("advertising");
        QTest::addColumn<QString>("expected");    // "random" = a new UUID
        const QString stored = "11111111-2222-3333-4444-555555555555";
        const QString idfa = "ABCDEF01-2345-6789-ABCD-EF0123456789";
        const QString zero = NVJHUUID::kZeroIdentifier;
        // The rows go down the order of the sources: stored item, advertising identifier, new
        // random UUID. The zero identifier counts as no answer in either of the first two places,
        // so a stored zero is passed over and then overwritten.
        QTest::newRow("stored item wins") << stored << idfa << stored;
        QTest::newRow("no item: advertising id") << "" << idfa << idfa;
        QTest::newRow("zero item passed over") << zero << idfa << idfa;
        QTest::newRow("zero item, tracking off") << zero << zero << "random";
        QTest::newRow("nothing at all") << "" << "" << "random";
    }

    void fallsBackInOrderWhenTheFingerprintFails()
    {
        QFETCH(QString, item);
        QFETCH(QString, advertising);
        QFETCH(QString, expected);
        if (!item.isEmpty())
            QVERIFY(NVJHKeyChain::setData(item, NVJHUUID::kDeviceItem));
        // An empty string is how a fingerprint reports failure; this is what opens the way to the
        // other sources.
        NVJHUUID::setFingerprintForTesting([] { return QString(); });
        NVJHUUID::setAdvertisingIdentifierForTesting([advertising] { return advertising; });

        const QString id = NVJHUUID::uuidForDevice();
        if (expected == "random") {
            QVERIFY2(hasIdentifierShape(id) && id != NVJHUUID::kZeroIdentifier, qPrintable(id));
            // Kept: the stored item answers in the next process.
            NVJHUUID::resetForTesting();
            // The fingerprint has to fail again after the reset, or it would answer before the
            // stored item. A second random UUID would not equal id, so a match shows that the item
            // was read.
            NVJHUUID::setFingerprintForTesting([] { return QString(); });
            QCOMPARE(NVJHUUID::uuidForDevice(), id);
        } else {
            QCOMPARE(id, expected);
        }
        // Whichever source answered, its identifier must end up in the item; this is what keeps a
        // random one from changing at the next start.
        QCOMPARE(storedItem(), id);
    }

    void advertisingIdentifierIsZeroWithTrackingOff()
    {
        QCOMPARE(NVJHUUID::uuidForIDFA(), NVJHUUID::kZeroIdentifier);
    }

    void storedIdentifiersAreKeptPerStore()
    {
        // init() clears the device item alone, so the other stores are emptied here to have each
        // identifier made anew.
        NVJHKeyChain::deleteDataWithServiceDomain(NVJHUUID::kServiceDomainItem);
        UserDefaults::standard().remove(NVJHUUID::kInstallKey);
        UserDefaults::standard().remove(NVJHUUID::kVendorKey);

        const QString install = NVJHUUID::uuidForInstall();
        QVERIFY(hasIdentifierShape(install));
        QCOMPARE(UserDefaults::standard().string(NVJHUUID::kInstallKey), install);
        QCOMPARE(NVJHUUID::uuidForInstall(), install);

        const QString vendor = NVJHUUID::uuidForIDFV();
        QVERIFY(hasIdentifierShape(vendor));
        QVERIFY(vendor != install);
        QCOMPARE(UserDefaults::standard().string(NVJHUUID::kVendorKey), vendor);
        QCOMPARE(NVJHUUID::uuidForIDFV(), vendor);

        const QString keychain = NVJHUUID::uuidForKeychain();
        QVERIFY(hasIdentifierShape(keychain));
        QCOMPARE(NVJHUUID::uuidForKeychain(), keychain);
        QCOMPARE(NVJHKeyChain::getDataWithServiceDomain(NVJHUUID::kServiceDomainItem).value_or(""), keychain);

        const QString appOpen = NVJHUUID::uuidForAppOpen();
        QCOMPARE(NVJHUUID::uuidForAppOpen(), appOpen);
        // The identifier of this start is read from the shared manager, and it must not be one of
        // the stored ones.
        QCOMPARE(NVJHUUID::shareManager().appOpenUUID(), appOpen);
        QVERIFY(appOpen != install && appOpen != keychain);
        NVJHKeyChain::deleteDataWithServiceDomain(NVJHUUID::kServiceDomainItem);
    }
};

// In a private D-Bus session, against a fake Secret Service.
class DeviceIdentifierKeychainTest : public QObject
{
    Q_OBJECT

    static QString stored(const FakeSecretService &keyring)
    {
        // Reads the item from the fake service directly, past NVJHKeyChain's own lookup. The two
        // fallback texts tell a missing item from one in the wrong form when a comparison fails.
        const auto data = keyring.secret({{"account", NVJHUUID::kDeviceItem}});
        return data ? NVJHKeyChain::unarchive(*data).value_or("(not an archive)") : QString("(nothing)");
    }

private slots:
    void workedOutOncePerProcessAndWrittenOnlyWhenChanged()
    {
        // Where this answers false the body ends without a check, and the function counts as
        // passed in this process.
        if (!TestSupport::inPrivateSession(metaObject()->className()))
            return;
        FakeSecretService keyring;
        QVERIFY(keyring.isRegistered());
        const QString id = "0A1B2C3D-0000-4000-8000-00000000ABCD";
        int computed = 0;
        const auto fingerprint = [&computed, id] {
            ++computed;
            return id;
        };

        NVJHUUID::setFingerprintForTesting(fingerprint);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(NVJHUUID::uuidForDevice(), id);
        QCOMPARE(computed, 1);
        QCOMPARE(keyring.callCount("CreateItem"), 1);
        QCOMPARE(stored(keyring), id);

        // The next process finds the same value and writes nothing.
        NVJHUUID::resetForTesting();
        NVJHUUID::setFingerprintForTesting(fingerprint);
        QCOMPARE(NVJHUUID::uuidForDevice(), id);
        QCOMPARE(keyring.callCount("CreateItem"), 1);

        // Another value is replaced.
        QVERIFY(NVJHKeyChain::setData("11111111-2222-3333-4444-555555555555", NVJHUUID::kDeviceItem));
        NVJHUUID::resetForTesting();
        NVJHUUID::setFingerprintForTesting(fingerprint);
        QCOMPARE(NVJHUUID::uuidForDevice(), id);
        // One write for the first start, one by the test's own setData and one to replace that
        // value make three; the second start added none. The Delete count of 0 below shows that
        // the value is replaced without removing the item first.
        QCOMPARE(keyring.callCount("CreateItem"), 3);
        QCOMPARE(stored(keyring), id);
        QCOMPARE(keyring.callCount("Delete"), 0);
    }

    // With the keyring stalled, a random identifier (no fingerprint, tracking off) still
    // holds for the whole process.
    void stalledKeyringLeavesTheIdentifierInMemory()
    {
        if (!TestSupport::inPrivateSession(metaObject()->className()))
            return;
        FakeSecretService keyring;
        QVERIFY(keyring.isRegistered());
        keyring.setAnswer("*", FakeSecretService::Answer::Stall);
        NVJHUUID::setFingerprintForTesting([] { return QString(); });

        const QString id = NVJHUUID::uuidForDevice();
        QVERIFY2(hasIdentifierShape(id), qPrintable(id));
        // No store can answer here, so a random identifier that was not held in memory would
        // differ from call to call.
        QCOMPARE(NVJHUUID::uuidForDevice(), id);
        QCOMPARE(NVJHUUID::uuidForDevice(), id);
    }
};

H5HOST_TEST(FingerprintTest)
H5HOST_TEST(KeyChainArchiveTest)
H5HOST_TEST(NVJHKeyChainTest)
H5HOST_TEST(NVJHUUIDTest)
H5HOST_TEST(DeviceIdentifierKeychainTest)
#include "tst_nvjhuuid.moc"
