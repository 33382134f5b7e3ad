/*
 * Drives the boot engine against a fake service, recorded windows and a manual clock. A role
 * report fetches the menu groups and may start countdowns; when these end, the engine shows
 * pop-ups, opens windows or sends further requests, and the tests compare the recorded calls,
 * timer keys and request fields. The clock moves only when a test advances it, while replies
 * arrive through the event loop and have to be waited for. State such as stored day keys and open
 * windows carries over between reports within one test.
 */
#include "NVJHCountdown.h"
#include "NVJHTool.h"
#include "PropsFixture.h"
#include "Settings.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "UserDefaults.h"

#include <QJsonDocument>
#include <QTest>

namespace {
QString ids(const QList<NVJHMenuItem> &items)
{
    QStringList out;
    for (const NVJHMenuItem &item : items)
        out << item.menu_id;
    return out.join(',');
}

// Looks at the shared countdown's keys, so it tells whether a timer is pending without moving the
// clock.
bool running(const QString &key)
{
    return NVJHCountdown::shareInstance()->timerDictionary().contains(key);
}
} // namespace

// Qt Test calls init and cleanup around each test function and each data row, so rows share no
// service, recorder or tool.
class BootEngineTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PropsServiceFixture> f;
    std::unique_ptr<RecordingWindows> windows;
    std::unique_ptr<NVJHTool> tool;

    // A role report that starts the timers, answered with data; waits for its reply.
    void report(const QJsonObject &data, const NVJSuperRoleModel &role = propsRole())
    {
        f->boot(data);
        bool answered = false;
        // The reply block sets a local by reference, which is why the helper waits for it before
        // returning. No failure block is passed, so a refused report shows up as a timeout here.
        tool->bootIndexWithRoleInfo(role, false, true, [&](const NVJHMenuGroups &) { answered = true; }, nullptr);
        QVERIFY(TestSupport::waitFor([&] { return answered; }));
    }

