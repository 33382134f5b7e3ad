#include "PayRoadStage.h"

#include "Button.h"
#include "CashierBook.h"
#include "NavigationItem.h"
#include "HostViewController.h"
#include "TJNewPayVC.h"
#include "TJPayOrderBook.h"
#include "WebView.h"
#include "TamHelperBtn.h"
#include "TestRegistry.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

// The demo page's pay road against the sandbox: the real shell, core, adapter, facade and
// cashier. The page hears one "payNotify" for a cashier, when it closes.
class PayRoadTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PayRoadStage> stage;

    QString pageLog() { return stage->game().pageLog(); }
    void settle() { stage->settle(); }

private slots:
    void init()
    {
        stage = std::make_unique<PayRoadStage>();
        QVERIFY(stage->ready());
    }

    void cleanup() { stage.reset(); }

    // A refused attempt, then a paid one: the page hears only the payment, once.
    void refusedThenPaidWalletPaymentNotifiesOnce()
    {
        QVERIFY(stage->signInAndReportRole());
        TJNewPayVC *cashier = stage->openCashier("60");
        QVERIFY(cashier);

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
        QVERIFY(stage->heardOnePayNotify("1"));
    }

    // The page's main thread is busy when its "1" is sent, and its renderer dies before it runs
    // it: the result is not heard, and the reloaded page hears it after its next sign-in, once.
    void aResultThePageNeverRanIsToldAfterItsNextSignIn()
    {
        QVERIFY(stage->signInAndReportRole());
        TJNewPayVC *cashier = stage->openCashier("6");
        QVERIFY(cashier);
        WebView *view = stage->game().webView();
        QSignalSpy loads(view->page(), &QWebEnginePage::loadFinished);
        view->evaluateJavaScript(QStringLiteral("var until = Date.now() + 6000; while (Date.now() < until) {}"));
        cashier->doPtbPay();
        cashier->doPay();
        QVERIFY(TestSupport::waitFor([] { return !TJNewPayVC::current(); }));
        settle();
        QCOMPARE(::kill(pid_t(view->page()->renderProcessPid()), SIGKILL), 0);
        QVERIFY(TestSupport::waitFor([&] {
            stage->sandbox().time.advance(1000);
            return !loads.isEmpty() && loads.last().first().toBool() && view->URL() == Host::ViewController::gamePageURL();
        }, 60000));
        // The file still owes it.
        QVERIFY(QFile::exists(TJPayOrderBook::filePath()));
        QVERIFY(TestSupport::waitFor([&] { return stage->game().ready() || !pageLog().isNull(); }, 20000));
        QVERIFY(!pageLog().contains("payNotify"));

        QVERIFY(stage->signInAndReportRole());
        QVERIFY(stage->heardOnePayNotify("1"));
        settle();
        QVERIFY(!QFile::exists(TJPayOrderBook::filePath()));
    }

    // Order A opened the cashier; the page sent order B, which the open cashier refused; A
    // was then paid with platform coins, and the page heard B paid and never A.
    void aResultNamesTheOrderItsCashierWasOpenedFor()
    {
        QVERIFY(stage->signInAndReportRole());
        stage->game().eval("document.getElementById('game_order_sn').value = 'GAME-A-001'");
        TJNewPayVC *cashier = stage->openCashier("6");
        QVERIFY(cashier);
        const QString orderA = cashier->order().cpExtend;

        stage->game().eval("document.getElementById('game_order_sn').value = 'GAME-B-002'");
        stage->sandbox().time.advance(1000);
        stage->game().click("pay");
        QVERIFY(stage->game().pageHeard("GAME-B-002"));
        QVERIFY(pageLog().contains(QRegularExpression("\"cp_order\":\"GAME-B-002\",\"order_id\":\"[^\"]+\",\"status\":\"2\"")));
        QCOMPARE(TJNewPayVC::current(), cashier);

        cashier->doPtbPay();
        cashier->doPay();
        QVERIFY(TestSupport::waitFor([] { return !TJNewPayVC::current(); }));
        QVERIFY(stage->game().pageHeard("GAME-A-001"));
        settle();
        QCOMPARE(stage->payNotifies("GAME-A-001", orderA, "1"), 1);
        QCOMPARE(pageLog().count("\"status\":\"1\""), 1);
        QCOMPARE(stage->received("Ttbpaynew/ttbnew").first().value("y").toString(), orderA);
    }

    // A page logout while the cashier was open left it up, to report later with empty ids;
    // closing it then showed the floating button with no one signed in.
    void aLogoutClosesTheOpenCashier()
    {
        QVERIFY(stage->signInAndReportRole());
        TJNewPayVC *cashier = stage->openCashier();
        QVERIFY(cashier);
        QPointer<TJNewPayVC> closing(cashier);
        stage->game().click("logout");
        QVERIFY(TestSupport::waitFor([] { return !TJNewPayVC::current(); }));
        settle();
        QVERIFY(!closing || !closing->view()->isVisible());
        QVERIFY(TamHelperBtn::shared()->isHidden());
    }

    // Leaving with the back arrow is a failed payment, told once.
    void backArrowNotifiesOneFailure()
    {
        QVERIFY(stage->signInAndReportRole());
        TJNewPayVC *cashier = stage->openCashier();
        QVERIFY(cashier);
        auto *back = cashier->navigationItem()->leftView()->findChild<Button *>();
        QVERIFY(back);
        back->click();
        settle();
        QVERIFY(stage->heardOnePayNotify("2"));
    }

    // Each wallet pays 6 yuan at once, with or without the coupon "满6减1", at a discount of
    // 0.9 that only platform coins get; the wallet is charged and the page hears the payment.
    void walletPaymentsChargeTheWalletAndNotifyOnce_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cid");
        QTest::addColumn<QString>("money");     // "p" on the wire
        QTest::addColumn<QString>("realMoney"); // "b" on the wire
        QTest::addColumn<double>("balance");    // the wallet afterwards
        const int ptb = TJNewPayVC::Ptb, djq = TJNewPayVC::Djq, xb = TJNewPayVC::Stars;
        QTest::newRow("coins") << ptb << "Ttbpaynew/ttbnew" << "ptb" << "" << "60" << "54" << 946.0;
        QTest::newRow("coins, coupon") << ptb << "Ttbpaynew/ttbnew" << "ptb" << "1" << "60" << "45" << 955.0;
        QTest::newRow("vouchers") << djq << "Ttbpaynew/djqpay" << "djq" << "" << "6" << "6" << 44.0;
        QTest::newRow("vouchers, coupon") << djq << "Ttbpaynew/djqpay" << "djq" << "1" << "6" << "5" << 45.0;
        QTest::newRow("star coins") << xb << "Ttbpaynew/starcoinpay" << "xb" << "" << "6" << "6" << 24.0;
        QTest::newRow("star coins, coupon") << xb << "Ttbpaynew/starcoinpay" << "xb" << "1" << "6" << "5" << 25.0;
    }
    void walletPaymentsChargeTheWalletAndNotifyOnce()
    {
        QFETCH(int, style);
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QFETCH(QString, cid);
        QFETCH(QString, money);
        QFETCH(QString, realMoney);
        QFETCH(double, balance);
        QVERIFY(stage->signInAndReportRole());
        TJNewPayVC *cashier = stage->openCashier("6");
        QVERIFY(cashier);
        const QString orderId = cashier->order().cpExtend;
        QVERIFY(!orderId.isEmpty());
        if (!cid.isEmpty())
            QVERIFY(stage->chooseCoupon(cashier, cid));
        cashier->setPayStyle(unsigned(style));
        cashier->doPay();
        QVERIFY(TestSupport::waitFor([] { return !TJNewPayVC::current(); }));
        settle();
        QVERIFY(stage->heardOnePayNotify("1"));

        const QList<QJsonObject> sent = stage->received(path);
        QCOMPARE(sent.size(), 1);
        const QJsonObject wire = sent.first();
        QCOMPARE(wire.value("z").toString(), kind);
        QCOMPARE(wire.value("p").toString(), money);
        QCOMPARE(wire.value("b").toString(), realMoney);
        QCOMPARE(wire.value("cid").toString(), cid);
        QCOMPARE(wire.value("f").toString(), QString("demo001"));
        QCOMPARE(wire.value("y").toString(), orderId);
        QCOMPARE(wire.value("k").toString(), QString("60钻石"));
        QCOMPARE(wire.value("os").toString(), QString("ios"));
        QCOMPARE(wire.value("x").toString(), QString("1")); // the aggregation role id
        QCOMPARE(wire.value("h").toString(), QString("1"));     // the server
        // Only platform coins carry the discount.
        QCOMPARE(wire.value("xx").toString(), kind == "ptb" ? QString("0.90") : QString());

        CashierBook &book = stage->sandbox().sandbox().cashier();
        const Wallet &wallet = book.wallet("demo001");
        const double left = kind == "ptb" ? double(wallet.platformCoins) : kind == "djq" ? wallet.vouchers : wallet.starCoins;
        QCOMPARE(left, balance);
        const auto walletKind = kind == "ptb" ? WalletEntry::PlatformCoins
                              : kind == "djq" ? WalletEntry::Vouchers
                                              : WalletEntry::StarCoins;
        const QList<WalletEntry> spent = book.entries("demo001", walletKind, false);
        QCOMPARE(spent.size(), 1);
        QCOMPARE(spent.first().remark, QString("游戏充值：60钻石"));
        if (!cid.isEmpty())
            QVERIFY(book.ownedCoupon("demo001", cid.toLongLong())->used);
    }
};

H5HOST_TEST(PayRoadTest)
#include "tst_payroad.moc"
