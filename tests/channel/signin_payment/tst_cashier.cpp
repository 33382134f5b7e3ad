#include "Animator.h"
#include "Application.h"
#include "Button.h"
#include "ChannelScreens.h"
#include "FakeChannelServer.h"
#include "Label.h"
#include "ModalActivityIndicator.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "NotificationCenter.h"
#include "PaymentScreenStage.h"
#include "Screen.h"
#include "ShareVale.h"
#include "TJBaseNav.h"
#include "TJCouponsModel.h"
#include "PointScale.h"
#include "TJCouponsVC.h"
#include "TJNewPayVC.h"
#include "ImageView.h"
#include "NetWorkManager.h"
#include "NVScale.h"
#include "TJPayNoticeView.h"
#include "TJPayOrderBook.h"
#include "TJSession.h"
#include "TJWebPayVC.h"
#include "TJmsSDK.h"
#include "TamHelperBtn.h"
#include "TamWindowManager.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "Window.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

namespace {

struct Report {
    bool paid = false;
    QString message;
    QJsonValue code;
    QString amount;
};

bool showsText(QWidget *view, const QString &text)
{
    if (!view)
        return false;
    for (Label *label : view->findChildren<Label *>()) {
        if (label->text() == text && label->isVisibleTo(view))
            return true;
    }
    return false;
}

QJsonObject payWays(const QList<int> &codes, const QJsonValue &discount = QJsonValue::Undefined)
{
    QJsonArray data;
    for (int code : codes)
        data.append(QJsonObject{{"z", code}, {"name", "way"}});
    QJsonObject reply{{"code", 1}, {"data", data}, {"ttb", "120"}, {"djq", 35.5}, {"xingbi", "8"}};
    if (!discount.isUndefined())
        reply.insert("discount", discount);
    return reply;
}

TJCouponsModel coupon(const QString &payMoney, const QString &couponMoney, const QString &cid = "c1")
{
    return TJCouponsModel::initWithDictionary(
        QJsonObject{{"cid", cid}, {"pay_money", payMoney}, {"coupon_money", couponMoney}, {"av", "1"}, {"gid", 0}});
}

} // namespace

class CashierTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_time = std::make_unique<TestSupport::ManualClockScope>();
        m_root = PaymentScreenStage::makeRoot();
        PaymentScreenStage::signIn("demo001");
        m_reports.clear();
    }

    void cleanup()
    {
        PaymentScreenStage::tearDown(m_root);
        m_time.reset();
    }

    void amountMustBeAPositiveSumOfYuanAndCents_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("opens");
        QTest::newRow("12.5") << "12.5" << true;
        QTest::newRow("0.01") << "0.01" << true;
        QTest::newRow("648") << "648" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("comma") << "12,5" << false;
        QTest::newRow("negative") << "-3" << false;
        QTest::newRow("two points") << "1..2" << false;
        QTest::newRow("point") << "." << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("zero cents") << "0.00" << false;
        QTest::newRow("three decimals") << "1.234" << false;
        QTest::newRow("trailing point") << "12." << false;
        QTest::newRow("space") << " 12" << false;
    }
    void amountMustBeAPositiveSumOfYuanAndCents()
    {
        QFETCH(QString, amount);
        QFETCH(bool, opens);
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({2}));
        TJNewPayVC *cashier = open(amount);
        QCOMPARE(cashier != nullptr, opens);
        QCOMPARE(m_root->presentedViewController() != nullptr, opens);
        if (!opens) {
            QVERIFY(showsText(TamWindowManager::topWindow(), "金额格式异常"));
            TestSupport::drainEvents();
            QVERIFY(m_reports.isEmpty());
            QCOMPARE(server.requestCount(), 0);
        } else {
            QCOMPARE(cashier->order().aliPayMoney, amount);
        }
    }

    void decimalArithmeticRoundsDownToCents_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("result");
        QTest::newRow("6 × 0.9") << "6" << "0.900000" << "*" << "5.4";
        QTest::newRow("10 × 0.85") << "10" << "0.850000" << "*" << "8.5";
        QTest::newRow("9.99 × 0.9 rounds down") << "9.99" << "0.900000" << "*" << "8.99";
        QTest::newRow("100 × 1") << "100" << "1.000000" << "*" << "100";
        QTest::newRow("0.29 × 100, no binary error") << "0.29" << "100" << "*" << "29";
        QTest::newRow("6 - 20") << "6" << "20" << "-" << "-14";
        QTest::newRow("12.5 - 3") << "12.5" << "3" << "-" << "9.5";
        QTest::newRow("not a number reads 0") << "6" << "abc" << "-" << "6";
    }
    void decimalArithmeticRoundsDownToCents()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, way);
        QFETCH(QString, result);
        QCOMPARE(TJNewPayVC::calculateMoney(a, b, way), result);
    }

    void payWayReplyShowsRowsSelectionAndAmounts_data()
    {
        QTest::addColumn<QString>("money");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QList<unsigned>>("rows");
        QTest::addColumn<unsigned>("selected");
        QTest::addColumn<QString>("realMoney");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("alipayTwo");
        QTest::addColumn<bool>("wxpayTwo");
        using V = TJNewPayVC;
        QTest::newRow("web ways, 9折") << "6" << payWays({3, 2, 1}, 0.9) << QList<unsigned>{V::WxWeb, V::AlipayWeb, V::Ptb}
                                    << unsigned(V::WxWeb) << "5.4元" << "（9.0折）" << false << false;
        QTest::newRow("coins first") << "6" << payWays({1, 4}, "0.9") << QList<unsigned>{V::Ptb, V::Djq}
                                     << unsigned(V::Ptb) << "54平台币" << "（9.0折）" << false << false;
        QTest::newRow("coins round up") << "0.99" << payWays({1}) << QList<unsigned>{V::Ptb} << unsigned(V::Ptb)
                                        << "10平台币" << "（10.0折）" << false << false;
        QTest::newRow("vouchers take no discount") << "6" << payWays({4, 10}, 0.9) << QList<unsigned>{V::Djq, V::Stars}
                                                   << unsigned(V::Djq) << "6元" << "" << false << false;
        QTest::newRow("app way 31") << "6" << payWays({31}) << QList<unsigned>{V::GFAlipay} << unsigned(V::GFAlipay)
                                    << "6元" << "（10.0折）" << true << false;
        QTest::newRow("official way 32 then 6: the last decides")
            << "6" << payWays({32, 6}) << QList<unsigned>{V::GFWx} << unsigned(V::GFWx) << "6元" << "（10.0折）" << false
            << false;
        QTest::newRow("discount above 1 is none") << "6" << payWays({2}, 1.5) << QList<unsigned>{V::AlipayWeb}
                                                  << unsigned(V::AlipayWeb) << "6元" << "（10.0折）" << false << false;
        QTest::newRow("negative discount is none") << "6" << payWays({2}, -0.5) << QList<unsigned>{V::AlipayWeb}
                                                   << unsigned(V::AlipayWeb) << "6元" << "（10.0折）" << false << false;
        QTest::newRow("unknown first way selects nothing")
            << "6" << payWays({8, 2}) << QList<unsigned>{V::AlipayWeb} << unsigned(V::NoStyle) << "6元" << "（10.0折）"
            << false << false;
        QTest::newRow("no ways") << "6" << payWays({}) << QList<unsigned>{} << unsigned(V::NoStyle) << "6元"
                                 << "（10.0折）" << false << false;
    }
    void payWayReplyShowsRowsSelectionAndAmounts()
    {
        QFETCH(QString, money);
        QFETCH(QJsonObject, reply);
        QFETCH(QList<unsigned>, rows);
        QFETCH(unsigned, selected);
        QFETCH(QString, realMoney);
        QFETCH(QString, discount);
        QFETCH(bool, alipayTwo);
        QFETCH(bool, wxpayTwo);
        FakeChannelServer server;
        server.reply("pay/getPayWayios", reply);
        TJNewPayVC *cashier = open(money);
        QVERIFY(cashier);
        QTRY_COMPARE(cashier->shownStyles(), rows);
        QCOMPARE(cashier->payStyle(), selected);
        QCOMPARE(cashier->realMoneyL()->text(), realMoney);
        QCOMPARE(cashier->discountL()->text(), discount);
        QCOMPARE(cashier->isAlipayTwo(), alipayTwo);
        QCOMPARE(cashier->isWxpayTwo(), wxpayTwo);
        QCOMPARE(cashier->moneyL()->text(), money + "元");
        QCOMPARE(cashier->moneyL()->attributedText().attributesAt(0).strikeThrough, std::optional<bool>(true));
        QCOMPARE(cashier->remainPtbL()->text(), QString("（余额:120平台币）"));
        QCOMPARE(cashier->remainDjqL()->text(), QString("（余额:35.50元）"));
        if (selected != TJNewPayVC::NoStyle)
            QCOMPARE(cashier->selectedIconBtn(), cashier->iconBtn(selected));
        for (unsigned style : {1u, 2u, 3u, 4u, 5u, 6u, 10u})
            QCOMPARE(cashier->rowHeight(style) > 0, rows.contains(style));

        const ChannelRequest request = server.requestsTo("pay/getPayWayios").first();
        QVERIFY(request.scrambled);
        QCOMPARE(request.parameters, (QJsonObject{{"zz", "demo001"}, {"z", ShareVale::sharedInstance()->appID()},
                                                  {"b", ShareVale::sharedInstance()->gameID()},
                                                  {"bb", ShareVale::sharedInstance()->chanelid()}, {"os", "ios"}}));
        if (selected == TJNewPayVC::NoStyle) {
            // Nothing selected: pay does nothing.
            cashier->payBtn()->click();
            TestSupport::drainEvents();
            QCOMPARE(server.requestCount(), 1);
            QVERIFY(cashier->payBtn()->isEnabled());
        }
    }

    void refusedOrFailedPayWayRequest()
    {
        FakeChannelServer server;
        server.reply("pay/getPayWayios", QJsonObject{{"code", 0}, {"msg", "暂无支付方式"}});
        TJNewPayVC *cashier = open("6");
        QTRY_VERIFY(showsText(cashier->view(), "暂无支付方式"));
        QCOMPARE(cashier->payStyle(), unsigned(TJNewPayVC::NoStyle));
        QCOMPARE(cashier->shownStyles().size(), 7);
        close(cashier);

        server.drop("pay/getPayWayios");
        cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::AlipayWeb));
        QCOMPARE(cashier->shownStyles().size(), 7);
    }

    void couponChoiceStartsFromTheFullAmount()
    {
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({2, 1, 4}, 0.9));
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::AlipayWeb));

        cashier->couponChosen(coupon("5", "1"));
        QCOMPARE(cashier->couponsBtn()->currentTitle(), QString("满5减1"));
        QCOMPARE(cashier->couponMoney(), QString("5"));
        QCOMPARE(cashier->realMoney(), QString("4.5"));
        QCOMPARE(cashier->realMoneyL()->text(), QString("4.5元"));
        QCOMPARE(cashier->cid(), QString("c1"));

        // A second coupon replaces the first; one worth more than the order makes it free.
        cashier->couponChosen(coupon("1", "20", "c2"));
        QCOMPARE(cashier->couponMoney(), QString("0"));
        QCOMPARE(cashier->realMoney(), QString("0"));
        QCOMPARE(cashier->cid(), QString("c2"));
        cashier->couponChosen(coupon("5", "2", "c3"));
        QCOMPARE(cashier->couponMoney(), QString("4"));
        QCOMPARE(cashier->realMoney(), QString("3.6"));

        cashier->doPtbPay();
        QCOMPARE(cashier->realMoneyL()->text(), QString("36平台币"));
        cashier->doDjqPay();
        QCOMPARE(cashier->realMoneyL()->text(), QString("4元"));
        QCOMPARE(cashier->discountL()->text(), QString());
    }

    // Each wallet way: its fields on the wire, then one success with the full amount as the
    // cashier closes.
    void walletPaymentsReportOnceAndClose_data()
    {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("realMoney");
        QTest::addColumn<bool>("discount");
        QTest::newRow("platform coins: coins of the payable amount")
            << unsigned(TJNewPayVC::Ptb) << "Ttbpaynew/ttbnew" << "60" << "36" << true;
        QTest::newRow("vouchers: the coupon amount") << unsigned(TJNewPayVC::Djq) << "Ttbpaynew/djqpay" << "6" << "4"
                                                     << false;
        QTest::newRow("star coins: the coupon amount") << unsigned(TJNewPayVC::Stars) << "Ttbpaynew/starcoinpay"
                                                       << "6" << "4" << false;
    }
    void walletPaymentsReportOnceAndClose()
    {
        QFETCH(unsigned, style);
        QFETCH(QString, path);
        QFETCH(QString, money);
        QFETCH(QString, realMoney);
        QFETCH(bool, discount);
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({2, 1, 4, 10}, 0.9));
        int attempts = 0;
        server.reply(path, [&](const ChannelRequest &) -> QJsonValue {
            // The first attempt is refused, the second paid.
            return ++attempts == 1 ? QJsonObject{{"z", 7}, {"c", "余额不足"}}
                                   : QJsonObject{{"z", 1}, {"c", "支付成功啦"}, {"b", "o1"}};
        });
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::AlipayWeb));
        cashier->couponChosen(coupon("5", "2", "c9"));
        cashier->setPayStyle(style);

        cashier->payBtn()->click();
        QVERIFY(!cashier->payBtn()->isEnabled());
        QTRY_VERIFY(showsText(cashier->view(), "余额不足"));
        QVERIFY(cashier->payBtn()->isEnabled());
        QVERIFY(m_reports.isEmpty());
        QCOMPARE(TJNewPayVC::current(), cashier);

        cashier->payBtn()->click();
        QTRY_COMPARE(m_reports.size(), 1);
        QVERIFY(m_reports.first().paid);
        QCOMPARE(m_reports.first().message, QString("支付成功啦"));
        QCOMPARE(m_reports.first().amount, QString("6"));
        QVERIFY(!TJNewPayVC::current());
        settle();
        QVERIFY(!m_root->presentedViewController());
        QCOMPARE(m_reports.size(), 1);

        const ChannelRequest request = server.requestsTo(path).last();
        QCOMPARE(request.value("p").toString(), money);
        QCOMPARE(request.value("b").toString(), realMoney);
        QCOMPARE(request.value("cid").toString(), QString("c9"));
        QCOMPARE(request.value("xx").toString(), discount ? QString("0.90") : QString());
    }

    void refusalIsReportedOnlyWhenTheCashierCloses()
    {
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({1}));
        server.reply("Ttbpaynew/ttbnew", QJsonObject{{"z", 7}, {"c", "余额不足"}});
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::Ptb));
        cashier->doPay();
        QTRY_VERIFY(cashier->payBtn()->isEnabled());
        QVERIFY(m_reports.isEmpty());
        close(cashier);
        QCOMPARE(m_reports.size(), 1);
        QVERIFY(!m_reports.first().paid);
        QCOMPARE(m_reports.first().message, QString("余额不足"));
        QCOMPARE(m_reports.first().code, QJsonValue(7));
        QCOMPARE(m_reports.first().amount, QString("6"));
    }

    void backButtonReportsOneFailureAndNextOpeningStartsClean()
    {
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({2}));
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::AlipayWeb));
        cashier->couponChosen(coupon("5", "1"));

        // A second order while this one is open is refused at once; the open one keeps its own.
        QVERIFY(!open("9"));
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().amount, QString("9"));
        QCOMPARE(m_reports.first().code, QJsonValue("3"));
        QCOMPARE(cashier->order().aliPayMoney, QString("6"));
        m_reports.clear();

        close(cashier);
        QCOMPARE(m_reports.size(), 1);
        QVERIFY(!m_reports.first().paid);
        QCOMPARE(m_reports.first().message, QString("取消支付"));
        QCOMPARE(m_reports.first().code, QJsonValue("1"));
        QCOMPARE(m_reports.first().amount, QString("6"));

        TJNewPayVC *next = open("8");
        QVERIFY(next);
        QCOMPARE(next->cid(), QString());
        QCOMPARE(next->couponMoney(), QString("8"));
    }

    // "11": the order is covered by discount and coupon, on each of the three order calls.
    void freeOrderShowsPaidWithoutPoll_data()
    {
        QTest::addColumn<unsigned>("style");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("covered");
        QTest::newRow("web page") << unsigned(TJNewPayVC::AlipayWeb) << "H5pay/pay" << QJsonObject{{"z", 11}};
        QTest::newRow("official WeChat") << unsigned(TJNewPayVC::GFWx) << "wxh5/h5pay" << QJsonObject{{"code", 11}};
        QTest::newRow("payment app") << unsigned(TJNewPayVC::GFAlipay) << "Alipayapp/apppayios" << QJsonObject{{"z", 11}};
    }
    void freeOrderShowsPaidWithoutPoll()
    {
        QFETCH(unsigned, style);
        QFETCH(QString, path);
        QFETCH(QJsonObject, covered);
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({2, 5, 6}));
        // The first attempt fails to reach the order service, the retry is covered.
        int attempts = 0;
        server.reply(path, [&](const ChannelRequest &) -> QJsonValue {
            return ++attempts == 1 ? QJsonObject{{"z", 0}, {"b", "下单失败"}, {"code", 0}, {"msg", "下单失败"}} : covered;
        });
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::AlipayWeb));
        cashier->setPayStyle(style);
        cashier->doPay();
        QTRY_VERIFY(showsText(cashier->view(), "下单失败"));
        QVERIFY(m_reports.isEmpty());
        cashier->doPay();
        QTRY_VERIFY(cashier->noticeView()->isVisibleTo(TamWindowManager::topWindow()));
        QCOMPARE(cashier->noticeView()->statusL()->text(), QString("支付成功"));
        QVERIFY(!cashier->isPolling());
        QVERIFY(m_reports.isEmpty());

        cashier->noticeView()->doCancel();
        QCOMPARE(m_reports.size(), 1);
        QVERIFY(m_reports.first().paid);
        QCOMPARE(m_reports.first().message, QString("支付成功"));
        QCOMPARE(m_reports.first().amount, QString("6"));
        QVERIFY(!cashier->coverView()->parentWidget());
        QCOMPARE(server.requestsTo("Pay/getUserSuccess").size(), 0);
    }

    // Nothing on the desktop opens the game box's page (no browser), or the reply's address is
    // not a web page (a mail address goes to no program): the player is told.
    void theGameBoxButtonSaysSoWhenNothingOpensItsPage_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("no browser") << "http://box.example/home" << QStringList{"http://box.example/home"};
        QTest::newRow("mail address") << "mailto:someone@evil.example" << QStringList();
    }
    void theGameBoxButtonSaysSoWhenNothingOpensItsPage()
    {
        QFETCH(QString, link);
        QFETCH(QStringList, asked);
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({2}));
        server.reply("H5pay/pay", QJsonObject{{"z", 11}});
        ShareVale::sharedInstance()->setIosWapBoxUrl(link);
        QStringList handed;
        for (const QString scheme : {"http", "mailto"})
            Application::sharedApplication().setURLHandler(scheme, [&, scheme](const RawURL &url) {
                handed << url.text();
                return scheme == "mailto";
            });
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::AlipayWeb));
        cashier->doPay();
        QTRY_VERIFY(cashier->noticeView()->isVisibleTo(TamWindowManager::topWindow()));
        cashier->noticeView()->goBtn()->click();
        QCOMPARE(m_reports.size(), 1);
        QTRY_VERIFY(showsText(TamWindowManager::topWindow(), "无法打开游戏盒子页面，请检查是否安装了浏览器"));
        QCOMPARE(handed, asked);
        for (const QString scheme : {"http", "mailto"})
            Application::sharedApplication().setURLHandler(scheme, nullptr);
    }

    void webPaymentReturnsPollsAndReportsAtTheNotice()
    {
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({3, 2}, 0.9));
        server.reply("H5pay/pay", QJsonObject{{"z", 1}, {"c", server.baseUrl() + "paypage"}});
        int polls = 0;
        server.reply("Pay/getUserSuccess", [&](const ChannelRequest &) -> QJsonValue {
            return QJsonObject{{"z", ++polls == 3 ? "1" : "0"}};
        });
        server.replyRaw("paypage", "<html><title>pay</title></html>", 200, "text/html");
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::WxWeb));
        cashier->doPay();
        QTRY_VERIFY(qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController()));
        auto *page = qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController());
        QCOMPARE(page->url(), server.baseUrl() + "paypage");
        QCOMPARE(page->title(), QString("微信支付"));
        QVERIFY(!page->isGFWXH5());
        const ChannelRequest order = server.requestsTo("H5pay/pay").first();
        QCOMPARE(order.value("z").toString(), QString("wx"));
        QCOMPARE(order.value("p").toString(), QString("6"));
        QCOMPARE(order.value("b").toString(), QString("5.4"));
        QCOMPARE(order.value("xx").toString(), QString("0.90"));
        QCOMPARE(order.value("x").toString(), cashier->orderNumber());
        QCOMPARE(order.value("n").toString(), QString("agg-order"));
        settle();

        // Coming back to the application hands control back: the page goes, the notice shows.
        NotificationCenter::defaultCenter().post(Application::DidBecomeActiveNotification);
        settle();
        QCOMPARE(cashier->navigationController()->topViewController(), cashier);
        QVERIFY(cashier->noticeView()->isVisibleTo(TamWindowManager::topWindow()));
        QCOMPARE(cashier->noticeView()->statusL()->text(), QString("支付中..."));
        QVERIFY(cashier->isPolling());
        // The page may have taken the money: nothing pays the order while the poll asks.
        QVERIFY(!cashier->payBtn()->isEnabled());

        // Asked at once with the order number, then after 2 s and 4 s more; the yes ends it.
        const auto asked = [&] { return int(server.requestsTo("Pay/getUserSuccess").size()); };
        QTRY_COMPARE(asked(), 1);
        for (const qint64 pause : {TJPayOrderBook::FirstPauseMs, TJPayOrderBook::FirstPauseMs * 2}) {
            TestSupport::waitForRequestsToEnd();
            m_time->advance(pause);
            QTRY_COMPARE(asked(), pause == TJPayOrderBook::FirstPauseMs ? 2 : 3);
        }
        QTRY_VERIFY(!cashier->isPolling());
        m_time->advance(TJPayOrderBook::MaxPauseMs);
        TestSupport::drainEvents();
        QCOMPARE(asked(), 3);
        const ChannelRequest poll = server.requestsTo("Pay/getUserSuccess").first();
        // A game order is asked after as a whole: every payment of it counts.
        QCOMPARE(poll.parameters, (QJsonObject{{"z", "demo001"}, {"y", "agg-order"}}));
        QCOMPARE(cashier->noticeView()->statusL()->text(), QString("支付成功"));
        QVERIFY(m_reports.isEmpty());

        // The second button reports, then opens the game-box page.
        QStringList opened;
        ShareVale::sharedInstance()->setIosWapBoxUrl("http://box.example/home");
        Application::sharedApplication().setURLHandler("http", [&](const RawURL &url) {
            opened << url.text();
            return true;
        });
        cashier->noticeView()->goBtn()->click();
        QCOMPARE(m_reports.size(), 1);
        QVERIFY(m_reports.first().paid);
        QCOMPARE(m_reports.first().message, QString("支付成功"));
        QCOMPARE(m_reports.first().amount, QString("6"));
        QTRY_COMPARE(opened, QStringList{"http://box.example/home"});
        Application::sharedApplication().setURLHandler("http", nullptr);
        settle();
        QVERIFY(!m_root->presentedViewController());
    }

    // An unconfirmed web payment is asked after for as long as its notice shows, past the
    // minute; a button then asks once more and tells the failure.
    void anUnconfirmedNoticeKeepsAskingAndItsButtonTellsTheFailure()
    {
        FakeChannelServer server;
        TJNewPayVC *cashier = openUnpaidWebPage(server);
        QVERIFY(cashier);
        auto *page = qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController());
        // The page's back button returns the same way.
        page->popAction();
        QVERIFY(cashier->isPolling());
        // Asked at 0, 2, 6, 14, 30, 62, 122 and 182 s.
        for (int second = 0; second < 190; second += 2) {
            TestSupport::waitForRequestsToEnd();
            m_time->advance(2000);
        }
        QTRY_COMPARE(server.requestsTo("Pay/getUserSuccess").size(), 8);
        QVERIFY(cashier->isPolling());
        QCOMPARE(cashier->noticeView()->statusL()->text(), QString("支付中..."));

        // Left: a "not paid" counts once the status service's lag after the page is over.
        cashier->noticeView()->doCancel();
        passAnswering(TJPayOrderBook::StatusLagMs - 190000 - 10000);
        QVERIFY(m_reports.isEmpty());
        passAnswering(10000 + TJPayOrderBook::MaxPauseMs);
        QTRY_COMPARE(m_reports.size(), 1);
        QVERIFY(!m_reports.first().paid);
        QCOMPARE(m_reports.first().message, QString("支付失败"));
        QCOMPARE(m_reports.first().code, QJsonValue("1"));
        QCOMPARE(m_reports.first().amount, QString("6"));
    }

    void paymentAppSuccessWaitsForTheServersConfirmation()
    {
        FakeChannelServer server;
        bool paid = false;
        TJNewPayVC *cashier = payInTheApp(server, paid, 31);
        QVERIFY(cashier);
        QCOMPARE(server.requestsTo("Alipayappother/apppayios").first().value("x").toString(), cashier->orderNumber());

        // The payment app says paid: not reported until the server agrees.
        TJPayPlug::sharedInstance()->setAlipayResultDic({{"resultStatus", "9000"}, {"orderNumber", "o1"}});
        m_time->advance(0);
        QCOMPARE(cashier->noticeView()->statusL()->text(), QString("支付中..."));
        QTRY_COMPARE(server.requestsTo("Pay/getUserSuccess").size(), 1);
        QCOMPARE(server.requestsTo("Pay/getUserSuccess").first().value("y").toString(), QString("agg-order"));
        paid = true;
        TestSupport::waitForRequestsToEnd();
        m_time->advance(TJPayOrderBook::FirstPauseMs);
        // Confirmed, it reads as the payment app's way says it.
        QTRY_COMPARE(cashier->noticeView()->statusL()->text(), QString("充值成功"));
        QVERIFY(m_reports.isEmpty());
        cashier->noticeView()->doCancel();
        QCOMPARE(m_reports.size(), 1);
        QVERIFY(m_reports.first().paid);
        QCOMPARE(m_reports.first().message, QString("充值成功"));
    }

    void paymentAppCancelReportsItsTextAtTheNotice()
    {
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({5}));
        server.reply("Alipayapp/apppayios", QJsonObject{{"z", 1}, {"c", "signed-order"}});
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::GFAlipay));
        cashier->doPay();
        QTRY_COMPARE(server.requestsTo("Alipayapp/apppayios").size(), 1);
        // The order's answer handed the payment to the app: until then the cashier is busy.
        QTRY_VERIFY(!cashier->isBusy());
        cashier->paymentAppFinished("取消充值", true);
        QCOMPARE(cashier->noticeView()->statusL()->text(), QString("取消充值"));
        QVERIFY(!cashier->isPolling());
        cashier->noticeView()->doCancel();
        QCOMPARE(m_reports.size(), 1);
        QVERIFY(!m_reports.first().paid);
        QCOMPARE(m_reports.first().message, QString("取消充值"));
        QCOMPARE(m_reports.first().code, QJsonValue("1"));
    }

    // Back while the answer that decides a run is on its way reported "取消支付" while the
    // wallet was being debited or the order placed.
    void backWaitsForTheRequestThatDecidesARun_data()
    {
        QTest::addColumn<int>("wayCode");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("paid");
        QTest::newRow("platform coins, paid") << 1 << "Ttbpaynew/ttbnew" << QJsonObject{{"z", 1}, {"c", "支付成功啦"}} << true;
        QTest::newRow("vouchers, refused") << 4 << "Ttbpaynew/djqpay" << QJsonObject{{"z", 7}, {"c", "余额不足"}} << false;
        QTest::newRow("web order, refused") << 2 << "H5pay/pay" << QJsonObject{{"z", 0}, {"b", "下单失败"}} << false;
        QTest::newRow("payment-app order, refused") << 5 << "Alipayapp/apppayios" << QJsonObject{{"z", 0}, {"b", "下单失败"}}
                                                    << false;
    }
    void backWaitsForTheRequestThatDecidesARun()
    {
        QFETCH(int, wayCode);
        QFETCH(QString, path);
        QFETCH(QJsonObject, answer);
        QFETCH(bool, paid);
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({wayCode}));
        server.hold(path, answer);
        TJNewPayVC *cashier = open("6");
        QTRY_VERIFY(cashier->payStyle() != TJNewPayVC::NoStyle);
        cashier->doPay();
        QTRY_COMPARE(server.service().heldCount(), 1);
        Button *back = backButton(cashier);
        QVERIFY(cashier->isBusy());
        // The busy box dims the whole cashier, its bar with the back button too.
        QWidget *whole = cashier->navigationController()->view();
        const ModalActivityIndicator *box = ModalActivityIndicator::of(whole);
        QVERIFY(box);
        QVERIFY(box->geometry().contains(cashier->navigationController()->navigationBar()->geometry()));
        QVERIFY(!back->isEnabled());
        cashier->popAction();
        settle();
        QVERIFY(m_reports.isEmpty());
        QCOMPARE(TJNewPayVC::current(), cashier);

        server.releaseHeld();
        if (paid) {
            // Debited while the player waited: told as paid, and the cashier closes.
            QTRY_COMPARE(m_reports.size(), 1);
            QVERIFY(m_reports.first().paid);
            return;
        }
        QTRY_VERIFY(!cashier->isBusy());
        QVERIFY(!ModalActivityIndicator::of(whole));
        QVERIFY(back->isEnabled() && cashier->payBtn()->isEnabled());
        close(cashier);
        QCOMPARE(m_reports.size(), 1);
        QVERIFY(!m_reports.first().paid);
    }

    // The wallet call got no answer (held past its time-out, or its connection dropped):
    // the cashier said "服务器错误" and gave pay back while the server had debited, and a
    // second press debited again. The game order's payment status decides first.
    void aWalletPaymentWithoutAnAnswerIsAskedAfterBeforePayComesBack_data()
    {
        QTest::addColumn<bool>("timedOut"); // else the connection is lost
        QTest::addColumn<QString>("status"); // "": the status gets no answer either
        QTest::newRow("timed out, paid") << true << "1";
        QTest::newRow("timed out, not paid") << true << "0";
        QTest::newRow("timed out, no answer") << true << "";
        QTest::newRow("connection lost, paid") << false << "1";
        QTest::newRow("connection lost, not paid") << false << "0";
    }
    void aWalletPaymentWithoutAnAnswerIsAskedAfterBeforePayComesBack()
    {
        QFETCH(bool, timedOut);
        QFETCH(QString, status);
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({1}));
        if (timedOut)
            server.stall("Ttbpaynew/ttbnew");
        else
            server.drop("Ttbpaynew/ttbnew");
        if (status.isEmpty())
            server.drop("Pay/getUserSuccess");
        else
            server.hold("Pay/getUserSuccess", QJsonObject{{"z", status}});
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::Ptb));
        cashier->payBtn()->click();
        QTRY_COMPARE(server.requestsTo("Ttbpaynew/ttbnew").size(), 1);
        if (timedOut)
            m_time->advance(10000);
        QTRY_VERIFY(!server.requestsTo("Pay/getUserSuccess").isEmpty());
        // Asked by the game order; meanwhile the order is unknown and nothing else pays it.
        QCOMPARE(server.requestsTo("Pay/getUserSuccess").first().value("y").toString(), QString("agg-order"));
        QCOMPARE(cashier->record().state, TJPayOrder::State::Unknown);
        QVERIFY(!cashier->isBusy());
        if (!status.isEmpty()) {
            server.reply("Pay/getUserSuccess", QJsonObject{{"z", status}});
            server.releaseHeld();
        }
        if (status == "1") {
            QTRY_COMPARE(m_reports.size(), 1);
            QVERIFY(m_reports.first().paid);
            QCOMPARE(m_reports.first().message, QString("支付成功"));
            QTRY_VERIFY(!TJNewPayVC::current());
        } else {
            // A "not paid" clears the order only once the debit can no longer land.
            passAnswering(TJPayOrderBook::WatchMs - 60000);
            QCOMPARE(cashier->record().state, TJPayOrder::State::Unknown);
            passAnswering(60000 + TJPayOrderBook::MaxPauseMs);
            QTRY_COMPARE(cashier->record().state, status == "0" ? TJPayOrder::State::NotPaid : TJPayOrder::State::Unknown);
            QVERIFY(m_reports.isEmpty());
            backButton(cashier)->click();
            QTRY_VERIFY(!TJNewPayVC::current());
            // Without an answer the page hears the result only once it is known.
            if (status.isEmpty()) {
                QVERIFY(m_reports.isEmpty());
                server.reply("Pay/getUserSuccess", QJsonObject{{"z", "0"}});
                m_time->advance(TJPayOrderBook::MaxPauseMs);
            }
            QTRY_COMPARE(m_reports.size(), 1);
            QVERIFY(!m_reports.first().paid);
            QCOMPARE(m_reports.first().code, QJsonValue("501"));
        }
        QCOMPARE(server.requestsTo("Ttbpaynew/ttbnew").size(), 1);
    }

    // A wallet payment whose reply is no answer (an error page, an empty or undecodable body,
    // a time-out, a lost connection): the server may have debited. Its status decides; pay
    // stays off until it does, and a payment sent again carries the same order number, which
    // the server does not debit twice. Exactly one debit, and the page hears paid once.
    void aWalletReplyThatIsNoAnswerIsCheckedAndNeverDebitsTwice_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("wayCode");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("debited");
        const QList<std::tuple<const char *, int, const char *>> kinds{
            {"502 HTML", 1, "Ttbpaynew/ttbnew"},      {"504 HTML", 10, "Ttbpaynew/starcoinpay"},
            {"empty 200", 4, "Ttbpaynew/djqpay"},     {"undecodable 200", 1, "Ttbpaynew/ttbnew"},
            {"time-out", 1, "Ttbpaynew/ttbnew"},      {"connection lost", 10, "Ttbpaynew/starcoinpay"}};
        for (const auto &[kind, wayCode, path] : kinds) {
            for (const bool debited : {true, false}) {
                QTest::addRow("%s, %s", kind, debited ? "debited" : "not debited")
                    << QString(kind) << wayCode << QString(path) << debited;
            }
        }
        // The request is held on its way past the time-out; the status says not paid, pay comes
        // back, and the first request lands before the second press.
        QTest::newRow("time-out, lands late") << "late" << 1 << "Ttbpaynew/ttbnew" << false;
    }
    void aWalletReplyThatIsNoAnswerIsCheckedAndNeverDebitsTwice()
    {
        QFETCH(QString, kind);
        QFETCH(int, wayCode);
        QFETCH(QString, path);
        QFETCH(bool, debited);
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({wayCode}));
        // The server's side: one debit an order number; a second payment of it is refused.
        QSet<QString> paidOrders;
        const auto pay = [&](const ChannelRequest &request) -> QJsonValue {
            const QString number = request.value("m").toString();
            if (paidOrders.contains(number))
                return QJsonObject{{"z", 9}, {"c", "订单已支付"}};
            paidOrders.insert(number);
            return QJsonObject{{"z", 1}, {"c", "支付成功"}};
        };
        // Debited, the first payment is paid at the server as soon as it arrives.
        server.reply("Pay/getUserSuccess", [&](const ChannelRequest &) -> QJsonValue {
            const bool firstDebited = debited && !server.requestsTo(path).isEmpty();
            return QJsonObject{{"z", paidOrders.isEmpty() && !firstDebited ? "0" : "1"}};
        });
        const QByteArray gateway = "<html><head><title>" + kind.toLatin1() + "</title></head><body><center>nginx</center></body></html>";
        if (kind == "502 HTML")
            server.replyRaw(path, gateway, 502);
        else if (kind == "504 HTML")
            server.replyRaw(path, gateway, 504);
        else if (kind == "empty 200")
            server.replyRaw(path, QByteArray(), 200);
        else if (kind == "undecodable 200")
            server.replyRaw(path, gateway, 200);
        else if (kind == "connection lost")
            server.drop(path);
        else
            server.stall(path);

        TJNewPayVC *cashier = open("6");
        QTRY_VERIFY(cashier->payStyle() != TJNewPayVC::NoStyle);
        cashier->payBtn()->click();
        QTRY_COMPARE(server.requestsTo(path).size(), 1);
        const QString number = server.requestsTo(path).first().value("m").toString();
        QVERIFY(!number.isEmpty());
        QCOMPARE(number, cashier->orderNumber());
        if (debited)
            paidOrders.insert(number);
        if (kind == "time-out" || kind == "late")
            m_time->advance(NetWorkManager::kTimeoutMs);
        QTRY_VERIFY(!server.requestsTo("Pay/getUserSuccess").isEmpty());
        // No refusal shown (an empty toast read one): the order is unknown until the status says.
        QCOMPARE(ChannelScreens::toasts(cashier->view()), QStringList{"支付结果确认中，请稍后再试"});
        if (!debited) {
            QCOMPARE(cashier->record().state, TJPayOrder::State::Unknown);
            // "Not paid" so soon clears nothing; pay sends the same debit again, which the
            // server takes once (the late row: the first one has landed meanwhile).
            m_time->advance(TJPayOrderBook::FirstPauseMs);
            TestSupport::waitForRequestsToEnd();
            QCOMPARE(cashier->record().state, TJPayOrder::State::Unknown);
            QVERIFY(m_reports.isEmpty());
            if (kind == "late")
                paidOrders.insert(number);
            server.reply(path, pay);
            cashier->payBtn()->click();
            QTRY_COMPARE(server.requestsTo(path).size(), 2);
            QCOMPARE(server.requestsTo(path).last().value("m").toString(), number);
        }
        QTRY_COMPARE(m_reports.size(), 1);
        QVERIFY(m_reports.first().paid);
        QVERIFY(!TJNewPayVC::current());
        settle();
        m_time->advance(TJPayOrderBook::MaxPauseMs * 4);
        TestSupport::drainEvents();
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(paidOrders.size(), 1);
        QCOMPARE(server.requestsTo(path).size(), debited ? 1 : 2);
    }

    // Leaving while the wallet payment is still unknown tells the page nothing yet: the status
    // is asked with growing pauses, and the page hears the order's result once it is clear.
    void leavingAnUnknownWalletPaymentTellsItsResultWhenKnown_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::newRow("paid") << true;
        QTest::newRow("not paid") << false;
    }
    void leavingAnUnknownWalletPaymentTellsItsResultWhenKnown()
    {
        QFETCH(bool, paid);
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({1}));
        server.replyRaw("Ttbpaynew/ttbnew", "<html>502 Bad Gateway</html>", 502);
        server.replyRaw("Pay/getUserSuccess", "<html>502 Bad Gateway</html>", 502);
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::Ptb));
        cashier->payBtn()->click();
        QTRY_VERIFY(!server.requestsTo("Pay/getUserSuccess").isEmpty());
        QTRY_VERIFY(!cashier->isBusy());
        QCOMPARE(cashier->record().state, TJPayOrder::State::Unknown);
        QVERIFY(showsText(cashier->view(), "支付结果确认中，请稍后再试"));
        backButton(cashier)->click();
        QTRY_VERIFY(!TJNewPayVC::current());
        settle();
        QVERIFY(m_reports.isEmpty());
        // Still no answer for minutes: nothing told.
        for (int i = 0; i < 6; ++i) {
            TestSupport::waitForRequestsToEnd();
            m_time->advance(TJPayOrderBook::MaxPauseMs);
            TestSupport::drainEvents();
        }
        QVERIFY(m_reports.isEmpty());
        server.reply("Pay/getUserSuccess", QJsonObject{{"z", paid ? "1" : "0"}});
        // A "not paid" counts once the debit can no longer land.
        for (int i = 0; i < 40 && m_reports.isEmpty(); ++i)
            passAnswering(TJPayOrderBook::MaxPauseMs);
        QTRY_COMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().paid, paid);
        if (!paid)
            QCOMPARE(m_reports.first().code, QJsonValue("501"));
        m_time->advance(TJPayOrderBook::MaxPauseMs * 3);
        TestSupport::drainEvents();
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(server.requestsTo("Ttbpaynew/ttbnew").size(), 1);
    }

    // A cancel from the payment app does not end the order: when the player pays it in the app
    // after all, its "9000" is confirmed and told once.
    void aCancelledPaymentAppOrderPaidLaterIsToldOnce()
    {
        FakeChannelServer server;
        bool paid = false;
        TJNewPayVC *cashier = payInTheApp(server, paid);
        QVERIFY(cashier);
        const QString number = cashier->orderNumber();
        TJPayPlug::sharedInstance()->setAlipayResultDic({{"resultStatus", "6001"}, {"orderNumber", "o1"}});
        QCOMPARE(cashier->noticeView()->statusL()->text(), QString("取消充值"));
        cashier->noticeView()->doCancel();
        passAnswering(TJPayOrderBook::StatusLagMs + TJPayOrderBook::MaxPauseMs);
        QTRY_COMPARE(m_reports.size(), 1);
        QVERIFY(!m_reports.first().paid);
        settle();

        paid = true;
        TJPayPlug::sharedInstance()->setAlipayResultDic({{"resultStatus", "9000"}, {"orderNumber", "o1"}});
        QTRY_COMPARE(m_reports.size(), 2);
        QVERIFY(m_reports.last().paid);
        QCOMPARE(m_reports.last().message, QString("充值成功"));
        QCOMPARE(server.requestsTo("Pay/getUserSuccess").last().value("y").toString(), QString("agg-order"));
        TJPayPlug::sharedInstance()->setAlipayResultDic({{"resultStatus", "9000"}, {"orderNumber", "o1"}});
        QVERIFY(nothingMoreIsTold());
    }

    // A late return after a page logout and a sign-in as someone else: asked for the account
    // that made the order, and told only to it, when it signs in again.
    void aLateReturnIsAskedForItsMakerAndToldOnlyToIt_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("subUserName");
        QTest::newRow("another account") << "demo002" << "xh200001";
        QTest::newRow("another sub-account") << "demo001" << "xh100002";
    }
    void aLateReturnIsAskedForItsMakerAndToldOnlyToIt()
    {
        QFETCH(QString, userName);
        QFETCH(QString, subUserName);
        PaymentScreenStage::signIn("demo001", "xh100001");
        FakeChannelServer server;
        bool paid = false;
        TJNewPayVC *cashier = payInTheApp(server, paid);
        QVERIFY(cashier);
        const QString number = cashier->orderNumber();
        backButton(cashier)->click();
        // The payment app never came back: the order is held while it may still be open.
        passAnswering(TJPayOrderBook::WatchMs + TJPayOrderBook::MaxPauseMs, 30000);
        QTRY_COMPARE(m_reports.size(), 1);
        QVERIFY(!m_reports.first().paid);

        signInAs(userName, subUserName);
        paid = true;
        const qsizetype before = server.requestsTo("Pay/getUserSuccess").size();
        TJPayPlug::sharedInstance()->setAlipayResultDic({{"resultStatus", "9000"}, {"orderNumber", "o1"}});
        QTRY_VERIFY(server.requestsTo("Pay/getUserSuccess").size() > before);
        // Its answer is in before anyone else signs in: held, not told to this account.
        QVERIFY(TestSupport::waitForRequestsToEnd());
        TestSupport::drainEvents();
        for (const ChannelRequest &asked : server.requestsTo("Pay/getUserSuccess").mid(before))
            QCOMPARE(asked.value("z").toString(), QString("demo001"));
        QCOMPARE(m_reports.size(), 1);

        signInAs("demo001", "xh100001");
        QCOMPARE(m_reports.size(), 2);
        QVERIFY(m_reports.last().paid);
        signInAs("demo001", "xh100001");
        QCOMPARE(m_reports.size(), 2);
    }

    // Every return asks again at once, then after pauses that grow from the shortest to a
    // minute, for as long as the answer is not clear: "not paid" while the player has not left,
    // error pages and replies without their status.
    void aReturnAsksAgainFromTheShortestPause()
    {
        FakeChannelServer server;
        TJNewPayVC *cashier = openUnpaidWebPage(server);
        QVERIFY(cashier);
        // Nothing is asked while the player is on the page.
        QCOMPARE(server.requestsTo("Pay/getUserSuccess").size(), 0);
        qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController())->popAction();
        const auto asked = [&] { return int(server.requestsTo("Pay/getUserSuccess").size()); };
        QTRY_COMPARE(asked(), 1);
        // The next pause starts from the answer.
        TestSupport::waitForRequestsToEnd();
        qint64 pause = TJPayOrderBook::FirstPauseMs;
        for (int question = 2; question <= 9; ++question) {
            m_time->advance(pause - 1);
            TestSupport::drainEvents();
            QCOMPARE(asked(), question - 1);
            if (question == 4)
                server.replyRaw("Pay/getUserSuccess", "<html><body>502 Bad Gateway</body></html>", 502, "text/html");
            if (question == 6)
                server.reply("Pay/getUserSuccess", QJsonObject{{"msg", "busy"}});
            m_time->advance(1);
            QTRY_COMPARE(asked(), question);
            TestSupport::waitForRequestsToEnd();
            pause = qMin(pause * 2, TJPayOrderBook::MaxPauseMs);
        }
        QCOMPARE(pause, TJPayOrderBook::MaxPauseMs);
        QVERIFY(cashier->isPolling());
        QCOMPARE(server.requestsTo("Pay/getUserSuccess").last().parameters,
                 (QJsonObject{{"z", "demo001"}, {"y", "agg-order"}}));
        cashier->resume();
        QTRY_COMPARE(asked(), 10);
        // As above, the pause starts from the answer: the clock moves once it has come.
        TestSupport::waitForRequestsToEnd();
        m_time->advance(TJPayOrderBook::FirstPauseMs);
        QTRY_COMPARE(asked(), 11);
    }

    // The notice's cover fills the window at every size, its card in the middle.
    void thePaymentNoticeFollowsTheWindow()
    {
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({2}));
        server.reply("H5pay/pay", QJsonObject{{"z", 11}});
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::AlipayWeb));
        cashier->doPay();
        QTRY_VERIFY(cashier->noticeView()->isVisibleTo(TamWindowManager::topWindow()));
        QWidget *window = cashier->coverView()->parentWidget();
        QVERIFY(window);
        const QSize before = window->size();
        // Its card (330 x 181 units) is drawn at the notices' scale of the window, as they are.
        for (const QSize &size : {QSize(700, 400), QSize(1500, 1000), before}) {
            window->resize(size);
            QCOMPARE(cashier->coverView()->geometry(), window->rect());
            QVERIFY((cashier->noticeView()->geometry().center() - window->rect().center()).manhattanLength() <= 2);
            const QSizeF card = QSizeF(330, 181) * NVScaleFor(size);
            const QSize shown = cashier->noticeView()->size();
            QVERIFY2(qAbs(shown.width() - card.width()) <= 1 && qAbs(shown.height() - card.height()) <= 1,
                     qPrintable(QString("%1x%2 in %3x%4").arg(shown.width()).arg(shown.height()).arg(size.width()).arg(size.height())));
        }
        // A paid order is never paid again.
        QCOMPARE(cashier->record().state, TJPayOrder::State::Paid);
        QVERIFY(!cashier->payBtn()->isEnabled());
        cashier->doPay();
        TestSupport::drainEvents();
        QCOMPARE(server.requestsTo("H5pay/pay").size(), 1);
    }

    // In a window larger than the default the column, its rows, texts and pay button grow
    // with the window's short side; at the default size and below they keep their points; a
    // portrait window draws them at the portrait pages' scale.
    void theCashierGrowsWithALargerWindow()
    {
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({2, 1}));
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->shownStyles(), (QList<unsigned>{TJNewPayVC::AlipayWeb, TJNewPayVC::Ptb}));
        const QSize before = Screen::main().bounds().size();
        const auto restore = qScopeGuard([before] { Screen::main().setSize(before); });
        struct Case {
            QSize window;
            int column, row, button, namePixels, bar;
        };
        for (const Case &c : {Case{QSize(1024, 576), 760, 56, 44, 15, 44}, Case{QSize(1920, 1080), 1094, 81, 63, 22, 63},
                              Case{QSize(1024, 300), 760, 44, 40, 15, 44}, Case{QSize(1334, 750), 760, 56, 44, 15, 44},
                              // A portrait window draws it at the wallet's scale there, two pixels
                              // a point, and has room under the column: the rows stand higher.
                              Case{QSize(750, 1334), 702, 124, 88, 30, 88}}) {
            Screen::main().setSize(c.window);
            TestSupport::drainEvents();
            const QWidget *row = cashier->iconBtn(TJNewPayVC::AlipayWeb)->parentWidget();
            const QString at = QStringLiteral("%1x%2").arg(c.window.width()).arg(c.window.height());
            QVERIFY2(qAbs(row->width() - c.column) <= 1, qPrintable(at));
            QVERIFY2(qAbs(row->height() - c.row) <= 1, qPrintable(at));
            QVERIFY2(qAbs(cashier->payBtn()->height() - c.button) <= 1, qPrintable(at));
            QCOMPARE(row->findChild<Label *>("name")->font().pixelSize(), c.namePixels);
            // The pay button stands whole in the window, the column centred in it.
            const QRect pay(cashier->payBtn()->mapTo(cashier->view(), QPoint(0, 0)), cashier->payBtn()->size());
            QVERIFY2(cashier->view()->rect().contains(pay), qPrintable(at));
            QVERIFY2(qAbs(row->mapTo(cashier->view(), QPoint(0, 0)).x() + row->width() / 2 - cashier->view()->width() / 2) <= 1,
                     qPrintable(at));
            // Where the column does not fit, its scroll cue runs down the column's right edge.
            const QWidget *cue = cashier->view()->findChild<QWidget *>(QStringLiteral("h5host_scrollIndicator"));
            QVERIFY2(cue && cue->isHidden() == (c.window.height() > 300), qPrintable(at));
            if (!cue->isHidden()) {
                const int rowRight = row->mapTo(cashier->view(), QPoint(row->width(), 0)).x();
                const int cueRight = cue->mapTo(cashier->view(), QPoint(cue->width(), 0)).x();
                QVERIFY2(cueRight <= rowRight && cueRight >= rowRight - 8, qPrintable(at));
            }
            // The bar heads the column at the same scale, its back button inside it.
            NavigationBar *bar = cashier->navigationController()->navigationBar();
            QCOMPARE(bar->height(), c.bar);
            QVERIFY2(bar->rect().contains(bar->leftView()->geometry()), qPrintable(at));
            // The back arrow stands over the column's left edge, not at a wide window's end.
            const int columnLeft = row->mapTo(cashier->view(), QPoint(0, 0)).x();
            QVERIFY2(qAbs(bar->leftView()->x() - columnLeft) <= 8 * c.bar / 44.0,
                     qPrintable(at + QStringLiteral(" back at %1, column at %2").arg(bar->leftView()->x()).arg(columnLeft)));
            QCOMPARE(backButton(cashier)->height(), qRound(25 * c.bar / 44.0));
        }
        // The coupon picker over it is drawn at its scale, a portrait window's too.
        cashier->goToCoupons();
        ViewController *picker = cashier->presentedViewController();
        QVERIFY(qobject_cast<TJCouponsVC *>(picker));
        QCOMPARE(PointScale::of(picker->view()), 2.0);
        QCOMPARE(PointScale::of(picker->view()), PointScale::of(cashier->view()));
    }

    // A low window (1024x576) with every way offered: the rows tighten so that every way and
    // the coupon stand above the pay button with nothing to scroll; a roomy one keeps them at ease.
    void aLowWindowShowsEveryWayAboveThePayBar()
    {
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({3, 2, 1, 4, 31, 32, 10}));
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->shownStyles().size(), 7);
        const QSize before = Screen::main().bounds().size();
        const auto restore = qScopeGuard([before] { Screen::main().setSize(before); });
        for (const QSize window : {QSize(1024, 576), QSize(1334, 750), QSize(576, 1024)}) {
            Screen::main().setSize(window);
            TestSupport::drainEvents();
            const QString at = QStringLiteral("%1x%2").arg(window.width()).arg(window.height());
            const int barTop = cashier->payBtn()->parentWidget()->mapTo(cashier->view(), QPoint(0, 0)).y();
            for (unsigned style : cashier->shownStyles()) {
                const QWidget *row = cashier->iconBtn(style)->parentWidget();
                QVERIFY2(row->mapTo(cashier->view(), QPoint(0, row->height())).y() <= barTop, qPrintable(at));
                QVERIFY2(row->height() >= 44, qPrintable(at));
            }
            const Button *coupons = cashier->couponsBtn();
            QVERIFY2(coupons->mapTo(cashier->view(), QPoint(0, coupons->height())).y() <= barTop, qPrintable(at));
            const QWidget *cue = cashier->view()->findChild<QWidget *>(QStringLiteral("h5host_scrollIndicator"));
            QVERIFY2(cue && cue->isHidden(), qPrintable(at));
        }
    }

    // The payment app's "9000" came while the check on leaving was under way and was
    // dropped: the server, asked a moment too early, said not paid, and the page never heard
    // the order paid. The word counts: it is followed up after the cashier has told its result.
    void aPaidWordDuringTheCheckOnLeavingIsFollowedUp()
    {
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({5}));
        server.reply("Alipayapp/apppayios", QJsonObject{{"z", 1}, {"c", appOrder("o1")}});
        server.hold("Pay/getUserSuccess", QJsonObject{{"z", "0"}});
        acceptOutgoingPages();
        TJNewPayVC *cashier = open("6");
        QTRY_VERIFY(cashier->payStyle() != TJNewPayVC::NoStyle);
        cashier->doPay();
        QTRY_COMPARE(TJPayPlug::sharedInstance()->pendingOrderNumber(), QString("o1"));
        const QString number = cashier->orderNumber();
        backButton(cashier)->click();
        QTRY_COMPARE(server.service().heldCount(), 1);
        TJPayPlug::sharedInstance()->setAlipayResultDic({{"resultStatus", "9000"}, {"orderNumber", "o1"}});
        // The word is followed up at once: a second question, held too, so that both answers
        // come in whichever order the network gives and neither can say paid yet.
        QTRY_COMPARE(server.service().heldCount(), 2);
        server.reply("Pay/getUserSuccess", QJsonObject{{"z", "1"}});
        server.releaseHeld();
        TestSupport::waitForRequestsToEnd();
        // No "not paid" counts yet after the app came back: the later question finds it paid.
        m_time->advance(TJPayOrderBook::FirstPauseMs);
        QTRY_COMPARE(m_reports.size(), 1);
        QVERIFY(m_reports.last().paid);
        QCOMPARE(m_reports.last().message, QString("充值成功"));
        QCOMPARE(m_reports.last().amount, QString("6"));
        QCOMPARE(server.requestsTo("Pay/getUserSuccess").last().value("y").toString(), QString("agg-order"));
        settle();
        QVERIFY(nothingMoreIsTold());
    }

    // Leaving while the payment app or a web page may have taken the money asks the server
    // once more: paid is reported as paid.
    void leavingAnUnconfirmedPaymentAsksTheServerFirst_data()
    {
        QTest::addColumn<bool>("app");
        QTest::addColumn<bool>("byBack");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("paid");
        QTest::addColumn<QString>("message");
        QTest::newRow("app open, back, paid") << true << true << "1" << true << "充值成功";
        QTest::newRow("app open, back, not paid") << true << true << "0" << false << "取消支付";
        QTest::newRow("app open, back, no answer") << true << true << "" << false << "取消支付";
        QTest::newRow("app said paid, notice, paid") << true << false << "1" << true << "充值成功";
        QTest::newRow("web page, notice, paid") << false << false << "1" << true << "支付成功";
        QTest::newRow("web page, notice, not paid") << false << false << "0" << false << "支付失败";
    }
    void leavingAnUnconfirmedPaymentAsksTheServerFirst()
    {
        QFETCH(bool, app);
        QFETCH(bool, byBack);
        QFETCH(QString, status);
        QFETCH(bool, paid);
        QFETCH(QString, message);
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({app ? 5 : 2}));
        server.reply("Alipayapp/apppayios", QJsonObject{{"z", 1}, {"c", appOrder("o1")}});
        server.reply("H5pay/pay", QJsonObject{{"z", 1}, {"c", "about:blank"}});
        // The poll while the notice shows has not seen the money; the last question does.
        bool leaving = false;
        server.reply("Pay/getUserSuccess", [&](const ChannelRequest &) -> QJsonValue {
            return QJsonObject{{"z", leaving ? status : "0"}};
        });
        if (status.isEmpty())
            server.drop("Pay/getUserSuccess");
        acceptOutgoingPages();
        TJNewPayVC *cashier = open("6");
        QTRY_VERIFY(cashier->payStyle() != TJNewPayVC::NoStyle);
        cashier->doPay();
        if (app) {
            QTRY_COMPARE(TJPayPlug::sharedInstance()->pendingOrderNumber(), QString("o1"));
            if (!byBack)
                TJPayPlug::sharedInstance()->setAlipayResultDic({{"resultStatus", "9000"}, {"orderNumber", "o1"}});
        } else {
            QTRY_VERIFY(qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController()));
            settle();
            qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController())->popAction();
        }
        m_time->advance(0);
        // The cashier may be gone by the time the answer comes.
        const QString order = cashier->orderNumber();
        const int polls = int(server.requestsTo("Pay/getUserSuccess").size());
        if (!byBack)
            QTRY_VERIFY(server.requestsTo("Pay/getUserSuccess").size() >= 1 && cashier->isPolling());
        QVERIFY(m_reports.isEmpty());

        leaving = true;
        if (byBack) {
            QVERIFY(backButton(cashier)->isEnabled());
            backButton(cashier)->click();
        } else {
            cashier->noticeView()->doCancel();
        }
        // Nothing is told before the server answers.
        QVERIFY(m_reports.isEmpty());
        if (status.isEmpty()) {
            // Without an answer the order is unknown: the page hears it once the server knows.
            QTRY_VERIFY(!TJNewPayVC::current());
            settle();
            QVERIFY(m_reports.isEmpty());
            server.reply("Pay/getUserSuccess", QJsonObject{{"z", "0"}});
        }
        // A "not paid" counts once the payment can no longer land.
        if (!paid)
            passAnswering(TJPayOrderBook::WatchMs + TJPayOrderBook::MaxPauseMs, 30000);
        QTRY_COMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().paid, paid);
        QCOMPARE(m_reports.first().message, message);
        QCOMPARE(m_reports.first().amount, QString("6"));
        if (!paid)
            QCOMPARE(m_reports.first().code, QJsonValue("1"));
        QVERIFY(server.requestsTo("Pay/getUserSuccess").size() > polls);
        QCOMPARE(server.requestsTo("Pay/getUserSuccess").last().value("y").toString(), QString("agg-order"));
        settle();
        QVERIFY(!m_root->presentedViewController());
        QCOMPARE(m_reports.size(), 1);
    }

    // The payment library could not start: the cashier sat with pay greyed out and no word.
    void aPaymentAppThatCannotStartSaysWhyAndGivesPayBack_data()
    {
        QTest::addColumn<QString>("orderString");
        QTest::addColumn<bool>("pageOpens");
        QTest::addColumn<QString>("message");
        QTest::newRow("no gateway") << "signed-order" << true << "订单信息有误";
        QTest::newRow("page cannot open") << appOrder("o1") << false << "无法打开支付页面";
    }
    void aPaymentAppThatCannotStartSaysWhyAndGivesPayBack()
    {
        QFETCH(QString, orderString);
        QFETCH(bool, pageOpens);
        QFETCH(QString, message);
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({5}));
        server.reply("Alipayapp/apppayios", QJsonObject{{"z", 1}, {"c", orderString}});
        Application::sharedApplication().setURLHandler("http", [pageOpens](const RawURL &) { return pageOpens; });
        TJNewPayVC *cashier = open("6");
        QTRY_COMPARE(cashier->payStyle(), unsigned(TJNewPayVC::GFAlipay));
        cashier->doPay();
        QTRY_VERIFY(showsText(cashier->view(), message));
        QVERIFY(cashier->payBtn()->isEnabled());
        QVERIFY(!cashier->isBusy());
        QVERIFY(TJPayPlug::sharedInstance()->pendingOrderNumber().isEmpty());
        // Nothing was paid: leaving asks nobody and reports the order unpaid.
        close(cashier);
        QCOMPARE(m_reports.size(), 1);
        QVERIFY(!m_reports.first().paid);
        QCOMPARE(server.requestsTo("Pay/getUserSuccess").size(), 0);
    }

    void anOpenWithNoWindowToShowItOnSaysSo()
    {
        Window::applicationWindow()->setRootViewController(nullptr);
        QVERIFY(!open("6"));
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().message, QString("没有可显示收银台的窗口"));
        QCOMPARE(m_reports.first().code, QJsonValue("3"));
    }

    void facadeOpensTheRegisteredCashierAndRelaysTheCodeAsAnInteger()
    {
        FakeChannelServer server;
        server.reply("pay/getPayWayios", payWays({2}));
        TJNewPayVC::registerWithSDK();
        QList<std::tuple<QString, qint64, QString>> failures;
        TJmsSDK::loadToPayVCWithroleid("role-1", "12", "s1", "钻石", "60钻石", "agg-1", {},
                                       [&](const QString &message, qint64 code, const QString &amount) {
                                           failures.append({message, code, amount});
                                       });
        QVERIFY(TJNewPayVC::current());
        QCOMPARE(TJNewPayVC::current()->order().roleid, QString("role-1"));
        QCOMPARE(TJNewPayVC::current()->order().ServiceID, QString("s1"));
        QCOMPARE(TJNewPayVC::current()->order().cpExtend, QString("agg-1"));
        close(TJNewPayVC::current());
        QCOMPARE(failures.size(), 1);
        QCOMPARE(std::get<1>(failures.first()), qint64(1));
        QCOMPARE(std::get<2>(failures.first()), QString("12"));
    }

    void navigationAnswersItsTopControllersOrientation()
    {
        auto *cashier = new TJNewPayVC(TJNewPayVC::Order{});
        TJBaseNav nav(cashier);
        QVERIFY(!nav.shouldAutorotate());
        auto *page = new TJWebPayVC;
        page->setUrl("about:blank");
        nav.pushViewController(page, false);
        QCOMPARE(nav.preferredInterfaceOrientationForPresentation(), InterfaceOrientation::Portrait);
        ViewController plain;
        QVERIFY(plain.shouldAutorotate());
        QCOMPARE(plain.supportedInterfaceOrientations(), InterfaceOrientationMask::All);
        QCOMPARE(plain.preferredInterfaceOrientationForPresentation(), Screen::main().orientation());
    }

