/*
 * Checks the key-value store behind UserDefaults::standard() and the INI file it writes. Values go
 * in through setValue and are read back through the same instance, through a second QSettings on
 * the file, or from the file's bytes. The instance is shared by all the tests here, so a key set
 * in one is still held in the next unless it was removed.
 */
#include "PropertyList.h"
#include "TestRegistry.h"
#include "UserDefaults.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

class UserDefaultsTest : public QObject
{
    Q_OBJECT
private slots:
    void valuesSurviveIntoAFreshReader()
    {
        UserDefaults &defaults = UserDefaults::standard();
        defaults.setValue("kShowShopTime", QStringLiteral("2026121442玩家"));
        defaults.setValue("count", 7);
        defaults.setValue("shown", true);
        defaults.synchronize();

        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // The closing slash makes the identifier match as a whole folder name, not as the
        // beginning of a longer one.
        QVERIFY(defaults.filePath().startsWith(config + "/" + Bundle::identifier() + "/"));

        // What the next launch reads: a reader that shares nothing with this one.
        QSettings next(defaults.filePath(), QSettings::IniFormat);
        QCOMPARE(next.value("kShowShopTime").toString(), QStringLiteral("2026121442玩家"));
        QCOMPARE(next.value("count").toInt(), 7);
        QCOMPARE(next.value("shown").toBool(), true);
    }

    void absentAndRemovedKeysReadAsNothing()
    {
        UserDefaults &defaults = UserDefaults::standard();
        QVERIFY(defaults.string("never-set").isNull());
        QVERIFY(!defaults.value("never-set").isValid());
        QVERIFY(!defaults.boolValue("never-set"));

        // A stored empty text has to stay distinct from an absent key: the first reads as empty
        // but not null, the second as null. Comparing with "" would not tell them apart.
        defaults.setValue("kShowBugTime", QString(""));
        QVERIFY(!defaults.string("kShowBugTime").isNull());
        QVERIFY(defaults.string("kShowBugTime").isEmpty());

        defaults.remove("kShowBugTime");
        QVERIFY(defaults.string("kShowBugTime").isNull());
        QSettings next(defaults.filePath(), QSettings::IniFormat);
        QVERIFY(!next.contains("kShowBugTime"));
    }

    // Another process may empty or rewrite the file while this one runs (a tool or a test
    // against the same home). The next write of this process keeps what it holds.
    void anotherWritersChangeDoesNotTakeThisProcesssValues_data()
    {
        QTest::addColumn<QByteArray>("rewritten");
        // The emptied row leaves nothing to merge with, and the other row brings a key this
        // process has not set. QSettings keeps keys without a group under [General].
        QTest::newRow("emptied") << QByteArray();
        QTest::newRow("rewritten without the key") << QByteArray("[General]\nother=1\n");
    }

    void anotherWritersChangeDoesNotTakeThisProcesssValues()
    {
        QFETCH(QByteArray, rewritten);
        UserDefaults &defaults = UserDefaults::standard();
        defaults.setValue("TJ_username", QStringLiteral("demo001"));

        QFile file(defaults.filePath());
        // Writes straight to the file, past UserDefaults, so that the file and the values held by
        // this process disagree before the next setValue.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(rewritten);
        file.close();

        // Only this key is set, yet the write must also put TJ_username back into a file that lost
        // it.
        defaults.setValue("TJ_noticeId", QStringLiteral("1"));
        QCOMPARE(defaults.string("TJ_username"), QStringLiteral("demo001"));
        QCOMPARE(defaults.string("TJ_noticeId"), QStringLiteral("1"));
        // A removal writes the file too. It has to keep TJ_username and must not bring the removed
        // key back from the earlier contents.
        defaults.remove("TJ_noticeId");
        QCOMPARE(defaults.string("TJ_username"), QStringLiteral("demo001"));

        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY2(written.contains("TJ_username=demo001"), written.constData());
        QVERIFY2(!written.contains("TJ_noticeId"), written.constData());
        // What the other writer added stays.
        QCOMPARE(written.contains("other=1"), rewritten.contains("other=1"));
    }

    void boolAndTextReading_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<QString>("asText");
        // A stored boolean reads as the word true or false, unlike Value::text, which gives 1 or 0
        // for a JSON boolean.
        QTest::newRow("true") << QVariant(true) << true << "true";
        QTest::newRow("false") << QVariant(false) << false << "false";
        QTest::newRow("number") << QVariant(12) << true << "12";
        QTest::newRow("zero") << QVariant(0) << false << "0";
        QTest::newRow("YES text") << QVariant("YES") << true << "YES";
        QTest::newRow("no text") << QVariant("no") << false << "no";
    }

    void boolAndTextReading()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, asBool);
        QFETCH(QString, asText);
        UserDefaults &defaults = UserDefaults::standard();
        // The rows reuse one key with values of different types, so each write has to replace the
        // type along with the value.
        defaults.setValue("flag", stored);
        QCOMPARE(defaults.boolValue("flag"), asBool);
        QCOMPARE(defaults.string("flag"), asText);
    }
};

H5HOST_TEST(UserDefaultsTest)
#include "tst_userdefaults.moc"
