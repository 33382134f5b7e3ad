/*
 * Runs the SDK facade against a fake service, a recorder standing in for the windows and a clock
 * moved by f->advance(). init() gives each test a freshly set-up facade; a test then usually
 * reports a role, calls openers and compares the requests the service counted with the windows the
 * recorder saw. Replies arrive through the event loop, so results are awaited with waitFor() or
 * drainEvents() before they are checked. The service, the recorder and the delegate are shared by
 * the test methods and renewed or cleared between them.
 */
#include "FakeService.h"
#include "NVJHCountdown.h"
#include "NVJHNetworkManager.h"
#include "NVJHTool.h"
#include "NVPropsSDK.h"
#include "NotificationCenter.h"
#include "PropsFixture.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTest>
#include <QThread>

namespace {
// Keeps the recharge requests in the order they arrive, so a test can tell one call from two;
// orders are ignored.
struct RecordingDelegate : NVPropsSDKDelegate {
    QStringList recharges;
    void props_order(const QString &) override {}
    void props_rechargeCallBack(const QString &request) override { recharges << request; }
};

using Opener = void (NVPropsSDK::*)();

// Looked up at each use, so no test holds on to a pointer from before resetForTesting().
NVPropsSDK *sdk()
{
    return NVPropsSDK::sharedInstance();
}
} // namespace

// Lets a pointer to a member function travel through the QVariant behind addColumn() and QFETCH.
Q_DECLARE_METATYPE(Opener)

class PropsSDKTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PropsServiceFixture> f;
    std::unique_ptr<RecordingWindows> windows;
    // Lives as long as the test object, unlike the two above, so init() has to clear what an
    // earlier test recorded.
    RecordingDelegate delegate;

    // A role update answered with data; waits until the facade has its reply.
    void roleUpdate(const QJsonObject &data, const NVJSuperRoleModel &role = propsRole())
    {
        f->boot(data);
        // The count runs on through a test, so the wait is for one more than before: after one
        // earlier request it waits for the second.
        const int before = f->count("/boot/index");
        sdk()->props_roleUpdateWithRoleModel(role);
        QVERIFY(f->waitFor("/boot/index", before + 1));
        // The service having seen the request does not mean the reply was handled; draining lets
        // the facade take it in.
        TestSupport::drainEvents();
    }

