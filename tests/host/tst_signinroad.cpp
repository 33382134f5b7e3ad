#include "SandboxFixture.h"

#include "AppDelegate.h"
#include "CountDownButton.h"
#include "Clock.h"
#include "Dispatch.h"
#include "HostTestSupport.h"
#include "HostViewController.h"
#include "JHLCoreEntity.h"
#include "LogCapture.h"
#include "ModalActivityIndicator.h"
#include "NVJHCountdown.h"
#include "NVPropsSDK.h"
#include "NVPropsWindows.h"
#include "Screen.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJGameOverView.h"
#include "TJLoginRzView.h"
#include "TJLoginVC.h"
#include "TJNewPayVC.h"
#include "TJNoticeVC.h"
#include "TJPhoneLoginView.h"
#include "TJSubView.h"
#include "TJSuTabBarVC.h"
#include "TJSuUserVC.h"
#include "TamHelperBtn.h"
#include "TestRegistry.h"
#include "TextField.h"
#include "UserDefaults.h"
#include "WebView.h"
#include "Window.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

namespace {

constexpr qint64 Beat = 120 * 1000;
const QString kIdentityNumber = QStringLiteral("11010519491231002X");

} // namespace

// The demo page, the real shell, core, adapter, channel facade and sign-in window, against
// the sandbox: the whole sign-in road as a player walks it.
class SignInRoadTest : public QObject
{
    Q_OBJECT

    SandboxFixture *f = nullptr;
    LogCapture *log = nullptr;
    HostTest::DemoGame *game = nullptr;

    void click(const QString &button) { game->click(button); }
    QString pageLog() { return game->pageLog(); }
    bool pageHeard(const QString &action, int times = 1) { return game->pageHeard(action, times); }

    static bool onCard(TJLoginVC *vc, QWidget *panel)
    {
        return panel && panel->parentWidget() == vc->loginView() && !panel->isHidden();
    }

    static TJNoticeVC *noticePage(TJLoginVC *vc)
    {
        for (ViewController *child : vc->childViewControllers()) {
            if (auto *notice = dynamic_cast<TJNoticeVC *>(child))
                return notice;
        }
        return nullptr;
    }

    // The page's login opens a sign-in window; demo001 signs in with its password and the
    // picker lists its sub-accounts.
    TJLoginVC *openPicker()
    {
        click("login");
        if (!TestSupport::waitFor([] { return TJLoginVC::current(); }))
            return nullptr;
        TJLoginVC *vc = TJLoginVC::current();
        f->time.advance(600);
        // A window opened while signed in signs in by itself with the kept password; a second
        // sign-in of the test's own would race it.
        ShareVale *store = ShareVale::sharedInstance();
        if (store->loginStyle() != 1 || store->isNotAutoLogin() || store->passWord().isEmpty())
            vc->pwdLoginWithName("demo001", "demo1234");
        if (!TestSupport::waitFor([] { return ShareVale::sharedInstance()->loginStyle() == 1; }))
            return nullptr;
        // The card moves on a second after the sign-in's answer: that second is only counted
        // once the answer is in, however late it comes.
        if (!TestSupport::waitForRequestsToEnd())
            return nullptr;
        f->time.advance(1000);
        TestSupport::waitFor([&] { return noticePage(vc) || onCard(vc, vc->subNameView()); });
        if (TJNoticeVC *notice = noticePage(vc))
            notice->doCloseBtnClick();
        if (!TestSupport::waitFor([&] { return vc->subNameView()->dataSource().size() >= 2; }))
            return nullptr;
        return vc;
    }

    static TJSubViewModel subAccount(TJLoginVC *vc, const QString &username)
    {
        for (const TJSubViewModel &model : vc->subNameView()->dataSource()) {
            if (model.username == username)
                return model;
        }
        return {};
    }