private:
    TJNewPayVC *open(const QString &money)
    {
        TJNewPayVC *cashier = TJNewPayVC::loadToPayVCWithroleid(
            "role-1", "server-1", money, "agg-order", "钻石", "60钻石",
            // The page runs what it hears, and the host says so.
            [this](const QString &message, const QString &amount) {
                m_reports.append({true, message, {}, amount});
                TJmsSDK::payResultHeard("agg-order", true);
            },
            [this](const QString &message, const QJsonValue &code, const QString &amount) {
                m_reports.append({false, message, code, amount});
                TJmsSDK::payResultHeard("agg-order", false);
            });
        settle();
        return cashier;
    }

    static Button *backButton(TJNewPayVC *cashier)
    {
        return cashier->navigationItem()->leftView()->findChild<Button *>();
    }

    // An order string as the channel server signs it for the payment app.
    static QString appOrder(const QString &number)
    {
        return "gateway=http%3A%2F%2F127.0.0.1%2Fpay&order_no=" + number + "&sign=abc";
    }

    // A cashier whose payment-app order "o1" (way 5 or 31) is open in the payment app. The
    // server knows the order as demo001's: its status says paid to demo001 once paid is set.
    TJNewPayVC *payInTheApp(FakeChannelServer &server, const bool &paid, int wayCode = 5)
    {
        server.reply("pay/getPayWayios", payWays({wayCode}));
        server.reply(wayCode == 31 ? "Alipayappother/apppayios" : "Alipayapp/apppayios",
                     QJsonObject{{"z", 1}, {"c", appOrder("o1")}});
        server.reply("Pay/getUserSuccess", [&paid](const ChannelRequest &request) -> QJsonValue {
            return QJsonObject{{"z", paid && request.value("z").toString() == "demo001" ? "1" : "0"}};
        });
        acceptOutgoingPages();
        TJNewPayVC *cashier = open("6");
        if (!TestSupport::waitFor([cashier] { return cashier && cashier->payStyle() == TJNewPayVC::GFAlipay; }))
            return nullptr;
        cashier->doPay();
        if (!TestSupport::waitFor([] { return TJPayPlug::sharedInstance()->pendingOrderNumber() == "o1"; }))
            return nullptr;
        return cashier;
    }

    // A cashier with its web payment page pushed, for an order the server never sees paid.
    TJNewPayVC *openUnpaidWebPage(FakeChannelServer &server)
    {
        server.reply("pay/getPayWayios", payWays({2}));
        server.reply("H5pay/pay", QJsonObject{{"z", 1}, {"c", "about:blank"}});
        server.reply("Pay/getUserSuccess", QJsonObject{{"z", "0"}});
        TJNewPayVC *cashier = open("6");
        if (!TestSupport::waitFor([cashier] { return cashier && cashier->payStyle() == TJNewPayVC::AlipayWeb; }))
            return nullptr;
        cashier->doPay();
        const auto pushed = [cashier] {
            return qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController()) != nullptr;
        };
        if (!TestSupport::waitFor(pushed))
            return nullptr;
        settle();
        return cashier;
    }

    // Nothing more is reported in the next minutes of polls.
    bool nothingMoreIsTold()
    {
        const qsizetype told = m_reports.size();
        m_time->advance(TJPayOrderBook::FirstPauseMs * 40);
        TestSupport::drainEvents();
        return m_reports.size() == told;
    }

    // The payment app's page opens (nowhere: it is caught here).
    void acceptOutgoingPages()
    {
        Application::sharedApplication().setURLHandler("http", [](const RawURL &) { return true; });
    }

    // The page logs out and signs in again as userName with subUserName.
    static void signInAs(const QString &userName, const QString &subUserName)
    {
        TJSession::end();
        TJSession::begin();
        ShareVale::sharedInstance()->setUserName(userName);
        ShareVale::sharedInstance()->setSubUserName(subUserName);
        TJPayOrderBook::shared().loginNotified();
        TJPayOrderBook::shared().roleChosen("role-1");
    }

    void close(TJNewPayVC *cashier)
    {
        auto *back = backButton(cashier);
        QVERIFY(back);
        back->click();
        settle();
        QVERIFY(!m_root->presentedViewController());
    }

    void settle() { PaymentScreenStage::settle(*m_time); }

    // Lets ms pass in steps, each question answered before the clock moves on.
    void passAnswering(qint64 ms, qint64 step = 10000)
    {
        for (qint64 done = 0; done < ms; done += step) {
            TestSupport::waitForRequestsToEnd();
            m_time->advance(qMin(step, ms - done));
            TestSupport::drainEvents();
        }
        TestSupport::waitForRequestsToEnd();
        TestSupport::drainEvents();
    }

    std::unique_ptr<TestSupport::ManualClockScope> m_time;
    QPointer<ViewController> m_root;
    QList<Report> m_reports;
};

H5HOST_TEST(CashierTest)
#include "tst_cashier.moc"
