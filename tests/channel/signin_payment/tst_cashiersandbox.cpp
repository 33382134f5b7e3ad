/*
 * Runs a payment end to end, twice: first over a web page pushed onto the navigation stack, then
 * over a URL handed out of the application. Each test opens the cashier through open(), pays by
 * pressing the provider's page, and then lets the outcome come back, by the application becoming
 * active or by the provider's return link. Both result callbacks write into m_reports, so one list
 * shows which of them fired, how often and with what.
 */
#include "Animator.h"
#include "Application.h"
#include "Label.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "PaymentScreenStage.h"
#include "SandboxFixture.h"
#include "Screen.h"
#include "ShareVale.h"
#include "TJNewPayVC.h"
#include "TJPayNoticeView.h"
#include "TJPayPlug.h"
#include "TJWebPayVC.h"
#include "TJmsSDK.h"
#include "TamHelperBtn.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "Window.h"

#include <QTest>

// The cashier against the sandbox's channel server: its pay ways, orders, payment pages,
// the payment provider's page and the status poll.
class CashierSandboxTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_root = PaymentScreenStage::makeRoot();
        // The exact list comparisons at the end of each test rely on starting empty.
        m_reports.clear();
    }

    void cleanup()
    {
        PaymentScreenStage::tearDown(m_root);
    }

    void webPaymentPaidOnItsPageIsConfirmedAndReportedOnce()
    {
        SandboxFixture f;
        TJNewPayVC *cashier = open(f);
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::AlipayWeb));
        // The order is opened with amount 6 and shows 5.4 to pay, yet the report at the end still
        // carries 6.
        QCOMPARE(cashier->realMoneyL()->text(), QString("5.4元"));
        cashier->doPay();
        QTRY_VERIFY(qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController()));
        auto *page = qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController());
        settle(f);

        // Paid on the provider's side while the player is away, then back in the application.
        QCOMPARE(f.press(page->url(), "pay").status, 200);
        // The notification brings no result with it, so the paid state has to come from asking the
        // server. It is posted after the payment, so that there is something to find.
        NotificationCenter::defaultCenter().post(Application::DidBecomeActiveNotification);
        settle(f);
        QTRY_COMPARE(cashier->noticeView()->statusL()->text(), QString("支付成功"));
        QVERIFY(!cashier->isPolling());
        // Success is already on screen but not yet reported: the callback waits until the notice
        // is closed.
        QVERIFY(m_reports.isEmpty());
        cashier->noticeView()->doCancel();
        QCOMPARE(m_reports, QStringList{"paid 支付成功 6"});
    }

    void paymentAppResultIsConfirmedByTheServer()
    {
        SandboxFixture f;
        QStringList opened;
        Application::sharedApplication().setURLHandler("http", [&](const RawURL &url) {
            opened << url.text();
            return true;
        });
        TJNewPayVC *cashier = open(f);
        QTRY_VERIFY(cashier->payStyle() != TJNewPayVC::NoStyle);
        cashier->doGFAlipay();
        QVERIFY(cashier->isAlipayTwo());
        cashier->doPay();
        // The payment library opens the provider's page for the signed order.
        QTRY_COMPARE(opened.size(), 1);
        const SandboxClient::Reply settled = f.press(opened.first(), "pay");
        const QString back = SandboxClient::link(settled.body, "return");
        QVERIFY(back.contains("resultStatus=9000"));
        // Checked before the return link is handed over: the order is still pending in the plug
        // although the provider has been paid.
        QCOMPARE(TJPayPlug::sharedInstance()->pendingOrderNumber(), cashier->orderNumber());

        // The provider's return reaches the cashier through the application's scheme.
        TJmsSDK::applicationHandleOpenURL(RawURL(back));
        f.time.advance(0);
        TestSupport::drainEvents();
        QTRY_COMPARE(cashier->noticeView()->statusL()->text(), QString("充值成功"));
        cashier->noticeView()->doCancel();
        QCOMPARE(m_reports, QStringList{"paid 充值成功 6"});
    }

private:
    // Signs in first, then loads the cashier. Callbacks become plain strings such as "paid 支付成功
    // 6"; a failure also carries its code. The pay style may still be unset on return, so callers
    // wait for it.
    TJNewPayVC *open(SandboxFixture &f)
    {
        PaymentScreenStage::signIn("demo001");
        TJNewPayVC *cashier = TJNewPayVC::loadToPayVCWithroleid(
            "role-1", "server-1", "6", "agg-order", "钻石", "60钻石",
            [this](const QString &message, const QString &amount) { m_reports << "paid " + message + " " + amount; },
            [this](const QString &message, const QJsonValue &code, const QString &amount) {
                m_reports << "failed " + message + " " + code.toVariant().toString() + " " + amount;
            });
        settle(f);
        return cashier;
    }

    void settle(SandboxFixture &f) { PaymentScreenStage::settle(f.time); }

    QPointer<ViewController> m_root;
    QStringList m_reports;
};

H5HOST_TEST(CashierSandboxTest)
#include "tst_cashiersandbox.moc"
