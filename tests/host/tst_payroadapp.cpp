#include "PayRoadStage.h"

#include "Application.h"
#include "ApplicationDelegate.h"
#include "Button.h"
#include "CashierBook.h"
#include "Label.h"
#include "NavigationItem.h"
#include "TJNewPayVC.h"
#include "TJPayNoticeView.h"
#include "TJPayPlug.h"
#include "TestRegistry.h"
#include "View.h"

#include "ChannelScreens.h"
#include "TamWindowManager.h"
#include "Window.h"

#include <QProcess>
#include <QTest>
#include <QUrlQuery>

// The cashier's payment-app way from the demo page's "pay": the order goes to the channel
// server, the payment app (the sandbox's provider page, opened outside) settles it and
// returns through the application's own scheme to the shell, the core, the channel and the
// bridge; the sandbox's books and the one "payNotify" the page hears.
class PayRoadAppTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PayRoadStage> stage;

    // Opens the cashier and starts a payment-app payment; the provider page it opened.
    QString startPaymentApp(TJNewPayVC *&cashier)
    {
        cashier = stage->openCashier();
        if (!cashier)
            return QString();
        cashier->doGFAlipay();
        cashier->doPay();
        TestSupport::waitFor([&] { return stage->opened().size() == 1; });
        return stage->opened().value(0);
    }
    // The payment app settles the order with one of its buttons; the URL it returns by.
    QString settleInPaymentApp(const QString &page, const QString &button)
    {
        return SandboxClient::link(stage->sandbox().press(page, button).body, "return");
    }
    void returnToTheApplication(const QString &url)
    {
        Application::sharedApplication().openURL(RawURL(url));
        stage->settle();
    }