private slots:
    // The fake service and the recorder are made first, so they are in place when the facade is
    // set up.
    void init()
    {
        f = std::make_unique<PropsServiceFixture>();
        windows = std::make_unique<RecordingWindows>();
        NVPropsSDK::resetForTesting();
        sdk()->props_initDatasWithDevicesInfo("11111111-2222-3333-4444-555555555555", "256");
        sdk()->setDelegate(&delegate);
        delegate.recharges.clear();
    }
    void cleanup()
    {
        // The facade goes first, while the recorder and the service it may still use exist.
        NVPropsSDK::resetForTesting();
        windows.reset();
        f.reset();
        // The last report's reply may still be on its way.
        QVERIFY(TestSupport::waitForRequestsToEnd());
    }

    void setUpGivesTheRequestLayerItsHeaders()
    {
        f->boot(bootData({}));
        bool answered = false;
        // Goes straight to the request layer, past the facade, so the headers found can only stem
        // from the set-up in init().
        NVJHNetworkManager::getWithURL(f->service.url("/boot/index"), [&](const QJsonValue &) { answered = true; },
                                       nullptr);
        QVERIFY(TestSupport::waitFor([&] { return answered; }));
        const FakeRequest request = f->service.lastRequest();
        QCOMPARE(request.header("platformId"), QByteArray("256"));
        QCOMPARE(request.header("devicesInfo"), QByteArray("11111111-2222-3333-4444-555555555555"));
    }

    // A facade of a test's own (setSharedInstanceForTesting) takes its tool with it.
    void aFacadeFreesItsTool()
    {
        struct Own : NVPropsSDK {};
        auto *own = new Own;
        // A QPointer turns null when its object is destroyed, so the check after the delete does
        // not touch freed memory.
        const QPointer<NVJHTool> tool = own->tool();
        QVERIFY(tool);
        delete own;
        QVERIFY(!tool);
    }

    void timersStartOnceALoginAndOnlyFromAReplyThatStartsThem()
    {
        const QJsonObject timed = bootData({"2"}, {{"online_time_report", 60}});
        f->service.route("/boot/online", FakeReply::json(QJsonDocument(ok())));

        // A refused first report starts nothing and leaves the next report to start them.
        f->service.route("/boot/index", FakeReply::json(QJsonDocument(QJsonObject{{"code", 500}})));
        // Called directly because the roleUpdate() helper would replace the refusing route with a
        // good reply.
        sdk()->props_roleUpdateWithRoleModel(propsRole());
        QVERIFY(f->waitFor("/boot/index", 1));
        TestSupport::drainEvents();
        QVERIFY(!sdk()->isStartTimer());

        roleUpdate(timed);
        QVERIFY(TestSupport::waitFor([] { return sdk()->isStartTimer(); }));
        f->advance(30000);
        // A later report of the same login does not restart the period.
        roleUpdate(timed);
        // 30 s before the second report and 30 s after make the full 60. Had that report restarted
        // the period, only half of it would have passed and no /boot/online request would come.
        f->advance(30000);
        QVERIFY(f->waitFor("/boot/online", 1));

        // Logout clears the started flag along with the countdowns; that is what lets the next
        // login start them again.
        sdk()->props_logout();
        QVERIFY(!sdk()->isStartTimer());
        QVERIFY(NVJHCountdown::shareInstance()->timerDictionary().isEmpty());
        roleUpdate(timed);
        QVERIFY(TestSupport::waitFor([] { return sdk()->isStartTimer(); }));
        QVERIFY(NVJHCountdown::shareInstance()->timerDictionary().contains("online_time_report"));
    }

    void twoReportsBeforeTheFirstReplyStartTheTimersOnce()
    {
        f->service.route("/boot/online", FakeReply::json(QJsonDocument(ok())));
        // The first report's reply comes last, and says so by its menus.
        const FakeReply late = FakeReply::json(QJsonDocument(ok(bootData({"2", "7"}, {{"online_time_report", 60}}))));
        const FakeReply early = FakeReply::json(QJsonDocument(ok(bootData({"2"}, {{"online_time_report", 60}}))));
        int reports = 0;
        // Report 1 is held back and report 2 is answered at once, which turns the order of the
        // replies round.
        f->service.route("/boot/index",
                         [&](const FakeRequest &) { return ++reports == 1 ? FakeReply::held(late) : early; });
        sdk()->props_roleUpdateWithRoleModel(propsRole());
        // The second report waits until the first is held, or the two could reach the service in
        // either order.
        QVERIFY(TestSupport::waitFor([&] { return f->service.heldCount() == 1; }));
        sdk()->props_roleUpdateWithRoleModel(propsRole());
        QVERIFY(TestSupport::waitFor([] { return sdk()->isStartTimer(); }));
        // Within the requests' time-out.
        f->advance(2000);
        f->service.releaseHeld();
        // The early reply lists menu 2 alone, so two entries in group 1 mean that the late one,
        // with 2 and 7, has been handled.
        QVERIFY(TestSupport::waitFor([] { return sdk()->tool()->mDict().value("1").size() == 2; }));
        // The period runs on from the second reply: the report is due 58 s later, not 60.
        f->advance(58000);
        QVERIFY(f->waitFor("/boot/online", 1));
    }

    void roleUpdateFromAnotherThreadIsCarriedToTheMainQueue()
    {
        f->boot(bootData({"2"}));
        QThread *worker = QThread::create([] { sdk()->props_roleUpdateWithRoleModel(propsRole()); });
        worker->start();
        // wait() blocks the main thread without running its events, so the worker's call must
        // return without waiting for the main queue; otherwise both would hang.
        worker->wait();
        delete worker;
        QVERIFY(f->waitFor("/boot/index", 1));
        QCOMPARE(sdk()->roleModel().role_name, QString("剑客"));
    }

    void anOpenerOpensOneWindowWhileOneIsOpenOrOpening_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("shown");
        // The expected text names the group and the menus shown: of 2, 6, 11 and 15, the gift and
        // discount openers take 2 and 6, the mall 11 and 15.
        QTest::newRow("gift") << Opener(&NVPropsSDK::props_openPropsShop) << "1" << "show 1 @0 [2,6]";
        QTest::newRow("mall") << Opener(&NVPropsSDK::props_openResourceStore) << "2" << "show 2 @0 [11,15]";
        QTest::newRow("discount") << Opener(&NVPropsSDK::props_openSuperDiscount) << "3" << "show 3 @0 [2,6]";
    }
    void anOpenerOpensOneWindowWhileOneIsOpenOrOpening()
    {
        QFETCH(Opener, open);
        QFETCH(QString, group);
        QFETCH(QString, shown);
        f->boot(bootData({"2", "6", "11", "15"}));
        sdk()->props_roleUpdateWithRoleModel(propsRole());
        QVERIFY(f->waitFor("/boot/index", 1));

        (sdk()->*open)();
        (sdk()->*open)(); // before the reply
        // Both calls came before a reply, so the second must be turned away by the opening still
        // under way, not by an open window.
        QVERIFY(TestSupport::waitFor([&] { return windows->shown().size() == 1; }));
        QCOMPARE(windows->shown(), QStringList{shown});
        QCOMPARE(windows->lastRole, QString("剑客"));
        f->advance(2500);
        (sdk()->*open)(); // after the old 2 s guard, the window still open
        (sdk()->*open)();

        // Closing has to free the group, or the opener below would be ignored like the repeats
        // before it.
        windows->close(group, 0);
        (sdk()->*open)();
        QVERIFY(TestSupport::waitFor([&] { return windows->shown().size() == 2; }));
        QCOMPARE(windows->openCount(group), 1);
        // The three repeated calls, one while opening and two while open, add no request.
        QCOMPARE(f->count("/boot/index"), 3); // the role report and the two openings
        // A close with code 0 is no recharge.
        QVERIFY(delegate.recharges.isEmpty());
    }

    void aWindowClosedToRechargeTellsTheDelegateOnce_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("recharges");
        QTest::newRow("gift") << Opener(&NVPropsSDK::props_openPropsShop) << "1" << QStringList{"openChargeView"};
        QTest::newRow("discount") << Opener(&NVPropsSDK::props_openSuperDiscount) << "3"
                                  << QStringList{"openChargeView"};
        // The mall has no recharge of its own; a 1 from it would be a stray.
        QTest::newRow("mall") << Opener(&NVPropsSDK::props_openResourceStore) << "2" << QStringList();
    }
    void aWindowClosedToRechargeTellsTheDelegateOnce()
    {
        QFETCH(Opener, open);
        QFETCH(QString, group);
        QFETCH(QStringList, recharges);
        // Menu 2 fills the gift and discount groups and menu 11 the mall, so all three openers get
        // a window.
        roleUpdate(bootData({"2", "11"}));
        // The plain close comes first: a single "openChargeView" at the end then shows that 0
        // added nothing and 1 added one entry.
        for (int code : {0, 1}) {
            (sdk()->*open)();
            QVERIFY(TestSupport::waitFor([&] { return windows->openCount(group) == 1; }));
            windows->close(group, code);
        }
        QCOMPARE(delegate.recharges, recharges);
        QVERIFY(!sdk()->isOpenOrOpening(group));
    }

    void emptyGroupShowsTheNothingSetUpPopUp()
    {
        // Menu 2 does not belong to the mall, which leaves group 2 empty.
        roleUpdate(bootData({"2"}));
        sdk()->props_openResourceStore();
        QVERIFY(TestSupport::waitFor([&] { return windows->calls.contains("noSet"); }));
        QCOMPARE(windows->calls, QStringList{"noSet"});
        // Nothing stays opening: the next call asks again.
        sdk()->props_openResourceStore();
        QVERIFY(TestSupport::waitFor([&] { return windows->calls.size() == 2; }));
        QCOMPARE(windows->calls, (QStringList{"noSet", "noSet"}));
    }

    void refusedOrFailedOpeningLeavesTheOpenerFree()
    {
        roleUpdate(bootData({"2"}));
        // Two ways to fail: here the service answers with a refusing code, further down the
        // connection is dropped. Both must clear the opening mark, or the opener would stay
        // blocked.
        f->service.route("/boot/index", FakeReply::json(QJsonDocument(QJsonObject{{"code", 500}})));
        sdk()->props_openPropsShop();
        QVERIFY(TestSupport::waitFor([] { return !sdk()->isOpenOrOpening("1"); }));
        f->service.route("/boot/index", FakeReply::dropped());
        sdk()->props_openPropsShop();
        // The mark is set before the call returns. Checking it here keeps the wait below from
        // passing just because nothing was ever started.
        QVERIFY(sdk()->isOpenOrOpening("1"));
        QVERIFY(TestSupport::waitFor([] { return !sdk()->isOpenOrOpening("1"); }));
        QVERIFY(windows->calls.isEmpty());
    }

    void blankRoleShowsTheCheckAndSendsNothing()
    {
        sdk()->props_openPropsShop();
        // init() reports no role, so the opener stops at the login check.
        QCOMPARE(StatusToast::props().shown(), QStringList{"未检测到您的登录信息"});
        NVJSuperRoleModel noLevel = propsRole();
        // A lone space counts as blank. The role is still reported, and only the opening is
        // refused.
        noLevel.role_level = " ";
        sdk()->props_roleUpdateWithRoleModel(noLevel);
        QVERIFY(f->waitFor("/boot/index", 1));
        sdk()->props_openResourceStore();
        QCOMPARE(StatusToast::props().last(), QString("角色等级为空"));
        // What the service saw is the role report alone.
        f->boot(bootData({"11"}));
        sdk()->props_roleUpdateWithRoleModel(propsRole());
        sdk()->props_openSuperDiscount();
        QVERIFY(f->waitFor("/boot/index", 3));
        // A later report is the next request: nothing else went out before it.
        sdk()->props_roleUpdateWithRoleModel(propsRole());
        QVERIFY(f->waitFor("/boot/index", 4));
        // One by one: the report with the blank level, the full report, the discount opening and
        // the last report. The two refused openings left no request.
        QCOMPARE(f->service.requestCount(), 4);
    }

    void paySuccessIsPostedOnTheMainQueue()
    {
        QObject context;
        QList<bool> onMain;
        NotificationCenter::defaultCenter().addObserver("NVPROPSPAYSUCCESSNotification", &context,
                                                      [&](const Notification &) { onMain << Dispatch::isMainThread(); });
        // Posted once from the main thread and once from a worker; the observer must run on the
        // main thread both times.
        sdk()->postOrderNotification();
        QThread *worker = QThread::create([] { sdk()->postOrderNotification(); });
        worker->start();
        worker->wait();
        delete worker;
        QVERIFY(TestSupport::waitFor([&] { return onMain.size() == 2; }));
        QCOMPARE(onMain, (QList<bool>{true, true}));
    }

    void logoutClosesEverythingAndForgetsTheRole()
    {
        roleUpdate(bootData({"2", "11"}, {{"online_time_report", 60}}));
        sdk()->props_openPropsShop();
        sdk()->props_openResourceStore();
        QVERIFY(TestSupport::waitFor([&] { return windows->open.size() == 2; }));
        // A countdown started outside the facade, to show that logout empties the whole dictionary
        // and not just the facade's own timers.
        NVJHCountdown::shareInstance()->time(100, nullptr, nullptr, "11-pane");
        // A stalled reply keeps the discount opening under way, so logout meets two open windows
        // and one still opening.
        f->service.route("/boot/index", FakeReply::stalled());
        sdk()->props_openSuperDiscount();
        QVERIFY(sdk()->isOpenOrOpening("3"));

        sdk()->props_logout();
        QVERIFY(windows->open.isEmpty());
        QVERIFY(windows->calls.contains("popUps"));
        QVERIFY(windows->calls.contains("dismissAll"));
        QVERIFY(NVJHCountdown::shareInstance()->timerDictionary().isEmpty());
        // Groups 1 and 2 were open and 3 was opening; a mark left on any of them would block its
        // opener after the next login.
        for (const QString group : {"1", "2", "3"})
            QVERIFY(!sdk()->isOpenOrOpening(group));
        QVERIFY(sdk()->roleModel().super_user_id.isEmpty());
        sdk()->props_openPropsShop();
        QCOMPARE(StatusToast::props().last(), QString("未检测到您的登录信息"));
    }

    void faultReportCarriesItsCategoryAndIsSentOnlyWithARole()
    {
        f->service.route("/crash/index", FakeReply::json(QJsonDocument(ok())));
        // No role means no channel to report under, so this one is dropped. The single request
        // counted below proves it was not kept for later either.
        sdk()->handleCrashException("before any role", 4);
        roleUpdate(bootData({}));
        sdk()->handleCrashException("*** -[__NSArrayI objectAtIndex:]: index 3 beyond bounds", 8);
        QVERIFY(f->waitFor("/crash/index", 1));
        TestSupport::drainEvents();
        const QList<FakeRequest> sent = f->service.requestsTo("/crash/index");
        QCOMPARE(sent.size(), 1);
        const FakeRequest &report = sent.first();
        QCOMPARE(report.method, QByteArray("POST"));
        // The category is added to 200: 8 gives 208 here, and 256 gives 456 after the logout.
        QCOMPARE(report.formValue("crashType"), QString("208"));
        QCOMPARE(report.formValue("channelId"), QString("7"));
        QCOMPARE(report.formValue("gameId"), QString("1001"));
        QCOMPARE(report.formValue("osType"), QString("2"));
        QVERIFY(report.formValue("crashLog").contains("beyond bounds"));
        QCOMPARE(report.form.size(), 11);
        // The signed text starts with osType 2, gameId 1001 and channelId 7 joined to 210017,
        // followed by the time and osVersion as sent and then the key.
        QCOMPARE(report.formValue("sign"), md5("210017" + report.formValue("time") + report.formValue("osVersion")
                                                + PropsServiceFixture::kKey));

        // A logout forgets the role, not the channel the reports go under.
        sdk()->props_logout();
        sdk()->handleCrashException("after logout", 256);
        QVERIFY(f->waitFor("/crash/index", 2));
        QCOMPARE(f->service.lastRequest().formValue("crashType"), QString("456"));
        QCOMPARE(f->service.lastRequest().formValue("channelId"), QString("7"));
    }
};

H5HOST_TEST(PropsSDKTest)

#include "tst_propssdk.moc"
