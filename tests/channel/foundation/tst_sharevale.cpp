#include "Keychain.h"
#include "Resources.h"
#include "ShareVale.h"
#include "TestRegistry.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

namespace {

void writeTJPlist(const QString &root, const QString &agent)
{
    QDir().mkpath(root + "/app");
    QFile file(root + "/app/TJ.plist");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>TARVOCMS_APPID</key><string>2001</string>
<key>TARVOCMS_GAMEID</key><string>3001</string>
<key>TARVOCMS_AGENT</key><string>%1</string>
</dict></plist>)").arg(agent).toUtf8());
}

} // namespace

class ShareValeTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Resources::setRootForTesting(QString());
        ShareVale::distroyInstance();
    }

    void freshInstallationDoesNotSignInByItself()
    {
        ShareVale *store = ShareVale::sharedInstance();
        QCOMPARE(store->loginStyle(), 0u);
        QVERIFY(!store->isNotAutoLogin());
        QVERIFY(store->userName().isNull());
        QVERIFY(store->passWord().isNull());
        QCOMPARE(store->phoneType(), QString("3"));
        QVERIFY(!store->isHideSuspend());
    }

    void valuesSurviveARestartOfTheStore()
    {
        ShareVale *store = ShareVale::sharedInstance();
        store->setLoginStyle(1);
        store->setUserName("player01");
        store->setPassWord("secret-pw");
        store->setLoginToken("tok-123");
        store->setSid("sid-456");
        store->setSubUserName("sub01");
        store->setIsRz(1);
        store->setNoticeId("n7");
        store->setIsNotAutoLogin(true);
        store->setSuGiftCount(3);
        store->setIsHideSuspend(true);
        store->setIosWapBoxUrl("http://box");

        ShareVale::distroyInstance();
        store = ShareVale::sharedInstance();
        QCOMPARE(store->loginStyle(), 1u);
        QCOMPARE(store->userName(), QString("player01"));
        QCOMPARE(store->passWord(), QString("secret-pw"));
        QCOMPARE(store->loginToken(), QString("tok-123"));
        QCOMPARE(store->sid(), QString("sid-456"));
        QCOMPARE(store->subUserName(), QString("sub01"));
        QCOMPARE(store->isRz().toInt(), 1);
        QCOMPARE(store->noticeId(), QString("n7"));
        QVERIFY(store->isNotAutoLogin());
        QCOMPARE(store->suGiftCount(), 3);
        // Memory values start over with every process.
        QVERIFY(!store->isHideSuspend());
        QVERIFY(store->iosWapBoxUrl().isNull());

        // Credentials are in the keychain, never in the user defaults file.
        QCOMPARE(Keychain::genericPassword(ShareVale::keychainService(), "TJ_loginToken"), QByteArray("tok-123"));
        QCOMPARE(Keychain::genericPassword(ShareVale::keychainService(), "TJ_sid"), QByteArray("sid-456"));
        QFile file(UserDefaults::standard().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY(stored.contains("player01"));
        for (const QByteArray secret : {"secret-pw", "tok-123", "sid-456"})
            QVERIFY2(!stored.contains(secret), secret.constData());

        // Absent values clear what was stored; logout keeps the password.
        store->setLoginToken(QString());
        store->setUserName("");
        store->setLoginStyle(2);
        QVERIFY(store->loginToken().isNull());
        QCOMPARE(store->userName(), QString(""));
        QCOMPARE(store->passWord(), QString("secret-pw"));
    }

    void channelIdRules_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number with blank and line feed") << true << QStringList{"1024 \n"} << "1024";
        QTest::newRow("first by name") << true << QStringList{"b7", "a5/inner"} << "a5";
        QTest::newRow("empty folder") << true << QStringList{} << "agent9";
        QTest::newRow("no folder") << false << QStringList{} << "agent9";
    }

    void channelIdRules()
    {
        QFETCH(bool, folder);
        QFETCH(QStringList, entries);
        QFETCH(QString, expected);
        QTemporaryDir root;
        writeTJPlist(root.path(), "agent9");
        const QString channel = root.path() + "/app/TJAppInfo/Channel";
        if (folder)
            QDir().mkpath(channel);
        for (const QString &entry : entries) {
            if (entry.contains('/')) {
                QDir().mkpath(channel + "/" + entry);
            } else {
                QFile file(channel + "/" + entry);
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        Resources::setRootForTesting(root.path());
        QCOMPARE(ShareVale::sharedInstance()->chanelid(), expected);
    }

    void bundleValuesAreLookedForUntilFound()
    {
        QTemporaryDir root;
        QDir().mkpath(root.path() + "/app");
        Resources::setRootForTesting(root.path());
        ShareVale *store = ShareVale::sharedInstance();
        QVERIFY(!ShareVale::getTJPlist());
        QVERIFY(store->appID().isNull());
        QVERIFY(store->gameID().isNull());
        QVERIFY(store->chanelid().isNull());

        writeTJPlist(root.path(), "agent9");
        QCOMPARE(store->appID(), QString("2001"));
        QCOMPARE(store->gameID(), QString("3001"));
        QCOMPARE(store->chanelid(), QString("agent9"));
        QVERIFY(store->appKey().isNull());
    }

    void sharedInstanceIsMadeOnceUnderTheLock()
    {
        ShareVale::distroyInstance();
        std::vector<ShareVale *> seen(8, nullptr);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&seen, i] { seen[i] = ShareVale::sharedInstance(); });
        for (auto &thread : threads)
            thread.join();
        for (ShareVale *store : seen)
            QCOMPARE(store, seen.front());
        QCOMPARE(ShareVale::sharedInstance(), seen.front());
    }
};

H5HOST_TEST(ShareValeTest)
#include "tst_sharevale.moc"