private slots:
    void init()
    {
        stage = PayRoadStage::signedIn();
        QVERIFY(stage);
    }

    void cleanup() { stage.reset(); }

    // "9000" is confirmed by the server before it counts as paid; "6001" and any other code
    // are failures the page hears as status "2".
    void thePaymentAppsAnswerEndsTheRun_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("resultStatus");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("payNotify");
        QTest::addColumn<int>("state");
        QTest::newRow("paid") << "pay" << "9000" << "充值成功" << "1" << int(CashierOrder::State::Paid);
        QTest::newRow("cancelled") << "cancel" << "6001" << "取消充值" << "2" << int(CashierOrder::State::Cancelled);
        QTest::newRow("failed") << "fail" << "4000" << "充值失败" << "2" << int(CashierOrder::State::Failed);
    }
    void thePaymentAppsAnswerEndsTheRun()
    {
        QFETCH(QString, button);
        QFETCH(QString, resultStatus);
        QFETCH(QString, notice);
        QFETCH(QString, payNotify);
        QFETCH(int, state);
        TJNewPayVC *cashier = nullptr;
        const QString page = startPaymentApp(cashier);
        QVERIFY(!page.isEmpty());

        // The order went out as a plain form on the second path the pay ways named.
        QVERIFY(cashier->isAlipayTwo());
        QCOMPARE(stage->received("Alipayappother/apppayios").size(), 1);
        QVERIFY(stage->received("Alipayapp/apppayios").isEmpty());
        const QJsonObject wire = stage->received("Alipayappother/apppayios").first();
        QCOMPARE(wire.value("z").toString(), QString("zfb"));
        QCOMPARE(wire.value("p").toString(), QString("6"));
        QCOMPARE(wire.value("b").toString(), QString("5.4"));
        QCOMPARE(wire.value("x").toString(), cashier->orderNumber());
        QCOMPARE(wire.value("n").toString(), cashier->order().cpExtend);
        QCOMPARE(wire.value("c").toString(), QString("demo001"));
        // The payment app is handed the signed order and the application's scheme.
        const QUrlQuery opened(QUrl(page).query());
        QCOMPARE(opened.queryItemValue("return_scheme"), QString("TarvoCmsAliPayScheme3001"));
        QVERIFY(opened.queryItemValue("order_string", QUrl::FullyDecoded).contains("&sign="));
        QVERIFY(!cashier->payBtn()->isEnabled());

        const QString orderId = cashier->order().cpExtend;
        const QString back = settleInPaymentApp(page, button);
        QVERIFY(back.startsWith("TarvoCmsAliPayScheme3001://safepay/?resultStatus=" + resultStatus));
        QCOMPARE(int(stage->order(cashier->orderNumber())->state), state);
        returnToTheApplication(back);
        QVERIFY(TestSupport::waitFor([&] { return cashier->noticeView()->statusL()->text() == notice; }));
        QVERIFY(!stage->game().pageLog().contains("payNotify"));
        cashier->noticeView()->doCancel();
        QVERIFY(stage->heardOnePayNotify(payNotify));
        // A cancel or failure does not end the order: it is asked after all the same.
        QVERIFY(!stage->received("Pay/getUserSuccess").isEmpty());
        QCOMPARE(stage->received("Pay/getUserSuccess").first().value("y").toString(), orderId);
    }

    // The player pays in the payment app (or not) but comes back without its answer (the app
    // was closed on the way) and leaves the cashier: the server is asked, and the page hears
    // a paid order as paid, not as a failure.
    void leavingWhileThePaymentAppHasTheOrderAsksTheServer_data()
    {
        QTest::addColumn<bool>("pay");
        QTest::addColumn<QString>("payNotify");
        QTest::newRow("paid") << true << "1";
        QTest::newRow("left unpaid") << false << "2";
    }
    void leavingWhileThePaymentAppHasTheOrderAsksTheServer()
    {
        QFETCH(bool, pay);
        QFETCH(QString, payNotify);
        TJNewPayVC *cashier = nullptr;
        const QString page = startPaymentApp(cashier);
        QVERIFY(!page.isEmpty());
        if (pay)
            settleInPaymentApp(page, "pay");
        const QString orderId = cashier->order().cpExtend;
        auto *back = cashier->navigationItem()->leftView()->findChild<Button *>();
        QVERIFY(back && back->isEnabled());
        back->click();
        stage->settle();
        QVERIFY(stage->heardOnePayNotify(payNotify));
        // Asked once before the page heard; an unpaid order is watched on for a while.
        QVERIFY(!stage->received("Pay/getUserSuccess").isEmpty());
        QCOMPARE(stage->received("Pay/getUserSuccess").first().value("y").toString(), orderId);
    }

    // The player left the cashier while the payment app had the order (the page heard "2")
    // and paid there afterwards: the return was dropped, and the page never heard the order
    // paid. It is confirmed by the server and told once, as paid, for that order.
    void aReturnAfterTheCashierClosedIsToldPaidOnce()
    {
        stage->game().eval("document.getElementById('game_order_sn').value = 'GAME-L-001'");
        TJNewPayVC *cashier = nullptr;
        const QString page = startPaymentApp(cashier);
        QVERIFY(!page.isEmpty());
        const QString orderId = cashier->order().cpExtend;
        auto *back = cashier->navigationItem()->leftView()->findChild<Button *>();
        back->click();
        stage->settle();
        QVERIFY(stage->heardOnePayNotify("2"));
        QCOMPARE(stage->payNotifies("GAME-L-001", orderId, "2"), 1);

        const QString url = settleInPaymentApp(page, "pay");
        const qsizetype asked = stage->received("Pay/getUserSuccess").size();
        Application::sharedApplication().openURL(RawURL(url));
        // Before the settling below, which would run the toast's fade to its end.
        QVERIFY(TestSupport::waitFor([] { return ChannelScreens::toasts(TamWindowManager::topWindow()).contains("充值成功"); }));
        QVERIFY(stage->game().pageHeard("payNotify", 2));
        stage->settle();
        QCOMPARE(stage->payNotifies("GAME-L-001", orderId, "1"), 1);
        QCOMPARE(stage->received("Pay/getUserSuccess").size(), asked + 1);
        QCOMPARE(stage->received("Pay/getUserSuccess").last().value("y").toString(), orderId);

        returnToTheApplication(url);
        stage->settle();
        QCOMPARE(stage->game().pageLog().count("payNotify"), 2);
    }

    // Browsers lower-case the scheme of the return: a second launch handed it over to the
    // running application ("handed over 1 URL(s)") and the channel dropped it.
    void aLowerCaseReturnHandedOverByASecondLaunchReachesThePayment()
    {
        Application &app = Application::sharedApplication();
        ApplicationDelegate *game = app.delegate();
        struct Quiet : ApplicationDelegate {
        } quiet;
        QCOMPARE(app.launch(&quiet, {"h5host"}), Application::Launch::Running);
        app.setDelegate(game);

        TJNewPayVC *cashier = nullptr;
        const QString page = startPaymentApp(cashier);
        QVERIFY(!page.isEmpty());
        const QString url = settleInPaymentApp(page, "pay");
        QVERIFY(url.startsWith("TarvoCmsAliPayScheme3001://"));
        const QString lowered = url.left(url.indexOf(':')).toLower() + url.mid(url.indexOf(':'));

        QProcess second;
        second.start(QString::fromUtf8(H5HOST_EXECUTABLE), {lowered});
        QVERIFY(TestSupport::waitFor([&] { return second.state() == QProcess::NotRunning; }, 30000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(TestSupport::waitFor([&] { return cashier->noticeView()->statusL()->text() == "充值成功"; }));
        cashier->noticeView()->doCancel();
        QVERIFY(stage->heardOnePayNotify("1"));
    }

    // Results that are not the pending payment's change nothing: one for another game's
    // scheme, one for another order, and one after the payment was answered.
    void strayResultsChangeNothing()
    {
        TJNewPayVC *cashier = nullptr;
        const QString page = startPaymentApp(cashier);
        QVERIFY(!page.isEmpty());
        const QString number = cashier->orderNumber();
        const QString paid = "://safepay/?resultStatus=9000&memo=&orderNumber=";

        returnToTheApplication("TarvoCmsAliPayScheme3002" + paid + number);
        returnToTheApplication("TarvoCmsAliPayScheme3001" + paid + "OTHER-1");
        QVERIFY(!cashier->coverView()->isVisible());
        QCOMPARE(TJPayPlug::sharedInstance()->pendingOrderNumber(), number);

        returnToTheApplication(settleInPaymentApp(page, "cancel"));
        QVERIFY(TestSupport::waitFor([&] { return cashier->noticeView()->statusL()->text() == "取消充值"; }));
        // A cancel does not end the order: a "paid" word after it is heard, and the server's
        // status decides (the order was cancelled there, so it never reads paid).
        returnToTheApplication("TarvoCmsAliPayScheme3001" + paid + number);
        QCOMPARE(cashier->noticeView()->statusL()->text(), QString("支付中..."));
        QVERIFY(cashier->isPolling());

        cashier->noticeView()->doCancel();
        QVERIFY(stage->heardOnePayNotify("2"));
        returnToTheApplication("TarvoCmsAliPayScheme3001" + paid + number);
        QVERIFY(stage->heardOnePayNotify("2"));
        QCOMPARE(stage->order(number)->state, CashierOrder::State::Cancelled);
    }
};

H5HOST_TEST(PayRoadAppTest)
#include "tst_payroadapp.moc"