private slots:
    void init()
    {
        f = std::make_unique<PropsServiceFixture>();
        windows = std::make_unique<RecordingWindows>();
        tool = std::make_unique<NVJHTool>();
    }
    void cleanup()
    {
        // The tool goes first, while the windows link, the service and the manual clock it works
        // with still exist. The fixture goes last, since its destructor resets the countdowns
        // under that clock.
        tool.reset();
        windows.reset();
        f.reset();
    }

    void groupsFollowTheServiceOrderWithTheTurntableBehindTheStore_data()
    {
        QTest::addColumn<QStringList>("menuList");
        QTest::addColumn<QString>("gift");
        QTest::addColumn<QString>("mall");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<int>("turntable");
        // Menu 15 moves to index 1, right behind store 11, although the service lists it last; 12
        // shifts to index 2.
        QTest::newRow("store first") << QStringList{"11", "12", "15"} << "" << "11,15,12" << "" << 1;
        // With no 11 to follow, 15 goes to the front, ahead of the 12 that was listed before it.
        QTest::newRow("no store") << QStringList{"12", "15"} << "" << "15,12" << "" << 0;
        // Listed before the store while the group is still empty: kept, not lost past the end.
        QTest::newRow("turntable before store") << QStringList{"15", "11", "12"} << "" << "15,11,12" << "" << 0;
        // Menus 7 and 2 appear in both the gift and the discount group in service order, and 99
        // lands in no group. The index is -1 when 15 is absent.
        QTest::newRow("no turntable") << QStringList{"7", "2", "11", "99"} << "7,2" << "11" << "7,2" << -1;
        QTest::newRow("nothing configured") << QStringList{} << "" << "" << "" << -1;
    }
    void groupsFollowTheServiceOrderWithTheTurntableBehindTheStore()
    {
        QFETCH(QStringList, menuList);
        const NVJHMenuGroups groups = NVJHTool::buildGroups(menuList, NVJHMenuInfo::fromBundle());
        QTEST(ids(groups.value("1")), "gift");
        QTEST(ids(groups.value("2")), "mall");
        QTEST(ids(groups.value("3")), "discount");
        QTEST(NVJHTool::turntableIndex(groups.value("2")), "turntable");
    }

    void dayKeysAndLevelRanges()
    {
        // Month and day are padded to two digits, and an underscore separates the date from the
        // player id.
        QCOMPARE(NVJHTool::dayKey(QDate(2026, 3, 5), "77"), QString("20260305_77"));
        // Unpadded, these two days once gave the same key.
        QVERIFY(NVJHTool::dayKey(QDate(2026, 1, 12), "77") != NVJHTool::dayKey(QDate(2026, 11, 2), "77"));
        // Run together without padding or separator, both would read 20261117: 2026-1-1 with 17,
        // and 2026-1-11 with 7.
        QVERIFY(NVJHTool::dayKey(QDate(2026, 1, 1), "17") != NVJHTool::dayKey(QDate(2026, 1, 11), "7"));

        const QStringList ranges{"1,10", "20,30"};
        // Matching any one range is enough, and both bounds belong to it: 20 and 30 match "20,30",
        // while 31 does not.
        QVERIFY(NVJHTool::levelMatches(ranges, "25"));
        QVERIFY(NVJHTool::levelMatches(ranges, "20"));
        QVERIFY(NVJHTool::levelMatches(ranges, "30"));
        QVERIFY(!NVJHTool::levelMatches(ranges, "31"));
        // A range needs exactly two parts. A single number or three numbers match nothing, even
        // where the level equals one of them.
        QVERIFY(!NVJHTool::levelMatches({"5"}, "5"));
        QVERIFY(!NVJHTool::levelMatches({"1,2,3"}, "2"));
        // Spaces and trailing letters around a bound are tolerated: " 3, 9x" reads as 3 to 9, so
        // level 9 still matches.
        QVERIFY(NVJHTool::levelMatches({" 3, 9x"}, "9"));
    }

    void everyBootReplyReplacesTheGroups()
    {
        f->boot(bootData({"2", "11"}));
        NVJHMenuGroups got;
        int replies = 0;
        auto success = [&](const NVJHMenuGroups &groups) {
            got = groups;
            ++replies;
        };
        tool->bootIndexWithRoleInfo(propsRole(), false, false, success, nullptr);
        QVERIFY(TestSupport::waitFor([&] { return replies == 1; }));
        QCOMPARE(ids(got.value("1")), QString("2"));
        QCOMPARE(ids(got.value("2")), QString("11"));
        const FakeRequest request = f->service.lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        // Exactly four parameters, so an added one fails here. The names cross over: role_id
        // carries superrole_id, while player_id carries the model's role_id.
        QCOMPARE(request.query.size(), 4);
        QCOMPARE(request.queryValue("game_id"), QString("1001"));
        QCOMPARE(request.queryValue("role_id"), QString("sr200"));
        QCOMPARE(request.queryValue("server_id"), QString("s1"));
        QCOMPARE(request.queryValue("player_id"), QString("r300"));

        // An empty menu list is still a successful reply. It has to clear the groups of the first
        // one, both in what the block receives and in the tool's own mDict.
        f->boot(bootData({}));
        tool->bootIndexWithRoleInfo(propsRole(), false, false, success, nullptr);
        QVERIFY(TestSupport::waitFor([&] { return replies == 2; }));
        QVERIFY(got.value("1").isEmpty());
        QVERIFY(got.value("2").isEmpty());
        QVERIFY(tool->mDict().value("1").isEmpty());
    }

    void refusedAndFailedBootRepliesReachOnlyTheFailureBlock()
    {
        QStringList failures;
        int successes = 0;
        f->service.route("/boot/index", FakeReply::json(QJsonDocument(QJsonObject{{"code", 500}, {"msg", "维护中"}})));
        // Timers are requested here, so the empty timer dictionary below shows that a refused
        // reply starts none.
        tool->bootIndexWithRoleInfo(propsRole(), false, true, [&](const NVJHMenuGroups &) { ++successes; },
                                    [&](const QString &m) { failures << m; });
        QVERIFY(TestSupport::waitFor([&] { return failures.size() == 1; }));
        QCOMPARE(failures.first(), QString("维护中"));
        QCOMPARE(successes, 0);
        QVERIFY(NVJHCountdown::shareInstance()->timerDictionary().isEmpty());
    }

    void menuDataAsksForOneMenuOfTheRoleAndHandsOverTheWholeReply()
    {
        const QJsonObject reply = ok({{"list", QJsonArray{QJsonObject{{"ID", 3}}}}});
        f->service.route("/newmenu/index", FakeReply::json(QJsonDocument(reply)));
        QJsonValue got;
        QStringList failures;
        tool->loadMenuDataWithMenuId("12", "sr200", "s1", [&](const QJsonValue &r) { got = r; },
                                     [&](const QString &m) { failures << m; });
        QVERIFY(TestSupport::waitFor([&] { return got.isObject(); }));
        // The caller receives the envelope with code and msg as well, not just the data part.
        QCOMPARE(got, QJsonValue(reply));
        const FakeRequest request = f->service.requestsTo("/newmenu/index").value(0);
        QCOMPARE(request.method, QByteArray("GET"));
        // The call passes only the menu, role and server ids; game_id must be added by the tool.
        // Comparing the sizes afterwards rules out extra parameters.
        const QList<QPair<QString, QString>> query{
            {"game_id", "1001"}, {"role_id", "sr200"}, {"server_id", "s1"}, {"menu_id", "12"}};
        for (const auto &[key, value] : query)
            QCOMPARE(request.queryValue(key), value);
        QCOMPARE(request.query.size(), query.size());

        // The second call runs into a refused connection, so there is no reply body to take a
        // message from, yet the failure block must still get readable text.
        Settings::setOverride("services", "props_base", QStringLiteral("http://127.0.0.1:%1").arg(FakeService::refusedPort()));
        // Cleared so that the first reply cannot be mistaken for a success of the second call.
        got = QJsonValue(QJsonValue::Undefined);
        tool->loadMenuDataWithMenuId("12", "sr200", "s1", [&](const QJsonValue &r) { got = r; },
                                     [&](const QString &m) { failures << m; });
        QVERIFY(TestSupport::waitFor([&] { return !failures.isEmpty(); }));
        QCOMPARE(failures.size(), 1);
        QVERIFY(!failures.first().trimmed().isEmpty());
        QVERIFY(got.isUndefined());
    }

    void onlineTimeIsReportedEveryPeriod()
    {
        f->service.route("/boot/online", FakeReply::json(QJsonDocument(ok({{"bug_time", 0}}))));
        report(bootData({"2"}, {{"online_time_report", 60}}));
        // Three rounds prove that the 60 s countdown starts again after each report, with requests
        // due at 60, 120 and 180 s.
        for (int n = 1; n <= 3; ++n) {
            f->advance(59000);
            // Lets a request sent too early reach the service, so that the count after 59 s would
            // reveal it.
            TestSupport::drainEvents();
            QCOMPARE(f->count("/boot/online"), n - 1);
            f->advance(1000);
            QVERIFY(f->waitFor("/boot/online", n));
        }
        const FakeRequest online = f->service.lastRequest();
        QCOMPARE(online.queryValue("player_level"), QString("25"));
        QCOMPARE(online.queryValue("role_id"), QString("sr200"));
        // The signed text is 1001, sr200, s1 and 12345 joined without separators, then the key.
        // The player level is sent but is not part of it.
        QCOMPARE(online.queryValue("sign"), md5(QString("1001sr200s112345") + PropsServiceFixture::kKey));
        // The online reply carries bug_time 0, so none of the three reports may open the
        // turntable.
        QVERIFY(windows->shown().isEmpty());
    }

    void luckyGiftShowsAfterItsTimeAndItsClaimCancelsTheCountdown()
    {
        f->service.route("/boot/luck", FakeReply::json(QJsonDocument(ok())));
        const QJsonObject luck{{"luck_time", 30}, {"luck_win_status", 1}};
        report(bootData({"1", "2"}, luck));
        QVERIFY(running("luck_time"));
        f->advance(30000);
        QCOMPARE(windows->calls, QStringList{"lucky"});

        // Claimed while the countdown still runs (a second login's timer): the claim ends it.
        report(bootData({"1", "2"}, luck));
        QVERIFY(running("luck_time"));
        windows->luckyGet();
        QVERIFY(f->waitFor("/boot/luck", 1));
        // The claim's request reaches the service before its reply reaches the tool, so the end of
        // the countdown needs a wait of its own.
        QVERIFY(TestSupport::waitFor([] { return !running("luck_time"); }));
        QCOMPARE(StatusToast::props().shown(), QStringList{"领取成功"});
        const FakeRequest claim = f->service.lastRequest();
        QCOMPARE(claim.method, QByteArray("POST"));
        QCOMPARE(claim.formValue("menu_id"), QString("1"));
        // The values are joined without separators, so a change in their order changes the hash
        // even when the same fields are sent.
        QCOMPARE(claim.formValue("sign"), md5(QString("11777sr200r300s11001112345") + PropsServiceFixture::kKey));
        // Twice the 30 s of the second countdown: had it survived the claim, a second "lucky"
        // would be recorded.
        f->advance(60000);
        QCOMPARE(windows->calls, QStringList{"lucky"});
    }

    void luckyGiftNeedsItsSwitchesAndMenu_data()
    {
        QTest::addColumn<QStringList>("menuList");
        QTest::addColumn<int>("luckTime");
        QTest::addColumn<int>("luckGet");
        // Each row breaks one condition and leaves the others met: a time above zero, luck_get 0,
        // and menu 1 in the list.
        QTest::newRow("no time") << QStringList{"1"} << 0 << 0;
        QTest::newRow("claimed") << QStringList{"1"} << 30 << 1;
        QTest::newRow("menu 1 not configured") << QStringList{"2"} << 30 << 0;
    }
    void luckyGiftNeedsItsSwitchesAndMenu()
    {
        QFETCH(QStringList, menuList);
        QFETCH(int, luckTime);
        QFETCH(int, luckGet);
        QJsonObject data = bootData(menuList, {{"luck_time", luckTime}, {"luck_win_status", 1}});
        // Replaces the 0 that bootData puts in.
        data["luck_get"] = luckGet;
        report(data);
        QVERIFY(!running("luck_time"));
    }

    void shopOfferShowsOncePerDayKey()
    {
        const QJsonObject data = bootData({"2", "6"}, {{"shop_time", 10}, {"timeshop_win_status", 1}});
        report(data);
        f->advance(10000);
        QCOMPARE(windows->calls, QStringList{"limitTime"});
        // The key is stored when the pop-up appears, before its button is used, so ignoring the
        // offer also counts as having seen it that day.
        QCOMPARE(UserDefaults::standard().string("kShowShopTime"), QString("20260101_77"));
        windows->limitTimeGo();
        // The button leads to the discount group at its first menu, after the mall and gift groups
        // have been dismissed.
        QCOMPARE(windows->shown(), QStringList{"show 3 @0 [2,6]"});
        QVERIFY(windows->calls.contains("dismiss 2") && windows->calls.contains("dismiss 1"));

        // The same day: not again.
        windows->calls.clear();
        tool->stopForLogout();
        report(data);
        // The stored key equals today's key for player 77, so the report does not even start the
        // countdown.
        QVERIFY(!running("shop_time"));

        // The next day: again; a discount window open at the end stores and shows nothing.
        f->time.clock().setDateTime(QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
        tool->stopForLogout();
        report(data);
        QVERIFY(running("shop_time"));
        // The discount window opened by limitTimeGo is still in the recorder, because clearing
        // calls does not touch the open list. The countdown therefore ends without a pop-up, and
        // the stored key keeps the date of 1 January.
        f->advance(10000);
        QCOMPARE(windows->calls.filter("limitTime").size(), 0);
        QCOMPARE(UserDefaults::standard().string("kShowShopTime"), QString("20260101_77"));
    }

    void turntableOfferOpensTheMallAtTheTurntableOnce()
    {
        const QJsonObject data = bootData({"15", "11"}, {{"bug_time", 5}, {"bug_win_status", 1}});
        report(data);
        f->advance(5000);
        // No pop-up comes between: the end of the countdown closes the other two groups first and
        // then opens the mall. The index is 0 because 15 was listed before 11 and stays in front.
        QCOMPARE(windows->calls, (QStringList{"dismiss 3", "dismiss 1", "show 2 @0 [15,11]"}));
        QCOMPARE(UserDefaults::standard().string("kShowBugTime"), QString("bug20260101_77"));

        tool->stopForLogout();
        report(data);
        QVERIFY(!running("bug_time"));

        // Another player on this machine, and the next day: the offer comes again.
        NVJSuperRoleModel other = propsRole();
        // The key for this player would end in _78, which differs from the stored bug20260101_77.
        // Their countdown never reaches its end here, so the stored key is unchanged when player
        // 77 returns the next day.
        other.super_user_id = "78";
        tool->stopForLogout();
        report(data, other);
        QVERIFY(running("bug_time"));
        f->time.clock().setDateTime(QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
        tool->stopForLogout();
        report(data);
        QVERIFY(running("bug_time"));
    }

    void onlineReplyOpensTheTurntableUnlessAMallIsOpen_data()
    {
        QTest::addColumn<QJsonValue>("bugTime");
        QTest::addColumn<bool>("mallOpen");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("giftsOpen");
        const QString gift = "show 1 @0 [2]";
        const QString mall = "show 2 @0 [11]";
        const QString turntable = "show 2 @1 [11,15]";
        // The service may send the flag as a number or as text, and both must open the turntable.
        QTest::newRow("number") << QJsonValue(1) << false << QStringList{gift, turntable} << 0;
        QTest::newRow("text") << QJsonValue("1") << false << QStringList{gift, turntable} << 0;
        // With a mall already open no second one is shown, but the gift window is closed all the
        // same.
        QTest::newRow("mall open") << QJsonValue(1) << true << QStringList{mall, gift} << 0;
        // A zero flag leaves everything alone, so the gift window stays open.
        QTest::newRow("off") << QJsonValue(0) << false << QStringList{gift} << 1;
    }
    void onlineReplyOpensTheTurntableUnlessAMallIsOpen()
    {
        QFETCH(QJsonValue, bugTime);
        QFETCH(bool, mallOpen);
        f->service.route("/boot/online", FakeReply::json(QJsonDocument(ok({{"bug_time", bugTime}}))));
        if (mallOpen)
            windows->showWindow("2", propsRole(), {NVJHMenuItem{"11", "", {}, false}}, 0, {});
        // Windows opened by the test are recorded like those of the engine, which is why the
        // expected lists begin with them.
        windows->showWindow("1", propsRole(), {NVJHMenuItem{"2", "", {}, false}}, 0, {});
        // The time block has no bug_time, so no turntable countdown runs and a turntable window
        // can come only from the online reply.
        report(bootData({"11", "15"}, {{"online_time_report", 60}, {"bug_win_status", 1}}));
        f->advance(60000);
        QVERIFY(f->waitFor("/boot/online", 1));
        QFETCH(QStringList, shown);
        QFETCH(int, giftsOpen);
        QVERIFY(TestSupport::waitFor([&] {
            return windows->shown() == shown && windows->openCount("1") == giftsOpen;
        }));
        // Each mall window ever shown is still open, so neither the one opened beforehand nor the
        // new one was dismissed.
        QCOMPARE(windows->openCount("2"), windows->shown().filter("show 2").size());
    }

    void levelGiftLeadsToTheDiscountWindowAtItsLastMenu()
    {
        QJsonObject items{{"items", QJsonArray{QJsonObject{{"name", "金币"}, {"amount", 5}},
                                                QJsonObject{{"name", "钻石"}, {"amount", 1}}}}};
        f->service.route("/boot/level", FakeReply::json(QJsonDocument(ok(items))));
        // Level 25 falls into "20,30", so the gift is requested right after the report, without
        // advancing the clock.
        report(bootData({"2", "6", "7"}, {{"level_list", QJsonArray{"1,10", "20,30"}}, {"level_win_status", 1}}));
        QVERIFY(TestSupport::waitFor([&] { return windows->calls.contains("limitBuy 2"); }));
        const FakeRequest level = f->service.requestsTo("/boot/level").first();
        QCOMPARE(level.queryValue("level"), QString("25"));
        // Here the level is signed too: 25 stands just before the random 12345.
        QCOMPARE(level.queryValue("sign"), md5(QString("1001sr200s172512345") + PropsServiceFixture::kKey));

        // An open mall is put in place to prove that the pop-up's button closes it before leading
        // on.
        windows->showWindow("2", propsRole(), {NVJHMenuItem{"11", "", {}, false}}, 0, {});
        windows->limitBuyGo();
        // Index 2 is the last of the three menus, in contrast to the shop offer, which opens the
        // same group at index 0.
        QCOMPARE(windows->shown().last(), QString("show 3 @2 [2,6,7]"));
        QCOMPARE(windows->openCount("2"), 0);

        // With the discount window open, the pop-up's button opens nothing more.
        windows->limitBuyGo();
        QCOMPARE(windows->openCount("3"), 1);
    }

    void logoutStopsTheTimersClosesThePopUpsAndDropsRepliesOnTheirWay()
    {
        report(bootData({"1", "2", "15"}, {{"luck_time", 30}, {"luck_win_status", 1}, {"online_time_report", 60},
                                           {"bug_time", 5}, {"bug_win_status", 1}}));
        // A key that belongs to a window rather than to the engine; logout must leave it running.
        NVJHCountdown::shareInstance()->time(100, nullptr, nullptr, "12-pane");
        // Forgets the first report, so that the wait below counts the request that is in flight at
        // logout.
        f->service.clearRequests();
        int successes = 0;
        tool->bootIndexWithRoleInfo(propsRole(), false, true, [&](const NVJHMenuGroups &) { ++successes; }, nullptr);
        // Called without returning to the event loop, so the reply to the report above cannot have
        // been delivered yet.
        tool->stopForLogout();
        QVERIFY(windows->calls.contains("popUps"));
        QCOMPARE(NVJHCountdown::shareInstance()->timerDictionary().keys(), QStringList{"12-pane"});
        QVERIFY(f->service.waitForRequests(1));

        bool later = false;
        // A later report has to work after logout. Its reply also gives the dropped one time to
        // arrive before successes is checked.
        tool->bootIndexWithRoleInfo(propsRole(), true, false, [&](const NVJHMenuGroups &) { later = true; }, nullptr);
        QVERIFY(TestSupport::waitFor([&] { return later; }));
        TestSupport::drainEvents();
        QCOMPARE(successes, 0);
        // Longer than each of the 5, 30 and 60 s countdowns started before logout, so a surviving
        // one would have ended and left a trace.
        f->advance(120000);
        QCOMPARE(f->count("/boot/online"), 0);
        QVERIFY(windows->shown().isEmpty());
    }
};

H5HOST_TEST(BootEngineTest)

#include "tst_bootengine.moc"
