#include "PayRoadStage.h"

#include "Button.h"
#include "CashierBook.h"
#include "Label.h"
#include "NavigationController.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJNewPayVC.h"
#include "TJPayOrderBook.h"
#include "TJPayNoticeView.h"
#include "TJWebPayVC.h"
#include "WebView.h"
#include "TestRegistry.h"

#include <QTest>

// The cashier's web payment pages from the demo page's "pay", in the web engine against the
// sandbox: the order on the wire, the page, the status poll on the manual clock, the notice,
// the sandbox's books afterwards and the one "payNotify" the page hears.
class PayRoadPagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PayRoadStage> stage;

    // The order fields every web-page order carries for the demo page's 6 yuan.
    void checkOrderFields(const QJsonObject &wire, TJNewPayVC *cashier, const QString &realMoney, const QString &cid)
    {
        QCOMPARE(wire.value("p").toString(), QString("6"));
        QCOMPARE(wire.value("b").toString(), realMoney);
        QCOMPARE(wire.value("xx").toString(), QString("0.90"));
        QCOMPARE(wire.value("cid").toString(), cid);
        QCOMPARE(wire.value("x").toString(), cashier->orderNumber());
        QVERIFY(!cashier->orderNumber().isEmpty());
        QCOMPARE(wire.value("n").toString(), cashier->order().cpExtend);
        QCOMPARE(wire.value("c").toString(), QString("demo001"));
        QCOMPARE(wire.value("f").toString(), QString("3001"));
        QCOMPARE(wire.value("d").toString(), QString("1")); // the aggregation role id
        QCOMPARE(wire.value("e").toString(), QString("1"));
        QCOMPARE(wire.value("l").toString(), QString("60钻石"));
        QCOMPARE(wire.value("os").toString(), QString("ios"));
    }

    int polls() const { return int(stage->received("Pay/getUserSuccess").size()); }

    // The player opens the Alipay page and comes back without paying: the notice shows and
    // the poll's first request goes out at once. The cashier, with the page's address.
    TJNewPayVC *leaveTheWebPageUnpaid(QString *pageUrl)
    {
        TJNewPayVC *cashier = stage->openCashier();
        if (!cashier)
            return nullptr;
        cashier->doAlipay();
        cashier->doPay();
        TJWebPayVC *page = stage->loadedWebPage(cashier);
        if (!page)
            return nullptr;
        *pageUrl = page->url();
        page->popAction();
        stage->sandbox().time.advance(0);
        if (!TestSupport::waitFor([&] { return polls() == 1; }))
            return nullptr;
        return cashier;
    }

    static QByteArray refererOf(const UrlRequest &request)
    {
        for (const auto &[name, value] : request.headers) {
            if (name.compare("Referer", Qt::CaseInsensitive) == 0)
                return value;
        }
        return QByteArray();
    }

