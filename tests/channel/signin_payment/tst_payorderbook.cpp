#include "Application.h"
#include "ChannelScreens.h"
#include "DurableFile.h"
#include "Button.h"
#include "FakeChannelServer.h"
#include "Label.h"
#include "NavigationController.h"
#include "NotificationCenter.h"
#include "PaymentScreenStage.h"
#include "ShareVale.h"
#include "TJNewPayVC.h"
#include "TJCashierLink.h"
#include "TJPayNoticeView.h"
#include "TJPayOrderBook.h"
#include "TJPayPlug.h"
#include "TJSession.h"
#include "TJSuPtbVC.h"
#include "TJWebPayVC.h"
#include "TJmsSDK.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

// The order book through the cashier and the top-up page against a channel server that fails
// as servers do: who hears a result, when, and how often; what the server debits.
namespace {

const QString kMaker = QStringLiteral("xh100002");
const QString kOther = QStringLiteral("xh100001");
const QString kWallet = QStringLiteral("Ttbpaynew/ttbnew");
const QString kStatus = QStringLiteral("Pay/getUserSuccess");

QJsonObject payWays(const QList<int> &codes)
{
    QJsonArray data;
    for (int code : codes)
        data.append(QJsonObject{{"z", code}, {"name", "way"}});
    return QJsonObject{{"code", 1}, {"data", data}, {"ttb", "120"}, {"djq", 35.5}, {"xingbi", "8"}};
}

// The channel server's side of the money: one debit a client's order number, and a status
// that says paid once the debit or the page's payment has landed.
struct Server {
    FakeChannelServer channel;
    QSet<QString> debited;
    bool pagePaid = false;

    Server()
    {
        channel.reply("pay/getPayWayios", payWays({3, 1, 5}));
        channel.reply("H5pay/pay", QJsonObject{{"z", 1}, {"c", "about:blank"}});
        channel.reply("Alipayapp/apppayios",
                      QJsonObject{{"z", 1}, {"c", "gateway=http%3A%2F%2F127.0.0.1%2Fpay&order_no=app-1&sign=abc"}});
        channel.reply("Ttbpay/getTTB", QJsonObject{{"z", 1}, {"b", "120"}});
        channel.reply("Alipay/alipay",
                      QJsonObject{{"z", 1}, {"c", "gateway=http%3A%2F%2F127.0.0.1%2Fpay&order_no=top-1&sign=abc"}});
        channel.reply(kWallet, [this](const ChannelRequest &request) -> QJsonValue {
            debited.insert(request.value("m").toString());
            return QJsonObject{{"z", 1}, {"c", "支付成功啦"}, {"b", "o1"}};
        });
        setStatusDown(false);
    }

    // The wallet call is accepted and never answered.
    void stallWallet() { channel.stall(kWallet); }

    void setStatusDown(bool down)
    {
        if (down) {
            channel.replyRaw(kStatus, "<html><body>502 Bad Gateway</body></html>", 502, "text/html");
            return;
        }
        channel.reply(kStatus, [this](const ChannelRequest &) -> QJsonValue {
            return QJsonObject{{"z", paid() ? "1" : "0"}};
        });
    }

    bool paid() const { return pagePaid || !debited.isEmpty(); }
    int asked() const { return int(channel.requestsTo(kStatus).size()); }
};

} // namespace

class PayOrderBookTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_time = std::make_unique<TestSupport::ManualClockScope>();
        m_root = PaymentScreenStage::makeRoot();
        TJNewPayVC::registerWithSDK();
        m_heard.clear();
        signIn(kMaker, true);
    }

    void cleanup()
    {
        DurableFile::setFaultForTesting(nullptr);
        PaymentScreenStage::tearDown(m_root);
        m_time.reset();
    }

    // Whatever ends or replaces the session while a payment's answer is on its way, the result
    // is told once, to the page signed in as the account and sub-account that made the order,
    // only after that sign-in's loginNotify.
    void aResultReachesOnlyItsMakerAfterItsLoginNotify_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("interruption");
        for (const char *road : {"wallet held", "wallet unanswered", "web page"}) {
            for (const char *interruption : {"page logout", "user centre logout", "other sub-account signs in",
                                             "channel sign-in before loginNotify", "page reloads",
                                             "picker stores the maker before its session begins"}) {
                QTest::addRow("%s, %s", road, interruption) << QString(road) << QString(interruption);
            }
        }
    }
    void aResultReachesOnlyItsMakerAfterItsLoginNotify()
    {
        QFETCH(QString, road);
        QFETCH(QString, interruption);
        Server server;
        if (road == "wallet held")
            server.channel.hold(kWallet, QJsonObject{{"z", 1}, {"c", "支付成功啦"}, {"b", "o1"}});
        if (road == "wallet unanswered") {
            server.stallWallet();
            server.setStatusDown(true);
        }
        TJNewPayVC *cashier = open(road == "web page" ? TJNewPayVC::WxWeb : TJNewPayVC::Ptb);
        QVERIFY(cashier);
        cashier->doPay();
        if (road == "web page") {
            QVERIFY(backFromThePaymentPage(cashier));
            server.setStatusDown(true);
        } else if (road == "wallet held") {
            QTRY_COMPARE(server.channel.service().heldCount(), 1);
        } else {
            QTRY_COMPARE(server.channel.requestsTo(kWallet).size(), 1);
            m_time->advance(10000);
            QTRY_VERIFY(server.asked() > 0);
        }

        // The session ends or changes over the busy cashier.
        interrupt(interruption);
        settle();
        QVERIFY(!TJNewPayVC::current());

        // The money moves now; the page that is not the order's maker hears nothing.
        if (road == "wallet held") {
            server.channel.releaseHeld();
            QTRY_VERIFY(!TJPayOrderBook::shared().records().first()->isPlacing());
        } else if (road == "wallet unanswered") {
            server.debited.insert("landed");
        } else {
            server.pagePaid = true;
        }
        server.setStatusDown(false);
        pass(TJPayOrderBook::MaxPauseMs * 3, 2000);
        QTRY_VERIFY(TJPayOrderBook::shared().records().first()->isPaid());
        QVERIFY2(m_heard.isEmpty(), qPrintable(m_heard.join(", ")));

        // Another sub-account of the account signs in and hears nothing of it.
        signIn(kOther, true);
        settle();
        QVERIFY2(m_heard.isEmpty(), qPrintable(m_heard.join(", ")));
        // The maker signs in: told once, after its loginNotify, while it plays the order's role
        // (another role of it hears nothing).
        signIn(kMaker, false);
        settle();
        QVERIFY(m_heard.isEmpty());
        TJmsSDK::loginNotified();
        QVERIFY(m_heard.isEmpty());
        TJPayOrderBook::shared().roleChosen("role-2");
        settle();
        QVERIFY(m_heard.isEmpty());
        TJPayOrderBook::shared().roleChosen("role-1");
        QCOMPARE(m_heard, QStringList{kMaker + " paid"});
        signIn(kMaker, true);
        pass(TJPayOrderBook::MaxPauseMs * 3, 5000);
        QCOMPARE(m_heard.size(), 1);
    }

    // A wallet debit without an answer may still land: until it no longer can, a "not paid"
    // clears nothing, no other way may pay the order, and a new press sends the same
    // way with the same number. Leaving tells nothing until the answer is clear.
    void aDebitWithoutAnAnswerHoldsTheOrderUntilItCanNoLongerLand_data()
    {
        QTest::addColumn<bool>("lands");
        QTest::addColumn<qint64>("clockStep");
        QTest::newRow("lands 26 s later") << true << qint64(0);
        QTest::newRow("never lands") << false << qint64(0);
        QTest::newRow("wall clock 5 min on after the give-up") << true << qint64(5 * 60000);
        QTest::newRow("wall clock 5 min back after the give-up") << false << qint64(-5 * 60000);
    }
    void aDebitWithoutAnAnswerHoldsTheOrderUntilItCanNoLongerLand()
    {
        QFETCH(bool, lands);
        QFETCH(qint64, clockStep);
        Server server;
        server.stallWallet();
        TJNewPayVC *cashier = open(TJNewPayVC::Ptb);
        cashier->doPay();
        const auto record = TJPayOrderBook::shared().records().first();
        QTRY_COMPARE(server.channel.requestsTo(kWallet).size(), 1);
        const QString number = server.channel.requestsTo(kWallet).first().value("m").toString();
        m_time->advance(10000);
        // The wall clock steps (a time server at boot, the player setting the time): no wait of
        // the book moves with it.
        m_time->clock().setDateTime(m_time->clock().currentDateTime().addMSecs(clockStep));
        // Five questions within twenty seconds of the time-out, each "not paid".
        for (int i = 0; i < 5; ++i) {
            QTRY_COMPARE(server.asked(), i + 1);
            TestSupport::waitForRequestsToEnd();
            if (i < 4)
                m_time->advance(TJPayOrderBook::FirstPauseMs << i);
        }
        QCOMPARE(cashier->record().state, TJPayOrder::State::Unknown);
        // Choosing another way does not pay the order: a press sends the wallet debit again.
        cashier->setPayStyle(TJNewPayVC::WxWeb);
        QVERIFY(cashier->payBtn()->isEnabled());
        cashier->payBtn()->click();
        QTRY_COMPARE(server.channel.requestsTo(kWallet).size(), 2);
        QCOMPARE(server.channel.requestsTo(kWallet).last().value("m").toString(), number);
        QCOMPARE(server.channel.requestsTo("H5pay/pay").size(), 0);
        m_time->advance(10000);
        pass(0);
        // The player leaves: nothing is told while the answer is not clear.
        cashier->popAction();
        settle();
        QVERIFY(!TJNewPayVC::current());
        QVERIFY(m_heard.isEmpty());
        if (lands)
            server.debited.insert(number);
        for (int i = 0; i < 40 && m_heard.isEmpty(); ++i)
            pass(TJPayOrderBook::MaxPauseMs, 5000);
        QTRY_COMPARE(m_heard, QStringList{kMaker + (lands ? " paid" : " failed 服务器错误 501")});
        // Neither a web nor a second wallet payment went out for the order.
        QCOMPARE(server.channel.requestsTo("H5pay/pay").size(), 0);
        QCOMPARE(record->state,
                 lands ? TJPayOrder::State::Paid : TJPayOrder::State::NotPaid);
    }

    // The same debit sent again after its give-up is refused (the wallet is short now): the first
    // send may still land, so no other way may pay the order until it no longer can.
    void aRefusalOfADebitSentAgainClearsNothingWhileTheFirstMayLand()
    {
        Server server;
        server.stallWallet();
        TJNewPayVC *cashier = open(TJNewPayVC::Ptb);
        cashier->doPay();
        QTRY_COMPARE(server.channel.requestsTo(kWallet).size(), 1);
        m_time->advance(10000);
        QTRY_COMPARE(cashier->record().state, TJPayOrder::State::Unknown);
        server.channel.reply(kWallet, QJsonObject{{"z", 7}, {"c", "余额不足"}});
        cashier->payBtn()->click();
        QTRY_COMPARE(server.channel.requestsTo(kWallet).size(), 2);
        QTRY_VERIFY(!cashier->record().isPlacing());
        QCOMPARE(cashier->record().state, TJPayOrder::State::Unknown);
        QVERIFY(!cashier->record().mayPay());
        // Still held a minute before the first send's last chance, cleared by a "not paid" after it.
        pass(TJPayOrderBook::HoldMs + TJPayOrderBook::StatusLagMs - 60000, 10000);
        QVERIFY(!cashier->record().mayPay());
        pass(60000 + TJPayOrderBook::MaxPauseMs, 2000);
        QTRY_VERIFY(cashier->record().mayPay());
    }

    // A debit held on its way (a slow proxy) keeps the order from every other way for the whole
    // watch: pay comes back only after a "not paid" asked once it can no longer land, and the
    // page hears "2" then; a debit that lands before hears "1" once.
    void aDebitHeldOnItsWayHoldsTheOrderForItsWholeWatch_data()
    {
        QTest::addColumn<qint64>("landsAfter");
        QTest::newRow("lands 5 minutes after the give-up") << qint64(5 * 60000);
        QTest::newRow("lands 24 minutes after the give-up") << qint64(24 * 60000);
        QTest::newRow("never lands") << qint64(-1);
    }
    void aDebitHeldOnItsWayHoldsTheOrderForItsWholeWatch()
    {
        QFETCH(qint64, landsAfter);
        Server server;
        server.stallWallet();
        TJNewPayVC *cashier = open(TJNewPayVC::Ptb);
        cashier->doPay();
        const auto record = TJPayOrderBook::shared().records().first();
        QTRY_COMPARE(server.channel.requestsTo(kWallet).size(), 1);
        const QString number = server.channel.requestsTo(kWallet).first().value("m").toString();
        m_time->advance(10000);
        cashier->popAction();
        settle();
        const qint64 step = 30000;
        for (qint64 waited = 0; waited < TJPayOrderBook::WatchMs - step; waited += step) {
            if (landsAfter >= 0 && waited >= landsAfter)
                server.debited.insert(number);
            pass(step, step);
            if (record->isPaid())
                break;
            QVERIFY2(!record->mayPay(), qPrintable(QString::number(waited)));
            QVERIFY(m_heard.isEmpty());
        }
        pass(TJPayOrderBook::MaxPauseMs * 2, 2000);
        QTRY_COMPARE(m_heard, QStringList{kMaker + (landsAfter >= 0 ? " paid" : " failed 服务器错误 501")});
        pass(TJPayOrderBook::WatchMs, 60000);
        QCOMPARE(m_heard.size(), 1);
    }

    // The disk cannot take the payment's record (full, read-only, failing): nothing leaves, the
    // player reads why, the file keeps what it had; once the disk takes it, pay works again.
    void aPaymentWhoseRecordCannotBeKeptNeverLeaves_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("step");
        QTest::newRow("disk full") << ENOSPC << int(DurableFile::Step::Write);
        QTest::newRow("read-only") << EROFS << int(DurableFile::Step::Open);
        QTest::newRow("I/O error on sync") << EIO << int(DurableFile::Step::Sync);
        QTest::newRow("folder not synced") << EIO << int(DurableFile::Step::SyncFolder);
        // The kernel's own refusal, no hook: files may grow no larger than the one on disk
        // (the suite runs as root, which a folder's mode does not stop).
        QTest::newRow("file size limit") << EFBIG << -1;
    }
    void aPaymentWhoseRecordCannotBeKeptNeverLeaves()
    {
        QFETCH(int, error);
        QFETCH(int, step);
        Server server;
        // An earlier order's record is on disk.
        server.stallWallet();
        TJNewPayVC *first = open(TJNewPayVC::Ptb);
        first->doPay();
        QTRY_COMPARE(server.channel.requestsTo(kWallet).size(), 1);
        QFile file(TJPayOrderBook::filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        m_time->advance(10000);
        first->popAction();
        settle();
        TJPayOrderBook::shared().flush();
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray kept = file.readAll();
        file.close();
        QVERIFY(!kept.isEmpty() && kept != before);

        struct rlimit unlimited {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
        const auto lifted = qScopeGuard([&] {
            ::setrlimit(RLIMIT_FSIZE, &unlimited);
            std::signal(SIGXFSZ, SIG_DFL);
        });
        if (step < 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit small = unlimited;
            small.rlim_cur = rlim_t(kept.size());
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        } else {
            DurableFile::setFaultForTesting([&](DurableFile::Step at, const QString &) { return int(at) == step ? error : 0; });
        }
        TJNewPayVC *cashier = TJNewPayVC::loadToPayVCWithroleid("role-1", "server-1", "6", "agg-order-2", "钻石", "60钻石",
                                                                nullptr, nullptr);
        settle();
        QTRY_VERIFY(cashier->payStyle() != TJNewPayVC::NoStyle);
        cashier->setPayStyle(TJNewPayVC::WxWeb);
        cashier->doPay();
        QCOMPARE(ChannelScreens::toasts(cashier->view()), QStringList{TJNewPayVC::kNotKept});
        settle();
        QCOMPARE(server.channel.requestsTo("H5pay/pay").size(), 0);
        QVERIFY(cashier->payBtn()->isEnabled());
        QCOMPARE(cashier->record().state, TJPayOrder::State::Open);
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (step != int(DurableFile::Step::SyncFolder))
            QCOMPARE(file.readAll(), kept);
        file.close();
        QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList({"pay-orders.json.tmp*"}, QDir::Files), QStringList());

        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &unlimited), 0);
        DurableFile::setFaultForTesting(nullptr);
        cashier->doPay();
        QTRY_COMPARE(server.channel.requestsTo("H5pay/pay").size(), 1);
    }

    // An order request (a page's or the payment app's) answered after the session ended: the
    // book hears it all the same, and nothing having been paid, the maker is told so once it
    // signs in again; nothing waits for a cashier that is gone.
    void anOrderRequestAnsweredAfterTheSessionEndedReachesTheBook_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("placed");
        const QList<std::pair<int, QString>> ways{{TJNewPayVC::WxWeb, "H5pay/pay"},
                                                  {TJNewPayVC::GFWx, "wxh5/h5pay"},
                                                  {TJNewPayVC::GFAlipay, "Alipayapp/apppayios"}};
        for (const auto &[style, path] : ways) {
            QTest::addRow("%s placed", qPrintable(path)) << style << path << true;
            QTest::addRow("%s refused", qPrintable(path)) << style << path << false;
        }
    }
    void anOrderRequestAnsweredAfterTheSessionEndedReachesTheBook()
    {
        QFETCH(int, style);
        QFETCH(QString, path);
        QFETCH(bool, placed);
        Server server;
        server.channel.reply("pay/getPayWayios", payWays({3, 1, 5, 6}));
        const QJsonObject answer = placed
            ? (path.startsWith("Alipay") ? QJsonObject{{"z", 1}, {"c", "gateway=http%3A%2F%2F127.0.0.1%2Fpay&order_no=app-1&sign=abc"}}
                                         : QJsonObject{{"z", 1}, {"c", "about:blank"}})
            : QJsonObject{{"z", 0}, {"b", "下单失败"}};
        server.channel.hold(path, answer);
        TJNewPayVC *cashier = open(unsigned(style));
        QVERIFY(cashier);
        cashier->doPay();
        const auto record = TJPayOrderBook::shared().records().first();
        QTRY_COMPARE(server.channel.service().heldCount(), 1);
        TJmsSDK::LoginOut();
        settle();
        QVERIFY(!TJNewPayVC::current());
        server.channel.releaseHeld();
        QTRY_VERIFY(!record->isPlacing());
        pass(TJPayOrderBook::MaxPauseMs * 2, 2000);
        QCOMPARE(record->state, TJPayOrder::State::Open);
        QVERIFY(!TJPayOrderBook::shared().isAsking(*record));
        QVERIFY(m_heard.isEmpty());
        QCOMPARE(TJPayPlug::sharedInstance()->pendingOrderNumber(), QString());
        signIn(kMaker, true);
        QCOMPARE(m_heard.size(), 1);
        QVERIFY2(m_heard.first().startsWith(kMaker + " failed"), qPrintable(m_heard.first()));
        TJPayOrderBook::shared().flush();
        QVERIFY(!QFile::exists(TJPayOrderBook::filePath()));
    }

    // The status service down for minutes: the book keeps asking whatever screen is open or
    // closed, with pauses that grow to a minute, and tells the answer once it is clear.
    void theBookAsksUntilTheStatusServiceAnswers_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("web payment notice stays open") << "notice";
        QTest::newRow("payment app paid after its cashier closed") << "late app";
    }
    void theBookAsksUntilTheStatusServiceAnswers()
    {
        QFETCH(QString, road);
        Server server;
        TJNewPayVC *cashier = nullptr;
        if (road == "notice") {
            cashier = open(TJNewPayVC::WxWeb);
            cashier->doPay();
            QTRY_VERIFY(qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController()));
            settle();
            server.setStatusDown(true);
            NotificationCenter::defaultCenter().post(Application::DidBecomeActiveNotification);
            settle();
            QCOMPARE(cashier->noticeView()->statusL()->text(), QString("支付中..."));
        } else {
            Application::sharedApplication().setURLHandler("http", [](const RawURL &) { return true; });
            cashier = open(TJNewPayVC::GFAlipay);
            cashier->doPay();
            QTRY_COMPARE(TJPayPlug::sharedInstance()->pendingOrderNumber(), QString("app-1"));
            // The player gives up on the payment app and leaves: told unpaid once the app,
            // never come back, can no longer be paid in.
            cashier->popAction();
            settle();
            pass(TJPayOrderBook::WatchMs + TJPayOrderBook::MaxPauseMs, 30000);
            QTRY_COMPARE(m_heard, QStringList{kMaker + " failed 取消支付 1"});
            // Paid in the app after all; its word comes while the status service is down.
            server.setStatusDown(true);
            TJPayPlug::sharedInstance()->setAlipayResultDic({{"resultStatus", "9000"}, {"orderNumber", "app-1"}});
        }
        // Three minutes without an answer: still asking.
        const int before = server.asked();
        pass(180000, 2000);
        const int asked = server.asked() - before;
        QVERIFY2(asked >= 6, qPrintable(QString::number(asked)));
        QVERIFY(asked <= 14);
        server.setStatusDown(false);
        server.pagePaid = true;
        pass(TJPayOrderBook::MaxPauseMs, 2000);
        if (road == "notice") {
            QTRY_COMPARE(cashier->noticeView()->statusL()->text(), QString("支付成功"));
            cashier->noticeView()->doCancel();
            QCOMPARE(m_heard, QStringList{kMaker + " paid"});
        } else {
            QTRY_COMPARE(m_heard.size(), 2);
            QCOMPARE(m_heard.last(), kMaker + " paid");
            // The same word again changes nothing.
            TJPayPlug::sharedInstance()->setAlipayResultDic({{"resultStatus", "9000"}, {"orderNumber", "app-1"}});
            pass(TJPayOrderBook::MaxPauseMs, 2000);
            QCOMPARE(m_heard.size(), 2);
        }
        // Answered: the questions stop.
        const int done = server.asked();
        pass(TJPayOrderBook::MaxPauseMs * 5, 5000);
        QCOMPARE(server.asked(), done);
    }

    // A web payment whose status lags past its bound: told "2" once the lag after the player left
    // is over, then "1" once the server has it, within the half hour the order is watched.
    void aWebPaymentFoundPaidAfterItWasToldUnpaidIsToldPaidOnce()
    {
        Server server;
        TJNewPayVC *cashier = open(TJNewPayVC::WxWeb);
        cashier->doPay();
        QVERIFY(backFromThePaymentPage(cashier));
        cashier->noticeView()->doCancel();
        pass(TJPayOrderBook::StatusLagMs + TJPayOrderBook::MaxPauseMs, 10000);
        QTRY_COMPARE(m_heard, QStringList{kMaker + " failed 支付失败 1"});
        pass(2000);
        server.pagePaid = true;
        pass(TJPayOrderBook::MaxPauseMs + 10000, 2000);
        QCOMPARE(m_heard, (QStringList{kMaker + " failed 支付失败 1", kMaker + " paid"}));
        pass(TJPayOrderBook::WatchMs, 60000);
        QCOMPARE(m_heard.size(), 2);
    }

    // A top-up in the payment app: the book asks once the window is active again; pay comes back
    // on a clear "not paid" a minute after the app opened, and a late payment is still credited,
    // whether or not the page is still there.
    void aTopUpIsFollowedByTheBook_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("closed in the browser, paid later") << "no return";
        QTest::newRow("official WeChat page, paid later") << "wx page";
        QTest::newRow("page left right after the app said paid") << "left after 9000";
    }
    void aTopUpIsFollowedByTheBook()
    {
        QFETCH(QString, road);
        Server server;
        Application::sharedApplication().setURLHandler("http", [](const RawURL &) { return true; });
        auto *page = new TJSuPtbVC;
        m_root->presentViewController(page, false);
        settle();
        if (road == "wx page") {
            server.channel.reply("Wxh5ptb/wxpay", QJsonObject{{"z", 1}, {"c", "about:blank?order=wx-top-1"}});
            page->wxBtn()->click();
            settle();
        }
        page->doPay();
        QTRY_VERIFY(page->waitingL()->isVisibleTo(page->view()));
        QVERIFY(!page->payBtn()->isEnabled());
        const auto order = TJPayOrderBook::shared().payingTopUp();
        QVERIFY(order);
        if (road == "wx page")
            QCOMPARE(order->orderNumber, QString("wx-top-1"));
        if (road != "left after 9000") {
            // No question while the player is in the payment app.
            pass(30000, 5000);
            QCOMPARE(server.asked(), 0);
            NotificationCenter::defaultCenter().post(Application::DidBecomeActiveNotification);
            QTRY_COMPARE(server.asked(), 1);
            QVERIFY(!page->payBtn()->isEnabled());
            pass(45000);
            QTRY_VERIFY(page->payBtn()->isEnabled());
            QVERIFY(!page->waitingL()->isVisibleTo(page->view()));
            QCOMPARE(order->state, TJPayOrder::State::NotPaid);
            pass(10 * 60 * 1000, 30000);
        } else {
            TJPayPlug::sharedInstance()->setAlipayResultDic({{"resultStatus", "9000"}, {"orderNumber", "top-1"}});
            m_root->dismissViewControllerAnimated(false);
            settle();
        }
        const int reloads = int(server.channel.requestsTo("Ttbpay/getTTB").size());
        server.pagePaid = true;
        pass(TJPayOrderBook::MaxPauseMs * 2, 2000);
        QTRY_COMPARE(order->state, TJPayOrder::State::Paid);
        QCOMPARE(order->told, TJPayOrder::Told::Paid);
        if (road != "left after 9000")
            QTRY_VERIFY(server.channel.requestsTo("Ttbpay/getTTB").size() > reloads);
        QVERIFY(m_heard.isEmpty());
    }

    // Orders not told their end survive a kill or a quit with the cashier open: read back as
    // if their player had left, asked after at once, told once their maker signs in, through
    // the blocks the caller gives back; nothing is told while the application quits.
    void unfinishedOrdersAreToldAfterARestart_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("told");
        QTest::newRow("wallet given up, killed, the debit lands") << "wallet" << "kill" << "agg-order paid 6";
        QTest::newRow("web page paid, killed on the page") << "web paid" << "kill" << "agg-order paid 6";
        QTest::newRow("web page unpaid, killed on the page") << "web unpaid" << "kill" << "agg-order failed";
        QTest::newRow("web notice says paid, quit") << "web notice" << "quit" << "agg-order paid 6";
    }
    void unfinishedOrdersAreToldAfterARestart()
    {
        QFETCH(QString, road);
        QFETCH(QString, end);
        QFETCH(QString, told);
        Server server;
        TJNewPayVC *cashier = nullptr;
        if (road == "wallet") {
            server.stallWallet();
            cashier = open(TJNewPayVC::Ptb);
            cashier->doPay();
            QTRY_COMPARE(server.channel.requestsTo(kWallet).size(), 1);
            m_time->advance(10000);
            QTRY_VERIFY(server.asked() > 0);
        } else {
            cashier = open(TJNewPayVC::WxWeb);
            cashier->doPay();
            QTRY_VERIFY(qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController()));
            server.pagePaid = road != "web unpaid";
            if (road == "web notice") {
                QVERIFY(backFromThePaymentPage(cashier));
                pass(5000);
                QTRY_COMPARE(cashier->noticeView()->statusL()->text(), QString("支付成功"));
            }
        }
        const QString path = TJPayOrderBook::filePath();
        if (end == "quit") {
            TJmsSDK::applicationWillTerminate();
            settle();
        }
        QVERIFY(m_heard.isEmpty());
        QVERIFY(QFile::exists(path));
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup), 0);

        // A new start: the book is what the file says; the old run's screens are gone.
        TJPayOrderBook::shared().reloadForTesting();
        TJCashierLink::shared()->closeWithSession();
        settle();
        TJmsSDK::setPayResultRevival([this](const QJsonObject &context, TJmsSDK::PaySuccess &success,
                                            TJmsSDK::PayFailed &faild) {
            const QString order = context.value("order").toString();
            success = [this, order](const QString &, const QString &amount) {
                m_heard << order + " paid " + amount;
                TJmsSDK::payResultHeard(order, true);
            };
            faild = [this, order](const QString &, qint64, const QString &) {
                m_heard << order + " failed";
                TJmsSDK::payResultHeard(order, false);
            };
        });
        QCOMPARE(TJPayOrderBook::shared().records().size(), 1);
        if (road == "wallet")
            server.debited.insert("landed");
        // Asked after at once, told nobody until its maker signs in.
        pass(TJPayOrderBook::StatusLagMs + 5000, 5000);
        QVERIFY(server.asked() > 0);
        QVERIFY(m_heard.isEmpty());
        signIn(kMaker, true);
        // A debit given up is final only once it can no longer land.
        if (told.contains("failed"))
            pass(TJPayOrderBook::WatchMs, 30000);
        QTRY_COMPARE(m_heard, QStringList{told});
        pass(TJPayOrderBook::WatchMs + 60000, 60000);
        QCOMPARE(m_heard, QStringList{told});
        QVERIFY(!QFile::exists(path));
        TJPayOrderBook::shared().reloadForTesting();
        QVERIFY(TJPayOrderBook::shared().records().isEmpty());
    }

    // The file is read only when it is a plain file of at most a megabyte; anything else in its
    // place is set aside and the start goes on with an empty book that can be kept again.
    // Records owed stay however old they are; another account's records stay as they are.
    void theFileIsReadWithinItsBounds_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("a link to an endless device") << "link";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("over a megabyte") << "large";
        QTest::newRow("does not parse") << "broken";
        QTest::newRow("a record of ninety-one days, still owed") << "old";
    }
    void theFileIsReadWithinItsBounds()
    {
        QFETCH(QString, content);
        Server server;
        const QString path = TJPayOrderBook::filePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        const auto record = [](const QString &user, qint64 madeAtMs) {
            return QJsonObject{{"cpExtend", "agg-" + user}, {"userName", user}, {"subUserName", kMaker},
                               {"state", "open"}, {"left", true}, {"madeAtMs", madeAtMs}};
        };
        const qint64 now = m_time->clock().currentDateTime().toMSecsSinceEpoch();
        QFile file(path);
        if (content == "link") {
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (content == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else {
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (content == "large") {
                QJsonArray many;
                for (int i = 0; i < 12000; ++i)
                    many.append(record(QString("user%1").arg(i), now));
                file.write(QJsonDocument(QJsonObject{{"orders", many}}).toJson());
            } else if (content == "broken") {
                file.write("{\"orders\": [tru");
            } else {
                file.write(QJsonDocument(QJsonObject{{"orders", QJsonArray{record("demo001", now - 91LL * 24 * 3600 * 1000),
                                                                           record("demo002", now - 1000)}}})
                               .toJson());
            }
            file.close();
        }
        TJPayOrderBook::shared().reloadForTesting();
        const QStringList aside = QFileInfo(path).dir().entryList({"pay-orders.json.*"},
                                                                  QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        if (content == "old") {
            // What is owed never expires, however old (or however the wall clock was set).
            QVERIFY(aside.isEmpty());
            QCOMPARE(TJPayOrderBook::shared().records().size(), 2);
            QCOMPARE(TJPayOrderBook::shared().records().first()->userName, QString("demo001"));
        } else {
            QVERIFY(TJPayOrderBook::shared().records().isEmpty());
            QCOMPARE(aside.size(), 1);
        }
        // Kept again: a payment of this account goes into a plain file beside the other's.
        TJNewPayVC *cashier = open(TJNewPayVC::WxWeb);
        QVERIFY(cashier);
        cashier->doPay();
        TJPayOrderBook::shared().flush();
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        TJPayOrderBook::shared().reloadForTesting();
        QCOMPARE(TJPayOrderBook::shared().records().size(), content == "old" ? 3 : 1);
        for (const QString &name : aside)
            QFileInfo(QFileInfo(path).dir(), name).isDir() ? QDir(QFileInfo(path).dir().filePath(name)).removeRecursively()
                                                           : QFile::remove(QFileInfo(path).dir().filePath(name));
    }

private:
    TJNewPayVC *open(unsigned style)
    {
        TJNewPayVC *cashier = TJNewPayVC::loadToPayVCWithroleid(
            "role-1", "server-1", "6", "agg-order", "钻石", "60钻石",
            // The page runs what it hears, and the host says so.
            [this](const QString &, const QString &) {
                m_heard << listener() + " paid";
                TJmsSDK::payResultHeard("agg-order", true);
            },
            [this](const QString &message, const QJsonValue &code, const QString &) {
                m_heard << listener() + " failed " + message + " " + code.toVariant().toString();
                TJmsSDK::payResultHeard("agg-order", false);
            },
            QJsonObject{{"order", "agg-order"}});
        settle();
        if (!TestSupport::waitFor([cashier] { return cashier && cashier->payStyle() != TJNewPayVC::NoStyle; }))
            return nullptr;
        cashier->setPayStyle(style);
        return cashier;
    }

    // The cashier's payment page is up, and the player comes back to the application.
    bool backFromThePaymentPage(TJNewPayVC *cashier)
    {
        if (!TestSupport::waitFor([cashier] {
                return qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController()) != nullptr;
            }))
            return false;
        settle();
        NotificationCenter::defaultCenter().post(Application::DidBecomeActiveNotification);
        settle();
        return true;
    }

    // Who the page is signed in as when it hears a result.
    static QString listener() { return ShareVale::sharedInstance()->subUserName(); }

    // A channel sign-in as the account's sub-account; the page hears its loginNotify when heard.
    static void signIn(const QString &subUserName, bool heard)
    {
        TJSession::begin();
        ShareVale::sharedInstance()->setUserName("demo001");
        ShareVale::sharedInstance()->setSubUserName(subUserName);
        if (heard) {
            TJmsSDK::loginNotified();
            TJPayOrderBook::shared().roleChosen("role-1");
        }
    }

    void interrupt(const QString &interruption)
    {
        if (interruption == "page logout") {
            TJmsSDK::LoginOut();
        } else if (interruption == "user centre logout") {
            // What the user centre's 退出登录 does first.
            TJSession::end();
            TJCashierLink::shared()->closeWithSession();
        } else if (interruption == "other sub-account signs in") {
            TJCashierLink::shared()->closeWithSession();
            signIn(kOther, true);
        } else if (interruption == "channel sign-in before loginNotify") {
            TJCashierLink::shared()->closeWithSession();
            signIn(kMaker, false);
        } else if (interruption == "page reloads") {
            TJCashierLink::shared()->closeWithSession();
            TJmsSDK::gamePageLoading();
        } else if (interruption == "picker stores the maker before its session begins") {
            // The page plays another sub-account; the sub-account picker writes its choice, the
            // maker, a moment before the new session begins.
            TJCashierLink::shared()->closeWithSession();
            signIn(kOther, true);
            ShareVale::sharedInstance()->setSubUserName(kMaker);
        }
    }

    void settle() { PaymentScreenStage::settle(*m_time); }

    // Lets ms pass in steps, each question answered before the clock moves on.
    void pass(qint64 ms, qint64 step = 1000)
    {
        for (qint64 done = 0; done < ms; done += step) {
            TestSupport::waitForRequestsToEnd();
            TestSupport::drainEvents();
            m_time->advance(qMin(step, ms - done));
        }
        TestSupport::waitForRequestsToEnd();
        TestSupport::drainEvents();
    }

    std::unique_ptr<TestSupport::ManualClockScope> m_time;
    QPointer<ViewController> m_root;
    QStringList m_heard;
};

H5HOST_TEST(PayOrderBookTest)
#include "tst_payorderbook.moc"