    // What the page hears from now on is also kept in its session storage, which outlives the
    // reload a logout brings: whether the page heard the logout before it went can be read after.
    void keepWhatThePageHears()
    {
        game->eval("(function () { sessionStorage.removeItem('heard'); var told = window.CallbackFromIOS;"
                   " window.CallbackFromIOS = function (json) {"
                   " sessionStorage.setItem('heard', (sessionStorage.getItem('heard') || '') + json); told(json); }; })()");
    }
    bool pageHeardBeforeItWent(const QString &action)
    {
        return TestSupport::waitFor([&] {
            return game->eval("sessionStorage.getItem('heard') || ''").toString().contains(action);
        });
    }

    // A logout loads the game page again: its log starts anew.
    bool pageReloaded()
    {
        return TestSupport::waitFor([this] {
            return !pageLog().contains("clientlogout") && game->eval("typeof CallbackFromIOS").toString() == "function";
        });
    }

    static int signInWindows()
    {
        int open = 0;
        for (Window *window : Window::windows())
            open += window->objectName() == "TJLoginWindow" && window->isVisible() ? 1 : 0;
        return open;
    }

private slots:
    void init()
    {
        f = new SandboxFixture;
        log = new LogCapture;
        game = new HostTest::DemoGame(f->time);
        QVERIFY(game->ready());
    }

    void cleanup()
    {
        delete game;
        delete log;
        delete f;
    }

