/*
 * Tests what the shared store remembers, where it puts it, and how it reads values shipped with
 * the app. Dropping the instance and asking for it again plays the part of a restart, which
 * separates stored values from those held in memory. Plain values are looked for in the user
 * defaults file and credentials in the keychain, while the bundle tests build a temporary resource
 * root with its own plist and channel folder. The last test races threads for the first instance.
 * Cleanup drops the store after each test, so each one starts by making its own.
 */
#include "FakeSecretService.h"
#include "Keychain.h"
#include "Resources.h"
#include "ShareVale.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <thread>

namespace {

// The three values as property-list elements.
void writeTJPlist(const QString &root, const QString &agent, const QString &appID = "<string>2001</string>",
                  const QString &gameID = "<string>3001</string>")
{
    QDir().mkpath(root + "/app");
    QFile file(root + "/app/TJ.plist");
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Only the agent may be given as bare text: agent9 is wrapped in a string element, while text
    // that begins with an angle bracket goes in as it is. The app and game ids must already be
    // elements. The three places are filled in one pass, by number and not by their order in the
    // text.
    file.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>TARVOCMS_APPID</key>%2
<key>TARVOCMS_GAMEID</key>%3
<key>TARVOCMS_AGENT</key>%1
</dict></plist>)").arg(agent.startsWith('<') ? agent : "<string>" + agent + "</string>", appID, gameID).toUtf8());
}

} // namespace

class ShareValeTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // By now the test's temporary folder has been removed, so the root must stop pointing
        // there before another store reads from it.
        Resources::setRootForTesting(QString());
        ShareVale::distroyInstance();
    }

    void freshInstallationDoesNotSignInByItself()
    {
        ShareVale *store = ShareVale::sharedInstance();
        QCOMPARE(store->loginStyle(), 0u);
        QVERIFY(!store->isNotAutoLogin());
        // isNull is asked because QString compares null and empty as equal, so a comparison with
        // an empty string could not tell them apart.
        QVERIFY(store->userName().isNull());
        QVERIFY(store->passWord().isNull());
        QCOMPARE(store->phoneType(), QString("3"));
        QVERIFY(!store->isHideSuspend());
    }

    void valuesSurviveARestartOfTheStore()
    {
        if (!TestSupport::hasPrivateKeyring())
            QSKIP("needs the private keyring of scripts/test");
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

        // From here on the getters answer from a new instance, so a value that lived only in the
        // old one's fields would be lost.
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
        // The keychain is asked directly because reading a secret through a new store does not
        // prove it was stored: one the keychain refused outlives the store as well.
        QCOMPARE(Keychain::genericPassword(ShareVale::keychainService(), "TJ_sid"), QByteArray("sid-456"));
        QFile file(UserDefaults::standard().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        // Finding the plain user name first shows that the values have reached the file, which
        // gives the absence of the secrets its meaning.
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

    // In a private D-Bus session against a fake keyring: a secret the keychain refuses holds
    // for the rest of the process, and what the keychain had stays there.
    void refusedSecretsHoldForTheProcess()
    {
        if (!TestSupport::inPrivateSession(metaObject()->className()))
            return;
        FakeSecretService keyring;
        QVERIFY(keyring.isRegistered());
        // The fake is searched by account alone, so this name must match the one the store saves
        // the password under.
        const QMap<QString, QString> item{{"account", "TJ_pwd"}};
        ShareVale *store = ShareVale::sharedInstance();
        store->setPassWord("old-pw");
        QCOMPARE(store->passWord(), QString("old-pw"));

        keyring.setAnswer("CreateItem", FakeSecretService::Answer::Fail);
        store->setPassWord("new-pw");
        QCOMPARE(store->passWord(), QString("new-pw"));
        ShareVale::distroyInstance();
        // The new instance gives new-pw while the keyring still has old-pw, so a refused value is
        // kept outside the instance and goes before what the keychain holds.
        QCOMPARE(ShareVale::sharedInstance()->passWord(), QString("new-pw"));
        QCOMPARE(keyring.secret(item).value_or("missing"), QByteArray("old-pw"));

        // Now clearing is refused too. The null must still win over the old-pw left in the
        // keyring, or a cleared password would come back.
        keyring.setAnswer("Delete", FakeSecretService::Answer::Fail);
        ShareVale::sharedInstance()->setPassWord(QString());
        QVERIFY(ShareVale::sharedInstance()->passWord().isNull());

        // Once the keychain takes a value again, it is the one read.
        keyring.setAnswer("CreateItem", FakeSecretService::Answer::Normally);
        ShareVale::sharedInstance()->setPassWord("third-pw");
        QCOMPARE(keyring.secret(item).value_or("missing"), QByteArray("third-pw"));
        QCOMPARE(ShareVale::sharedInstance()->passWord(), QString("third-pw"));
    }

    void channelIdRules_data()
    {
        // folder tells whether the channel folder exists at all. An entry with a slash is made as
        // a path of directories, one without as an empty file; the id comes from the entry's name,
        // not from its content.
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number with blank and line feed") << true << QStringList{"1024 \n"} << "1024";
        // The file b7 is listed before the directory a5, yet a5 is the answer: the order of names
        // decides, a directory counts like a file, and inner below it plays no part.
        QTest::newRow("first by name") << true << QStringList{"b7", "a5/inner"} << "a5";
        // agent9 is the agent in the plist, which takes over when the folder is empty or missing.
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
        // The store is first asked for once the files are in place, and cleanup dropped the one of
        // the row before, so no id found earlier can answer here.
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

        // The same instance is asked again on purpose: the nulls it gave before the plist existed
        // must not have been remembered as final.
        writeTJPlist(root.path(), "agent9");
        QCOMPARE(store->appID(), QString("2001"));
        QCOMPARE(store->gameID(), QString("3001"));
        QCOMPARE(store->chanelid(), QString("agent9"));
        // The plist written here carries an app id, a game id and an agent but no app key, so this
        // one stays null.
        QVERIFY(store->appKey().isNull());
    }

    // Bundle values are read as their "%@" texts, as every value from outside is.
    void bundleValuesAreTheirTexts()
    {
        QTemporaryDir root;
        writeTJPlist(root.path(), "<true/>", "<integer>2001</integer>", "<real>3.5</real>");
        Resources::setRootForTesting(root.path());
        ShareVale *store = ShareVale::sharedInstance();
        QCOMPARE(store->appID(), QString("2001"));
        QCOMPARE(store->gameID(), QString("3.5"));
        // A true element has the text 1, as Foundation prints a true number, and with no channel
        // folder the agent's text becomes the channel id.
        QCOMPARE(store->chanelid(), QString("1"));
    }

    // Rounds of threads released together onto a dropped store, each spinning until the
    // round starts so that they ask within a few instructions of each other: every round
    // hands all of them one instance.
    void sharedInstanceIsMadeOnceUnderTheLock()
    {
        // hardware_concurrency may return 0 when the count is unknown. The clamp turns 0 into 2,
        // the fewest that can race, and 16 into 8.
        const int threadCount = int(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
        constexpr int kRounds = 2000;
        std::vector<ShareVale *> seen(threadCount, nullptr);
        // No round has the number -1, so the threads wait until round 0 is released.
        std::atomic<int> round{-1};
        std::atomic<int> finished{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&, t] {
                for (int r = 0; r < kRounds; ++r) {
                    while (round.load(std::memory_order_acquire) != r)
                        std::this_thread::yield();
                    // Each thread writes only its own slot. The increment after it publishes the
                    // write to the main thread, which reads the slots once it has seen the full
                    // count.
                    seen[t] = ShareVale::sharedInstance();
                    finished.fetch_add(1, std::memory_order_acq_rel);
                }
            });
        }
        int splitRounds = 0;
        for (int r = 0; r < kRounds; ++r) {
            // At this point all workers have reported the last round and wait for the next, so
            // none is asking for the store while it is dropped.
            ShareVale::distroyInstance();
            // The count must be zero before the round is released; zeroed later, it could wipe out
            // a quick thread's increment and the wait below would not end.
            finished.store(0);
            round.store(r, std::memory_order_release);
            while (finished.load(std::memory_order_acquire) != threadCount)
                std::this_thread::yield();
            // The instance left after the race is the measure: a thread holding another pointer
            // was given a second store. The pointers are compared, not followed.
            const ShareVale *kept = ShareVale::sharedInstance();
            if (std::any_of(seen.begin(), seen.end(), [kept](const ShareVale *store) { return store != kept; }))
                ++splitRounds;
        }
        for (auto &thread : threads)
            thread.join();
        // The verdict comes after the joins because a failing QVERIFY2 returns at once, and
        // destroying a thread that is still joinable terminates the process.
        QVERIFY2(splitRounds == 0,
                 qPrintable(QString("%1 of %2 rounds handed out a second store").arg(splitRounds).arg(kRounds)));
    }
};

H5HOST_TEST(ShareValeTest)
#include "tst_sharevale.moc"
