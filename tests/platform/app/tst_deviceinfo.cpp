/*
 * Checks the machine facts that DeviceInfo reports, first against the real machine and then
 * against small system files written under a temporary folder. The file root is state shared by
 * the whole process, so the tests that move it rely on the cleanup after each of them to put it
 * back. An empty root shows what each getter gives when its source is missing, and the
 * table-driven test shows how the files' text becomes values.
 */
#include "DeviceInfo.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class DeviceInfoTest : public QObject
{
    Q_OBJECT

    static void writeFile(const QString &root, const QString &path, const QByteArray &contents)
    {
        QDir().mkpath(QFileInfo(root + path).path());
        QFile file(root + path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

private slots:
    // Runs after each test and each data row, also when a check has failed. By then the test's
    // temporary folder is gone, so a root left behind would point at nothing.
    void cleanup() { DeviceInfo::setFileRootForTesting(QString()); }

    void factsOfThisMachineAreDefined()
    {
        QVERIFY(!DeviceInfo::machine().isEmpty());
        QVERIFY((QStringList{"x86_64", "x86", "arm64", "arm", "unkown"}).contains(DeviceInfo::cpuType()));
        QVERIFY(DeviceInfo::physicalMemory() > 0);
        const auto boot = DeviceInfo::bootTimeSeconds();
        QVERIFY(boot.has_value());
        // Boot time is in seconds since the epoch, so it can't lie ahead of the current time.
        QVERIFY(*boot > 0 && *boot <= QDateTime::currentSecsSinceEpoch());
        QVERIFY(DeviceInfo::diskTotalBytes(QDir::homePath()) > 0);
        QVERIFY(DeviceInfo::pathCreationDate("/").isValid());
        QVERIFY(DeviceInfo::pathModificationDate("/").isValid());
        QCOMPARE(DeviceInfo::advertisingIdentifier(), QString("00000000-0000-0000-0000-000000000000"));
        QVERIFY(!DeviceInfo::advertisingTrackingEnabled());
    }

    void failingSourcesGiveTheirDefinedValues()
    {
        QTemporaryDir empty;
        DeviceInfo::setFileRootForTesting(empty.path());
        // A missing source gives an empty string that is not null, so callers can tell it from a
        // default-made QString.
        QVERIFY(DeviceInfo::model().isEmpty() && !DeviceInfo::model().isNull());
        QVERIFY(DeviceInfo::systemVersion().isEmpty() && !DeviceInfo::systemVersion().isNull());
        QVERIFY(DeviceInfo::deviceName().isEmpty());
        QCOMPARE(DeviceInfo::physicalMemory(), 0);
        QVERIFY(!DeviceInfo::bootTimeSeconds().has_value());
        QCOMPARE(DeviceInfo::diskTotalBytes("/no/such/path"), 0);
        QCOMPARE(DeviceInfo::diskTotalBytes(""), 0);
        QVERIFY(!DeviceInfo::pathCreationDate("/no/such/path").isValid());
        QVERIFY(!DeviceInfo::pathModificationDate("/no/such/path").isValid());
    }

    void systemFilesAreRead_data()
    {
        QTest::addColumn<QByteArray>("osRelease");
        QTest::addColumn<QByteArray>("debianVersion");
        QTest::addColumn<QString>("version");
        // No Debian file is written for this row, so the id stands alone, without its quotes.
        QTest::newRow("quoted id") << QByteArray("NAME=\"X\"\nVERSION_ID=\"12\"\n") << QByteArray() << "12";
        // The Debian file refines the id: 12 becomes 12.11.
        QTest::newRow("point release") << QByteArray("VERSION_ID=12\n") << QByteArray("12.11\n") << "12.11";
        // A codename is no point release, so the id 12 stays.
        QTest::newRow("testing codename") << QByteArray("VERSION_ID='12'\n") << QByteArray("trixie/sid\n") << "12";
        // Without an id the Debian file is not used by itself, and the version is empty.
        QTest::newRow("no id") << QByteArray("NAME=\"X\"\n") << QByteArray("12.11\n") << "";
    }

    void systemFilesAreRead()
    {
        QFETCH(QByteArray, osRelease);
        QFETCH(QByteArray, debianVersion);
        QFETCH(QString, version);
        QTemporaryDir root;
        writeFile(root.path(), "/usr/lib/os-release", osRelease);
        // An empty column means the file is absent, not present with no content.
        if (!debianVersion.isEmpty())
            writeFile(root.path(), "/etc/debian_version", debianVersion);
        writeFile(root.path(), "/proc/meminfo", "MemTotal:        2048 kB\nMemFree:  10 kB\n");
        writeFile(root.path(), "/proc/stat", "cpu  1 2 3\nbtime 1797224097\nprocesses 5\n");
        writeFile(root.path(), "/sys/class/dmi/id/product_name", "Desk 7\n");
        writeFile(root.path(), "/etc/hostname", "玩家的电脑\n");
        DeviceInfo::setFileRootForTesting(root.path());

        QCOMPARE(DeviceInfo::systemVersion(), version);
        // The file counts in kB and the getter in bytes: 2048 kB is 2097152.
        QCOMPARE(DeviceInfo::physicalMemory(), 2048 * 1024);
        // A missing boot time becomes -1, which fails the comparison instead of reading an empty
        // optional.
        QCOMPARE(DeviceInfo::bootTimeSeconds().value_or(-1), 1797224097);
        QCOMPARE(DeviceInfo::model(), QString("Desk 7"));
        QCOMPARE(DeviceInfo::deviceName(), QString("玩家的电脑"));
    }
};

H5HOST_TEST(DeviceInfoTest)
#include "tst_deviceinfo.moc"