    void phoneSignInWithRealNameNoticeAndPickerReachesThePageAndTheServices()
    {
        click("login");
        QVERIFY(TestSupport::waitFor([] { return TJLoginVC::current(); }));
        TJLoginVC *vc = TJLoginVC::current();
        f->time.advance(600);

        // The code button counts down on the clock.
        TJPhoneLoginView *phone = vc->phoneView();
        phone->phoneF()->setText("13800000002");
        phone->getCode();
        QVERIFY(TestSupport::waitFor([&] { return phone->codeBtn()->isCounting(); }));
        QCOMPARE(phone->codeBtn()->title(), QString("剩余30秒"));
        f->time.advance(1000);
        QCOMPARE(phone->codeBtn()->title(), QString("剩余29秒"));
        f->time.advance(29000);
        QCOMPARE(phone->codeBtn()->title(), QString("重新获取"));

        phone->codeF()->setText("123456");
        phone->protocolBtn()->click();
        phone->loginBtnClick();
        QVERIFY(TestSupport::waitFor([] { return ShareVale::sharedInstance()->loginStyle() == 1; }));
        QCOMPARE(ShareVale::sharedInstance()->userName(), QString("demo002"));

        // demo002 must give a real name before going on.
        f->time.advance(1000);
        QVERIFY(onCard(vc, vc->rzView()));
        vc->rzView()->nameF()->setText("张三");
        vc->rzView()->codeF()->setText(kIdentityNumber);
        vc->rzView()->doCommit();
        QVERIFY(TestSupport::waitFor([&] { return noticePage(vc); }));
        noticePage(vc)->doCloseBtnClick();
        QVERIFY(TestSupport::waitFor([&] { return !vc->subNameView()->dataSource().isEmpty(); }));
        vc->subNameView()->checkLoginDataWithModel(vc->subNameView()->dataSource().first());
        QVERIFY(TestSupport::waitFor([] { return ShareVale::sharedInstance()->subUserName() == "xh100004"; }));
        f->time.advance(400);
        QVERIFY(pageHeard("loginNotify"));

        // The aggregation service signed in the chosen sub-account.
        const QString notify = pageLog();
        const int at = notify.indexOf("super_user_id");
        QVERIFY(at > 0);
        const QString superUserId = notify.mid(at).section('"', 2, 2);
        const AggregationLedger::User *user = f->sandbox().ledger().user(superUserId);
        QVERIFY(user);
        QCOMPARE(user->channelUser, QString("xh100004"));
        f->time.advance(400);
        QVERIFY(TestSupport::waitFor([] { return !TJLoginVC::current(); }));
        QVERIFY(!TamHelperBtn::shared()->isHidden());

        // Heartbeat: first after 120 s, then every 120 s.
        f->time.advance(Beat - 1000);
        QCOMPARE(log->channelRequestsTo("login/setTime"), 0);
        f->time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return log->channelRequestsTo("login/setTime") == 1; }));
        f->time.advance(Beat);
        QVERIFY(TestSupport::waitFor([&] { return log->channelRequestsTo("login/setTime") == 2; }));

        // The role report reaches the aggregation service (which checks its signature) and the channel.
        click("uploadGameRoleInfo");
        QVERIFY(pageHeard("uploadGameRoleInfo"));
        QVERIFY(TestSupport::waitFor([&] { return log->channelRequestsTo("User/setRole") == 1; }));
        QVERIFY(f->sandbox().ledger().role(superUserId, "1", "10001"));

        // Logout from the user centre that the floating button opens reaches the game.
        TamHelperBtn::shared()->doShowHelperVC();
        TJSuTabBarVC *centre = nullptr;
        QVERIFY(TestSupport::waitFor([&] {
            centre = Window::applicationWindow()->findChild<TJSuTabBarVC *>();
            return centre && centre->isViewLoaded() && centre->userVC();
        }));
        keepWhatThePageHears();
        centre->userVC()->logoutBtn()->click();
        QVERIFY(pageHeardBeforeItWent("clientlogout"));
        QVERIFY(!TamHelperBtn::shared()->timer());
        QVERIFY(TamHelperBtn::shared()->isHidden());

        // Nothing secret was logged on the way (the sandbox's stand-in text message aside).
        const QString token = ShareVale::sharedInstance()->loginToken();
        QStringList secrets{"demo1234", "123456", kIdentityNumber, user->token};
        if (!token.isEmpty())
            secrets << token;
        for (const LogCapture::Line &line : log->lines()) {
            if (line.message.startsWith("verification code for "))
                continue;
            for (const QString &secret : secrets)
                QVERIFY2(!line.message.contains(secret), qPrintable(line.category + ": " + line.message));
        }
    }

    // A page logout ends every screen of its session: the sign-in window goes with its picker,
    // the old picker's answer arriving later changes nothing, the next sign-in is the only
    // window, and what the channel hears carries the sub-account the game signed in as. A
    // logout with the user centre open closes it; the floating button stays hidden.
    void aPageLogoutEndsTheScreensOfItsSession()
    {
        TJLoginVC *first = openPicker();
        QVERIFY(first);
        QPointer<TJLoginVC> old(first);
        QPointer<Window> oldWindow(first->keyWindow());
        QPointer<TJSubView> oldPicker(first->subNameView());
        const int checks = log->channelRequestsTo("Index/adddllog");
        // Before the choice: reading the page lets replies in, and the logout must come first.
        keepWhatThePageHears();
        first->subNameView()->checkLoginDataWithModel(subAccount(first, "xh100002"));
        JHLCoreEntity::sharedInstance()->nvjh_logout();
        QVERIFY(pageHeardBeforeItWent("clientlogout"));
        QVERIFY(pageReloaded());
        QVERIFY(TestSupport::waitFor([&] { return !old && !oldWindow && !oldPicker; }));
        QVERIFY(TestSupport::waitFor([&] { return log->channelRequestsTo("Index/adddllog") == checks + 1; }));
        for (int i = 0; i < 3; ++i) {
            TestSupport::drainEvents();
            f->time.advance(1000);
        }
        QVERIFY(ShareVale::sharedInstance()->subUserName() != "xh100002");
        QVERIFY(!pageLog().contains("loginNotify"));
        QVERIFY(TamHelperBtn::shared()->isHidden());

        f->time.advance(1000); // past the core's sign-in guard
        TJLoginVC *vc = openPicker();
        QVERIFY(vc);
        QCOMPARE(signInWindows(), 1);
        vc->subNameView()->checkLoginDataWithModel(subAccount(vc, "xh100001"));
        QVERIFY(TestSupport::waitFor([] { return ShareVale::sharedInstance()->subUserName() == "xh100001"; }));
        f->time.advance(400);
        QVERIFY(pageHeard("loginNotify"));
        f->time.advance(400);
        QVERIFY(TestSupport::waitFor([] { return !TJLoginVC::current(); }));
        QCOMPARE(signInWindows(), 0);
        QVERIFY(!TamHelperBtn::shared()->isHidden());
        const QString notify = pageLog().mid(pageLog().indexOf("super_user_id"));
        const AggregationLedger::User *user = f->sandbox().ledger().user(notify.section('"', 2, 2));
        QVERIFY(user);
        QCOMPARE(user->channelUser, QString("xh100001"));

        click("uploadGameRoleInfo");
        QVERIFY(TestSupport::waitFor([&] { return log->channelRequestsTo("User/setRole") == 1; }));
        Account *account = f->sandbox().accounts().byName("demo001");
        QVERIFY(TestSupport::waitFor([&] { return AccountBook::subAccount(*account, "xh100001")->rolename == "剑客小明"; }));
        QCOMPARE(AccountBook::subAccount(*account, "xh100002")->rolename, QString("月下"));

        // The user centre goes with the session, and nothing brings the button back.
        TamHelperBtn::shared()->doShowHelperVC();
        QPointer<TJSuTabBarVC> centre;
        QVERIFY(TestSupport::waitFor([&] {
            centre = Window::applicationWindow()->findChild<TJSuTabBarVC *>();
            return centre && centre->isViewLoaded() && centre->userVC();
        }));
        f->time.advance(1000);
        keepWhatThePageHears();
        click("logout");
        QVERIFY(pageHeardBeforeItWent("clientlogout"));
        QVERIFY(pageReloaded());
        QVERIFY(TestSupport::waitFor([&] { return !centre || !centre->view()->isVisible(); }));
        f->time.advance(1000);
        TestSupport::drainEvents();
        QVERIFY(TamHelperBtn::shared()->isHidden());
        TamHelperBtn::show();
        QVERIFY(TamHelperBtn::shared()->isHidden());
    }

    // The page signs in again without a logout (a second login, or the page reloaded after its
    // renderer died) and the player picks another sub-account of the account: the session it
    // replaces ends as a logout ends it, though the page hears only the new loginNotify. The
    // old role is gone from the core and the props SDK (no order, window or claim of the new
    // sub-account carries it), the props windows and timers and the old cashier go, and the
    // old session's order tells the new sub-account nothing. Signing in again as the same
    // sub-account keeps its role.
    void aSignInAsAnotherSubAccountEndsTheSessionItReplaces()
    {
        delete game;
        game = new HostTest::DemoGame(f->time, HostTest::DemoGame::Props::Real);
        QVERIFY(game->ready());
        const AggregationLedger &ledger = f->sandbox().ledger();
        auto signInAs = [&](const QString &sub, int notifies) {
            f->time.advance(1000); // past the core's sign-in guard
            TJLoginVC *vc = openPicker();
            if (!vc)
                return QString();
            vc->subNameView()->checkLoginDataWithModel(subAccount(vc, sub));
            // The picker's check-in, then the card's leaving on the clock, then the registration.
            const bool heard = TestSupport::waitFor(
                [&] {
                    f->time.advance(100);
                    return pageLog().count("loginNotify") >= notifies;
                },
                20000);
            f->time.advance(400);
            TestSupport::waitFor([] { return !TJLoginVC::current(); });
            if (!heard || ShareVale::sharedInstance()->subUserName() != sub)
                return QString();
            // The log is newest first: the super user of the sign-in just heard.
            const QString log = pageLog();
            return log.mid(log.indexOf("super_user_id")).section('"', 2, 2);
        };
        auto props = [] { return NVPropsSDK::sharedInstance()->roleModel(); };
        auto ordersOf = [&](const QString &superUserId) {
            QStringList roles;
            for (const AggregationLedger::Order &order : ledger.orders()) {
                if (order.superUserId == superUserId)
                    roles << order.roleId;
            }
            return roles;
        };
        auto pay = [&] {
            f->time.advance(1000); // past the core's guard of the last order
            click("pay");
        };

        const QString second = signInAs("xh100002", 1);
        QVERIFY(!second.isEmpty());
        f->time.advance(1000);
        game->reportRole("10002", "勇者二号");
        QVERIFY(TestSupport::waitFor([&] { return props().role_id == "10002"; }));
        QVERIFY(TestSupport::waitFor([] { return !NVJHCountdown::shareInstance()->timerDictionary().isEmpty(); }));
        f->time.advance(1000);
        click("openStore");
        QVERIFY(TestSupport::waitFor([] { return NVPropsWindows::shared().hasOpenWindow("1"); }));
        pay();
        QVERIFY(TestSupport::waitFor([] { return TJNewPayVC::current(); }));
        QPointer<TJNewPayVC> oldCashier(TJNewPayVC::current());
        QCOMPARE(ordersOf(second), QStringList{"10002"});

        const QString first = signInAs("xh100001", 2);
        QVERIFY(!first.isEmpty() && first != second);
        QVERIFY(!pageLog().contains("clientlogout"));
        QVERIFY(TestSupport::waitFor([&] { return !oldCashier || !oldCashier->view()->isVisible(); }));
        QVERIFY(!NVPropsWindows::shared().hasOpenWindow("1"));
        QVERIFY(props().role_id.isEmpty());
        QVERIFY(NVJHCountdown::shareInstance()->timerDictionary().isEmpty());
        for (int i = 0; i < 5; ++i) {
            f->time.advance(2000);
            TestSupport::drainEvents();
        }
        QVERIFY(!pageLog().contains("payNotify"));

        // Before the new sub-account reports its role, nothing can be bought with the old one.
        pay();
        click("openStore");
        TestSupport::drainEvents();
        QCOMPARE(ordersOf(first), QStringList{});
        QCOMPARE(ordersOf(second), QStringList{"10002"});
        QVERIFY(!NVPropsWindows::shared().hasOpenWindow("1"));

        f->time.advance(1000);
        game->reportRole("10001", "勇者一号");
        QVERIFY(TestSupport::waitFor([&] { return props().role_id == "10001"; }));
        QCOMPARE(props().super_user_id, first);
        pay();
        QVERIFY(TestSupport::waitFor([&] { return ordersOf(first) == QStringList{"10001"}; }));

        // The same sub-account again keeps its session and its role.
        const QString again = signInAs("xh100001", 3);
        QCOMPARE(again, first);
        QCOMPARE(props().role_id, QString("10001"));
        pay();
        QVERIFY(TestSupport::waitFor([&] { return ordersOf(first) == QStringList{"10001", "10001"}; }));
        QCOMPARE(ordersOf(second), QStringList{"10002"});
    }

    void aMinorsHeartbeatEndsPlay()
    {
        Account *minor = f->sandbox().accounts().byName("demo003");
        click("login");
        QVERIFY(TestSupport::waitFor([] { return TJLoginVC::current(); }));
        TJLoginVC *vc = TJLoginVC::current();
        vc->pwdLoginWithName("demo003", "demo1234");
        QVERIFY(TestSupport::waitFor([] { return ShareVale::sharedInstance()->loginStyle() == 1; }));
        f->time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return noticePage(vc) || onCard(vc, vc->subNameView()); }));
        if (TJNoticeVC *notice = noticePage(vc))
            notice->doCloseBtnClick();
        QVERIFY(TestSupport::waitFor([&] { return !vc->subNameView()->dataSource().isEmpty(); }));
        vc->subNameView()->checkLoginDataWithModel(vc->subNameView()->dataSource().first());
        QVERIFY(TestSupport::waitFor([] { return !ShareVale::sharedInstance()->subUserName().isEmpty(); }));
        f->time.advance(800);
        QVERIFY(pageHeard("loginNotify"));

        // Two minutes of play left: the next report is answered with the end of play.
        minor->playedMinutes = 88;
        minor->playDay = Clock::current().currentDateTime().date();
        f->time.advance(Beat);
        QVERIFY(TestSupport::waitFor([] {
            return !Window::applicationWindow()->findChildren<TJGameOverView *>().isEmpty();
        }));
        QVERIFY(!TamHelperBtn::shared()->timer()->isActive());
        const int reports = log->channelRequestsTo("login/setTime");
        f->time.advance(2 * Beat);
        TestSupport::drainEvents();
        QCOMPARE(log->channelRequestsTo("login/setTime"), reports);
    }
};

H5HOST_TEST(SignInRoadTest)

#include "tst_signinroad.moc"
