#include "SandboxFixture.h"

#include "AppDelegate.h"
#include "Animator.h"
#include "Button.h"
#include "CountDownButton.h"
#include "HostTestSupport.h"
#include "HostViewController.h"
#include "NVPropsSDK.h"
#include "NavigationItem.h"
#include "Screen.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJLoginVC.h"
#include "TJNewPayVC.h"
#include "TJNoticeVC.h"
#include "TJPhoneLoginView.h"
#include "TJSubView.h"
#include "TestRegistry.h"
#include "TextField.h"
#include "WebView.h"

#include <QTest>

// The demo page's pay road against the sandbox: the real shell, core, adapter, facade and
// cashier. The page hears one "payNotify" for a cashier, when it closes.
class PayRoadTest : public QObject
{
    Q_OBJECT

    SandboxFixture *f = nullptr;
    HostTest::DemoGame *game = nullptr;

    QVariant eval(const QString &script) { return game->eval(script); }
    void click(const QString &button) { game->click(button); }
    QString pageLog() { return game->pageLog(); }
    bool pageHeard(const QString &text, int times = 1) { return game->pageHeard(text, times); }
    void settle()
    {
        Animator::shared().finishAll();
        f->time.advance(1000);
        Animator::shared().finishAll();
        TestSupport::drainEvents();
    }

    // demo001 signs in with its password and first sub-account, and reports its role.
    bool signInAndReportRole()
    {
        click("login");
        if (!TestSupport::waitFor([] { return TJLoginVC::current(); }))
            return false;
        TJLoginVC *vc = TJLoginVC::current();
        f->time.advance(600);
        TJPhoneLoginView *phone = vc->phoneView();
        phone->phoneF()->setText("13800000001");
        phone->getCode();
        if (!TestSupport::waitFor([&] { return phone->codeBtn()->isCounting(); }))
            return false;
        phone->codeF()->setText("123456");
        phone->protocolBtn()->click();
        phone->loginBtnClick();
        if (!TestSupport::waitFor([] { return ShareVale::sharedInstance()->loginStyle() == 1; }))
            return false;
        f->time.advance(1000);
        // The sign-in notice is new to this device.
        TJNoticeVC *notice = nullptr;
        TestSupport::waitFor([&] {
            for (ViewController *child : vc->childViewControllers()) {
                if ((notice = dynamic_cast<TJNoticeVC *>(child)))
                    return true;
            }
            return !vc->subNameView()->dataSource().isEmpty();
        });
        if (notice)
            notice->doCloseBtnClick();
        if (!TestSupport::waitFor([&] { return !vc->subNameView()->dataSource().isEmpty(); })) {
            qWarning() << "no sub-accounts";
            return false;
        }
        const QString sub = vc->subNameView()->dataSource().first().username;
        vc->subNameView()->checkLoginDataWithModel(vc->subNameView()->dataSource().first());
        if (!TestSupport::waitFor([&] { return ShareVale::sharedInstance()->subUserName() == sub; }))
            return false;
        f->time.advance(400);
        if (!pageHeard("loginNotify")) {
            qWarning() << "no loginNotify" << pageLog();
            return false;
        }
        f->time.advance(400);
        click("uploadGameRoleInfo");
        return pageHeard("uploadGameRoleInfo");
    }

    // One "payNotify" with this status, and no other after a while.
    bool heardOnePayNotify(const QString &status)
    {
        if (!pageHeard("payNotify"))
            return false;
        f->time.advance(2000);
        TestSupport::drainEvents();
        const QString heard = pageLog();
        const bool once = heard.count("payNotify") == 1;
        const bool withStatus = heard.contains("\"status\":\"" + status + "\"")
                                || heard.contains("\"status\": \"" + status + "\"");
        if (!once || !withStatus)
            qWarning().noquote() << "the page heard:" << heard;
        return once && withStatus;
    }

private slots:
    void init()
    {
        f = new SandboxFixture;
        game = new HostTest::DemoGame(f->time);
        QVERIFY(game->ready());
    }

    void cleanup()
    {
        delete game;
        delete f;
    }

    // A refused attempt, then a paid one: the page hears only the payment, once.
    void refusedThenPaidWalletPaymentNotifiesOnce()
    {
        QVERIFY(signInAndReportRole());
        eval("document.getElementById('money').value = '60'");
        f->time.advance(1000);
        click("pay");
        QVERIFY(TestSupport::waitFor([] { return TJNewPayVC::current(); }, 10000));
        TJNewPayVC *cashier = TJNewPayVC::current();
        settle();
        QVERIFY(TestSupport::waitFor([&] { return cashier->payStyle() != TJNewPayVC::NoStyle; }));

        // demo001's vouchers (50 yuan) do not cover 60: refused, the cashier stays.
        cashier->doDjqPay();
        cashier->doPay();
        QVERIFY(TestSupport::waitFor([&] { return cashier->payBtn()->isEnabled(); }));
        settle();
        QVERIFY(!pageLog().contains("payNotify"));

        // Its platform coins (1000, 100 yuan) do.
        cashier->doPtbPay();
        cashier->doPay();
        QVERIFY(TestSupport::waitFor([] { return !TJNewPayVC::current(); }));
        settle();
        QVERIFY(heardOnePayNotify("1"));
    }

    // Leaving with the back arrow is a failed payment, told once.
    void backArrowNotifiesOneFailure()
    {
        QVERIFY(signInAndReportRole());
        f->time.advance(1000);
        click("pay");
        QVERIFY(TestSupport::waitFor([] { return TJNewPayVC::current(); }, 10000));
        TJNewPayVC *cashier = TJNewPayVC::current();
        settle();
        auto *back = cashier->navigationItem()->leftView()->findChild<Button *>();
        QVERIFY(back);
        back->click();
        settle();
        QVERIFY(heardOnePayNotify("2"));
    }
};

H5HOST_TEST(PayRoadTest)
#include "tst_payroad.moc"
