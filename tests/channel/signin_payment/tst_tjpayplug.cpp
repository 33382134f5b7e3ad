#include "Application.h"
#include "ApplicationDelegate.h"
#include "PaymentService.h"
#include "SandboxFixture.h"
#include "ShareVale.h"
#include "TJPayAPI.h"
#include "TJPayPlug.h"
#include "TJmsSDK.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QTest>

namespace {

// The application as the platform starts it: URLs of its schemes reach the channel SDK.
struct ChannelDelegate : ApplicationDelegate {
    ChannelDelegate() { Application::sharedApplication().setDelegate(this); }
    ~ChannelDelegate() override { Application::sharedApplication().setDelegate(nullptr); }
    bool applicationOpenURLOptions(const RawURL &url, const QVariantMap &options) override
    {
        TJmsSDK::applicationOpenURLOptions(url, options);
        return true;
    }
};

// The desktop's browser, in-process: keeps each web address the application hands out and,
// when told, presses a button of that payment page and follows the page's way back into the
// application, as the browser hands a URL of the application's scheme to its handler.
struct Browser {
    SandboxClient &client;
    QStringList opened;
    explicit Browser(SandboxClient &c)
        : client(c)
    {
        Application::sharedApplication().setURLHandler("http", [this](const RawURL &url) {
            opened << url.text();
            return true;
        });
    }
    ~Browser() { Application::sharedApplication().setURLHandler("http", nullptr); }
    QString press(const QString &page, const QString &button)
    {
        const QString back = SandboxClient::link(client.press(page, button).body, "return");
        if (!back.isEmpty())
            Application::sharedApplication().openURL(RawURL(back));
        return back;
    }
};

struct Heard {
    int calls = 0;
    QString message;
    std::optional<TJPayPlug::PayError> error;
    TJPayPlug::Block block()
    {
        return [this](quint64, const QString &m, const std::optional<TJPayPlug::PayError> &e) {
            ++calls;
            message = m;
            error = e;
        };
    }
};

// An order for the payment app, as the cashier places it.
AlipayInfo appOrder(const QString &number)
{
    SandboxCalls::Outcome<AlipayInfo> outcome;
    TJPayAPI::doAlipayAppPayWithMoney("6", "5.4", "", number, "0.90", "r1", "s1", "钻石", "60钻石", "agg-1",
                                      "Alipayapp/apppayios", outcome.success(), outcome.failed());
    outcome.wait();
    return outcome.result;
}

void pay(const AlipayInfo &order, Heard &heard)
{
    TJPayPlug *plug = TJPayPlug::sharedInstance();
    plug->setAlipayInfo(order);
    plug->setPayWay(0);
    plug->doPay(heard.block());
}

} // namespace