private slots:
    void init()
    {
        stage = PayRoadStage::signedIn();
        QVERIFY(stage);
    }

    void cleanup() { stage.reset(); }

    // Paid on the page while away; back in the application the poll confirms it at once.
    void aWebPagePaymentIsConfirmedByThePoll_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("Alipay page") << int(TJNewPayVC::AlipayWeb) << "zfb" << "支付宝支付";
        QTest::newRow("WeChat page") << int(TJNewPayVC::WxWeb) << "wx" << "微信支付";
    }
    void aWebPagePaymentIsConfirmedByThePoll()
    {
        QFETCH(int, style);
        QFETCH(QString, type);
        QFETCH(QString, title);
        TJNewPayVC *cashier = stage->openCashier();
        QVERIFY(cashier);
        cashier->setPayStyle(unsigned(style));
        cashier->doPay();
        TJWebPayVC *page = stage->loadedWebPage(cashier);
        QVERIFY(page);
        QCOMPARE(page->title(), title);
        QCOMPARE(stage->received("H5pay/pay").size(), 1);
        const QJsonObject wire = stage->received("H5pay/pay").first();
        QCOMPARE(wire.value("z").toString(), type);
        checkOrderFields(wire, cashier, "5.4", "");
        QVERIFY(refererOf(page->request()).isNull());
        QVERIFY(stage->referers("H5pay/page").first().isEmpty());

        stage->pressOnPage(page, "pay");
        QVERIFY(TestSupport::waitFor([&] {
            const CashierOrder *order = stage->order(cashier->orderNumber());
            return order && order->state == CashierOrder::State::Paid;
        }));
        QVERIFY(!stage->game().pageLog().contains("payNotify"));
        stage->becomeActive();
        QVERIFY(TestSupport::waitFor([&] { return cashier->noticeView()->statusL()->text() == "支付成功"; }));
        QVERIFY(!cashier->isPolling());
        QCOMPARE(cashier->navigationController()->topViewController(), cashier);
        const QJsonObject poll = stage->received("Pay/getUserSuccess").first();
        QCOMPARE(poll.value("z").toString(), QString("demo001"));
        QCOMPARE(poll.value("y").toString(), cashier->order().cpExtend);

        cashier->noticeView()->doCancel();
        QVERIFY(stage->heardOnePayNotify("1"));
        const CashierOrder *order = stage->order(wire.value("x").toString());
        QCOMPARE(order->way, type);
        QCOMPARE(order->realMoney, QString("5.4"));
        QCOMPARE(order->cpExtend, wire.value("n").toString());
        QVERIFY(stage->opened().isEmpty());
    }

    // The page logs out while its web payment is on the payment page; the payment goes through
    // there. The signed-out page hears nothing; the order's maker hears it once after signing in
    // again, and only after the page heard that sign-in's loginNotify.
    void aWebPaymentPaidAfterALogoutIsToldToItsMakerAfterItsNextLoginNotify()
    {
        TJNewPayVC *cashier = stage->openCashier();
        QVERIFY(cashier);
        cashier->setPayStyle(TJNewPayVC::WxWeb);
        cashier->doPay();
        TJWebPayVC *page = stage->loadedWebPage(cashier);
        QVERIFY(page);
        const QString number = cashier->orderNumber();
        stage->pressOnPage(page, "pay");
        QVERIFY(TestSupport::waitFor([&] {
            const CashierOrder *order = stage->order(number);
            return order && order->state == CashierOrder::State::Paid;
        }));
        stage->game().click("logout");
        QVERIFY(TestSupport::waitFor([] { return !TJNewPayVC::current(); }));
        // The page reloads after its logout: a new document that has heard nothing.
        QVERIFY(TestSupport::waitFor([&] {
            return !stage->game().pageLog().contains("loginNotify") && !stage->game().webView()->isLoading();
        }, 20000));
        for (int i = 0; i < 5; ++i)
            stage->settle();
        QVERIFY(TestSupport::waitFor([&] { return TJPayOrderBook::shared().recordWithNumber(number)->isPaid(); }));
        QVERIFY(!stage->game().pageLog().contains("payNotify"));

        QVERIFY(stage->signInAndReportRole());
        QVERIFY(stage->game().pageHeard("payNotify"));
        // Newest first: the result came after the sign-in's loginNotify.
        const QString log = stage->game().pageLog();
        QVERIFY(log.indexOf("payNotify") < log.indexOf("loginNotify"));
        QVERIFY(stage->heardOnePayNotify("1"));
    }

    // Paid only after the return: the third question, 6 s after it, finds it paid and the
    // questions stop.
    void aPaymentMadeWhileThePollRunsIsConfirmedAtItsNextRequest()
    {
        QString pageUrl;
        TJNewPayVC *cashier = leaveTheWebPageUnpaid(&pageUrl);
        QVERIFY(cashier);
        TestSupport::ManualClockScope &time = stage->sandbox().time;
        TestSupport::waitForRequestsToEnd();
        time.advance(TJPayOrderBook::FirstPauseMs);
        QVERIFY(TestSupport::waitFor([&] { return polls() == 2; }));
        TestSupport::waitForRequestsToEnd();
        TestSupport::drainEvents();
        QCOMPARE(cashier->noticeView()->statusL()->text(), QString("支付中..."));

        QCOMPARE(stage->sandbox().press(pageUrl, "pay").status, 200);
        time.advance(TJPayOrderBook::FirstPauseMs * 2);
        QVERIFY(TestSupport::waitFor([&] { return cashier->noticeView()->statusL()->text() == "支付成功"; }));
        QCOMPARE(polls(), 3);
        QVERIFY(!cashier->isPolling());
        time.advance(10000);
        TestSupport::drainEvents();
        QCOMPARE(polls(), 3);
        cashier->noticeView()->doCancel();
        QVERIFY(stage->heardOnePayNotify("1"));
    }

    // Left unpaid: the notice keeps "支付中..." and the questions go on past the minute, with
    // pauses that grow to a minute; its second button asks once more, reports the failure and
    // opens the game-box page.
    void anUnpaidWebPageIsAskedAfterWhileItsNoticeShows()
    {
        QString pageUrl;
        TJNewPayVC *cashier = leaveTheWebPageUnpaid(&pageUrl);
        QVERIFY(cashier);
        const QString number = cashier->orderNumber();
        QCOMPARE(cashier->noticeView()->statusL()->text(), QString("支付中..."));
        TestSupport::ManualClockScope &time = stage->sandbox().time;
        // Asked at 0, 2, 6, 14, 30 and 62 s, then every minute.
        const auto pass = [&](int seconds) {
            for (int second = 0; second < seconds; second += 2) {
                TestSupport::waitForRequestsToEnd();
                TestSupport::drainEvents();
                time.advance(2000);
            }
            TestSupport::waitForRequestsToEnd();
        };
        pass(70);
        const int inTheFirstMinute = polls();
        QVERIFY2(inTheFirstMinute >= 5, qPrintable(QString::number(inTheFirstMinute)));
        pass(130);
        QVERIFY2(polls() >= inTheFirstMinute + 2, qPrintable(QString::number(polls())));
        QVERIFY(cashier->isPolling());
        QCOMPARE(cashier->noticeView()->statusL()->text(), QString("支付中..."));
        QVERIFY(!stage->game().pageLog().contains("payNotify"));

        const int asked = polls();
        cashier->noticeView()->doGo();
        QVERIFY(stage->heardOnePayNotify("2"));
        QVERIFY(polls() > asked);
        QCOMPARE(stage->opened(), QStringList{ShareVale::sharedInstance()->iosWapBoxUrl()});
        QCOMPARE(stage->order(number)->state, CashierOrder::State::Pending);
    }

    // The official page opens only with the configured Referer; paid there, it is confirmed
    // like the other pages.
    void theOfficialPageIsAskedForWithTheReferer()
    {
        TJNewPayVC *cashier = stage->openCashier();
        QVERIFY(cashier);
        QVERIFY(cashier->isWxpayTwo());
        cashier->doGFWxPay();
        cashier->doPay();
        TJWebPayVC *page = stage->loadedWebPage(cashier);
        QVERIFY(page);
        QVERIFY(page->isGFWXH5());
        QCOMPARE(stage->received("Wxh5other/h5pay").size(), 1);
        QVERIFY(stage->received("wxh5/h5pay").isEmpty());
        const QJsonObject wire = stage->received("Wxh5other/h5pay").first();
        QCOMPARE(wire.value("z").toString(), QString("wx"));
        checkOrderFields(wire, cashier, "5.4", "");

        // Asked for with GET and the configured Referer (the host and "://"), which goes out in
        // its web form naming the same host.
        const QString configured = Settings::value("channel", "referer");
        const auto refererHost = [](const QByteArray &referer) { return QUrl(QString::fromUtf8(referer)).host() + "://"; };
        QCOMPARE(page->request().method, QByteArray("GET"));
        QCOMPARE(refererHost(refererOf(page->request())), configured);
        const QList<QByteArray> referers = stage->referers("wxh5/page");
        QVERIFY(!referers.isEmpty());
        for (const QByteArray &referer : referers)
            QCOMPARE(refererHost(referer), configured);
        // The page itself, not the provider's refusal.
        QCOMPARE(HostTest::evaluate(page->webView(), "document.querySelector('h1').textContent").toString(),
                 QString("微信支付"));

        stage->pressOnPage(page, "pay");
        QVERIFY(TestSupport::waitFor([&] {
            const CashierOrder *order = stage->order(cashier->orderNumber());
            return order && order->state == CashierOrder::State::Paid;
        }));
        stage->becomeActive();
        QVERIFY(TestSupport::waitFor([&] { return cashier->noticeView()->statusL()->text() == "支付成功"; }));
        cashier->noticeView()->doCancel();
        QVERIFY(stage->heardOnePayNotify("1"));
        QCOMPARE(stage->order(wire.value("x").toString())->way, QString("official"));
    }

    // The coupon "满6减6" covers the whole order: each of the three order calls answers 11,
    // and the notice shows it paid with no page and no poll.
    void aFullyCoveredOrderIsPaidAtOnce_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("path");
        QTest::newRow("web page") << int(TJNewPayVC::AlipayWeb) << "H5pay/pay";
        QTest::newRow("payment app") << int(TJNewPayVC::GFAlipay) << "Alipayappother/apppayios";
        QTest::newRow("official page") << int(TJNewPayVC::GFWx) << "Wxh5other/h5pay";
    }
    void aFullyCoveredOrderIsPaidAtOnce()
    {
        QFETCH(int, style);
        QFETCH(QString, path);
        TJNewPayVC *cashier = stage->openCashier();
        QVERIFY(cashier);
        QVERIFY(stage->chooseCoupon(cashier, "4"));
        cashier->setPayStyle(unsigned(style));
        cashier->doPay();
        QVERIFY(TestSupport::waitFor([&] { return cashier->noticeView()->statusL()->text() == "支付成功"; }));
        // A paid order is never paid again.
        QVERIFY(!cashier->payBtn()->isEnabled());
        QCOMPARE(stage->received(path).size(), 1);
        checkOrderFields(stage->received(path).first(), cashier, "0", "4");
        stage->settle();
        QVERIFY(!cashier->isPolling());
        QVERIFY(stage->received("Pay/getUserSuccess").isEmpty());
        QCOMPARE(cashier->navigationController()->topViewController(), cashier);
        QVERIFY(stage->opened().isEmpty());

        cashier->noticeView()->doCancel();
        QVERIFY(stage->heardOnePayNotify("1"));
        CashierBook &book = stage->sandbox().sandbox().cashier();
        QCOMPARE(book.order(stage->received(path).first().value("x").toString())->state, CashierOrder::State::Paid);
        QVERIFY(book.ownedCoupon("demo001", 4)->used);
    }
};

H5HOST_TEST(PayRoadPagesTest)
#include "tst_payroadpages.moc"