// The payment-app bridge against the sandbox's payment page, with the page's buttons pressed
// by an in-process browser and the result returning through the application's own scheme.
class TJPayPlugTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { ShareVale::sharedInstance()->setUserName("demo001"); }
    void cleanup() { ShareVale::distroyInstance(); }

    void roundTripThroughThePaymentPage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<bool>("paid");
        QTest::newRow("pay") << "pay" << "9000" << "充值成功" << "" << true;
        QTest::newRow("cancel") << "cancel" << "6001" << "取消充值" << "支付失败,用户取消支付" << false;
        QTest::newRow("fail") << "fail" << "4000" << "充值失败" << "支付失败" << false;
    }

    void roundTripThroughThePaymentPage()
    {
        QFETCH(QString, button);
        QFETCH(QString, status);
        QFETCH(QString, message);
        QFETCH(QString, domain);
        QFETCH(bool, paid);
        SandboxFixture f;
        ChannelDelegate delegate;
        Browser browser(f);
        Heard heard;
        pay(appOrder("APP-1"), heard);
        QCOMPARE(browser.opened.size(), 1);
        QCOMPARE(TJPayPlug::sharedInstance()->pendingOrderNumber(), QString("APP-1"));

        const QString back = browser.press(browser.opened.first(), button);
        QVERIFY(back.startsWith("TarvoCmsAliPayScheme3001://safepay/?"));
        QCOMPARE(heard.calls, 1);
        QCOMPARE(heard.message, message);
        QCOMPARE(heard.error.has_value(), !paid);
        if (heard.error) {
            QCOMPARE(heard.error->domain, domain);
            QCOMPARE(heard.error->code, status.toLongLong());
            QCOMPARE(heard.error->userInfo.value("ErrorInfo").toString().isEmpty(), false);
        }
        QCOMPARE(TJPayPlug::sharedInstance()->alipayResultDic().value("resultStatus").toString(), status);
        QCOMPARE(TJPayPlug::sharedInstance()->settledOrderNumber(), QString("APP-1"));
        // Only "paid" ends the wait: after a cancel or a failure the order may still be paid.
        QCOMPARE(TJPayPlug::sharedInstance()->pendingOrderNumber().isEmpty(), paid);
        // The server agrees with what the page did.
        QCOMPARE(SandboxCalls::paymentConfirmed("APP-1"), std::optional<bool>(paid));
        QCOMPARE(f.sandbox().cashier().order("APP-1")->state == CashierOrder::State::Paid, paid);

        // The same result again reaches nobody once paid; a later paid word after a cancel or
        // failure reaches the payment's callback, and then nothing more does.
        Application::sharedApplication().openURL(RawURL(back));
        QCOMPARE(heard.calls, paid ? 1 : 2);
        if (!paid) {
            Application::sharedApplication().openURL(
                RawURL("TarvoCmsAliPayScheme3001://safepay/?resultStatus=9000&memo=&orderNumber=APP-1"));
            QCOMPARE(heard.calls, 3);
            QCOMPARE(heard.message, QString("充值成功"));
            QVERIFY(!heard.error.has_value());
            QVERIFY(TJPayPlug::sharedInstance()->pendingOrderNumber().isEmpty());
            Application::sharedApplication().openURL(RawURL(back));
            QCOMPARE(heard.calls, 3);
        }
    }

    void eachResultReachesOnlyThePaymentOfItsOrder()
    {
        SandboxFixture f;
        ChannelDelegate delegate;
        Browser browser(f);
        TJPayPlug *plug = TJPayPlug::sharedInstance();
        const auto result = [](const QString &game, const QString &order) {
            return RawURL("TarvoCmsAliPayScheme" + game + "://safepay/?resultStatus=9000&memo=&orderNumber=" + order);
        };

        // Nothing pending: a result changes nothing.
        Application::sharedApplication().openURL(result("3001", "APP-1"));
        QVERIFY(plug->alipayResultDic().isEmpty());

        Heard first;
        pay(appOrder("APP-1"), first);
        const QString firstPage = browser.opened.last();
        // Another game's scheme, and another order's result, do not reach the payment.
        TJmsSDK::applicationOpenURLOptions(result("3002", "APP-1"), {});
        Application::sharedApplication().openURL(result("3001", "APP-9"));
        QCOMPARE(first.calls, 0);
        QCOMPARE(plug->pendingOrderNumber(), QString("APP-1"));

        // A second payment does not take the first one's place: the first one's late result
        // reaches the first callback, once, and not the second.
        Heard second;
        pay(appOrder("APP-2"), second);
        QCOMPARE(plug->pendingOrderNumber(), QString("APP-2"));
        const QString firstBack = browser.press(firstPage, "pay");
        QVERIFY(!firstBack.isEmpty());
        QCOMPARE(first.calls, 1);
        QCOMPARE(first.message, QString("充值成功"));
        QCOMPARE(second.calls, 0);
        Application::sharedApplication().openURL(RawURL(firstBack));
        QCOMPARE(first.calls, 1);
        QVERIFY(plug->isPending("APP-2") && !plug->isPending("APP-1"));

        // A result any local program made up for the pending order reads "充值成功", but the
        // server does not confirm it, so the caller does not report success.
        Application::sharedApplication().openURL(result("3001", "APP-2"));
        QCOMPARE(second.calls, 1);
        QCOMPARE(second.message, QString("充值成功"));
        QCOMPARE(SandboxCalls::paymentConfirmed(plug->settledOrderNumber()), std::optional<bool>(false));
        QCOMPARE(SandboxCalls::paymentConfirmed("APP-1"), std::optional<bool>(true));
    }

    // The waiting screen hears at once that nothing is on its way, and why; a result made up
    // for that order afterwards reaches nobody.
    void aPaymentThatCannotStartSaysSoAndWaitsForNothing()
    {
        SandboxFixture f;
        ChannelDelegate delegate;
        Browser browser(f);
        Heard heard;
        const QString back = QUrl::toPercentEncoding("TarvoCmsAliPayScheme3001://safepay/?resultStatus=9000&orderNumber=APP-3");
        int calls = 0;
        for (const QString &orderString : {QString("order_no=APP-3&total_amount=6"),
                                           "order_no=APP-3&total_amount=6&gateway=" + back}) {
            AlipayInfo order;
            order.signStr = orderString;
            pay(order, heard);
            QVERIFY(browser.opened.isEmpty());
            QVERIFY(TJPayPlug::sharedInstance()->pendingOrderNumber().isEmpty());
            QCOMPARE(heard.calls, ++calls);
            QCOMPARE(heard.message, QString("订单信息有误"));
            QVERIFY(heard.error && heard.error->notStarted);
            QCOMPARE(heard.error->domain, QString("支付失败"));
        }
        Application::sharedApplication().openURL(
            RawURL("TarvoCmsAliPayScheme3001://safepay/?resultStatus=9000&memo=&orderNumber=APP-3"));
        QCOMPARE(heard.calls, calls);
    }
};

H5HOST_TEST(TJPayPlugTest)

#include "tst_tjpayplug.moc"
