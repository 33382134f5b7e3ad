/*
 * Drives the coin top-up page against a fake channel server and checks what the page sends, shows
 * and does next. A test scripts the server's replies by path, opens the page through open(), works
 * its buttons and field, then reads back labels, toasts and the recorded requests. Opening the
 * page already asks for the balance, so replies and callbacks are set up before it. URL handlers,
 * the pending order and the screen size live in shared objects outside the page, so they can
 * outlast it.
 */
#include "Application.h"
#include "Button.h"
#include "ChannelScreens.h"
#include "FakeChannelServer.h"
#include "ImageView.h"
#include "Label.h"
#include "ModalActivityIndicator.h"
#include "RawURL.h"
#include "Screen.h"
#include "ScrollView.h"
#include "NSStringURLEncode.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "TJNavigationController.h"
#include "TJPayPlug.h"
#include "TJSuPtbVC.h"
#include "TJWebPayVC.h"
#include "TamWindowManager.h"
#include "Window.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "TextField.h"

#include <QScopeGuard>
#include <QTest>

using ChannelScreens::toasts;

namespace {
// Builds an accepted balance reply: z is the number 1 and b holds the coins as text. A refusal has
// z 0 and puts its message in b, the same field, so the page has to look at z before showing b.
QJsonObject balance(const QString &coins)
{
    return QJsonObject{{"z", 1}, {"b", coins}};
}
} // namespace

// QTest runs init() and cleanup() around each test and around each row of a _data table, so the
// typed-amount test gets a new stage for each of its 18 rows.
class PtbTopUpTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_stage = std::make_unique<ChannelScreens::Stage>(); }
    // Resetting here ends the old stage before the next one is built; assigning over it in init()
    // would construct the new stage while the old one still existed.
    void cleanup() { m_stage.reset(); }

    void opensOnTenWithAlipayAndLoadsTheBalance()
    {
        FakeChannelServer server;
        server.reply("Ttbpay/getTTB", balance("2680"));
        QStringList refreshed;
        auto *page = new TJSuPtbVC;
        page->setDoRefreshBlock([&](const QString &coins) { refreshed << coins; });
        open(page);
        // The reply comes in through the event loop, so this line waits for it; the plain
        // comparisons below rely on that wait.
        QTRY_COMPARE(page->ptbL()->text(), QString("2680"));
        QCOMPARE(refreshed, QStringList{"2680"});
        const ChannelRequest check = server.lastRequest();
        QVERIFY(check.scrambled);
        QCOMPARE(check.parameters, (QJsonObject{{"z", "2001"}, {"b", "demo001"}}));
        QCOMPARE(page->navigationItem()->title(), QString("平台币充值"));
        QCOMPARE(page->nameL()->text(), QString("demo001"));
        QCOMPARE(page->iconView()->imageName(), QString("TJSDK.bundle/tj_noPic.png"));
        QCOMPARE(page->money(), QString("10"));
        // Preset buttons are looked up by a number that is not their amount: 10 stands for "10",
        // 12 for "50", 13 for "100" and 15 for "1000".
        QCOMPARE(page->priceBtn(), page->priceButton(10));
        QCOMPARE(page->priceButton(10)->borderColor(), QColor("#6137E7"));
        QCOMPARE(page->priceButton(11)->borderColor(), QColor(220, 220, 220));
        QCOMPARE(page->nowBtn(), page->alipayBtn());
        QCOMPARE(page->alipayIcon()->imageName(), QString("TJSDK.bundle/tarvo_pay_btnSelectedBg.png"));

        // A refused balance leaves the balance shown.
        server.reply("Ttbpay/getTTB", QJsonObject{{"z", 0}, {"b", "错误"}});
        // paySuccess() is called for its side effect of asking for the balance again. The wait for
        // two requests counts the one made on opening, and the events are drained so that the
        // refusal is handled before the label is found unchanged.
        page->paySuccess();
        QVERIFY(server.waitForRequests(2));
        TestSupport::drainEvents();
        QCOMPARE(page->ptbL()->text(), QString("2680"));
    }

    void presetsFieldAndPayWaysTakeTurns()
    {
        FakeChannelServer server;
        server.reply("Ttbpay/getTTB", balance("0"));
        auto *page = new TJSuPtbVC;
        open(page);
        page->doSelectedPriceBtn(page->priceButton(13));
        QCOMPARE(page->money(), QString("100"));
        QCOMPARE(page->priceButton(13)->borderColor(), QColor("#6137E7"));
        QCOMPARE(page->priceButton(10)->borderColor(), QColor(220, 220, 220));

        // Typing clears the preset; a preset ends the typing and clears the field.
        page->priceF()->becomeFirstResponder();
        // Taking the focus is enough to drop the preset; no text has been entered yet.
        QVERIFY(!page->priceBtn());
        QCOMPARE(page->priceButton(13)->borderColor(), QColor(220, 220, 220));
        page->priceF()->setText("66");
        page->doSelectedPriceBtn(page->priceButton(15));
        QVERIFY(!page->priceF()->isEditing());
        QVERIFY(page->priceF()->text().isEmpty());
        QCOMPARE(page->money(), QString("1000"));

        // Alipay is already the chosen way, so this click checks that choosing it again keeps it
        // chosen and does not toggle it off.
        page->payTypeBtnClick(page->alipayBtn());
        QCOMPARE(page->nowBtn(), page->alipayBtn());
        page->payTypeBtnClick(page->wxBtn());
        QCOMPARE(page->nowBtn(), page->wxBtn());
        QVERIFY(page->wxBtn()->isSelected() && !page->alipayBtn()->isSelected());
        QCOMPARE(page->wxIcon()->imageName(), QString("TJSDK.bundle/tarvo_pay_btnSelectedBg.png"));
        QCOMPARE(page->alipayIcon()->imageName(), QString("TJSDK.bundle/tarvo_pay_btnNormalBg.png"));
    }

    // A typed amount goes out with one decimal, or not at all: coins are ten a yuan, so a
    // second decimal would buy part of a coin.
    void typedAmountsAreCheckedAndSentToTheJiao_data()
    {
        // An empty "sent" column marks a row whose amount must be refused; otherwise it holds the
        // exact text expected in the order.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        // Accepted text is normalised as well as checked: "12" gains a decimal and goes out as
        // "12.0", while "012.5" loses its leading zero.
        const QList<std::pair<const char *, const char *>> good{
            {"12.3", "12.3"}, {"12", "12.0"}, {"0.5", "0.5"}, {"1000", "1000.0"}, {"012.5", "12.5"}};
        for (const auto &[typed, sent] : good)
            QTest::newRow(typed) << QString(typed) << QString(sent);
        // These fail for different reasons: "0.0" is well formed but zero, "12." and ".5" lack
        // digits on one side of the point, and " 12" shows that spaces are not trimmed.
        for (const char *bad : {"", "12.34", "0.05", "1..2", ".", "0", "0.0", "12.", ".5", "1e3", "12,5", "-5", " 12"})
            QTest::newRow(qPrintable(QString("bad '%1'").arg(bad))) << QString(bad) << QString();
    }
    void typedAmountsAreCheckedAndSentToTheJiao()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        FakeChannelServer server;
        server.reply("Ttbpay/getTTB", balance("0"));
        // The order is refused on purpose: the toast with the server's message shows that the
        // round trip is over, and no payment is started.
        server.reply("Alipay/alipay", QJsonObject{{"z", 0}, {"b", "通道维护中"}});
        auto *page = new TJSuPtbVC;
        open(page);
        QVERIFY(server.waitForRequests(1));
        // The focus comes before the text because it clears the preset of 10 chosen on opening,
        // leaving the typed text as the only amount.
        page->priceF()->becomeFirstResponder();
        page->priceF()->setText(typed);
        page->payBtn()->click();
        if (sent.isEmpty()) {
            // The toast is compared without waiting, so the amount has to be refused within the
            // click itself. Draining the events afterwards gives a request sent by mistake the
            // chance to show up in the count.
            QCOMPARE(toasts(page->view()), QStringList{TJSuPtbVC::kInvalidAmount});
            TestSupport::drainEvents();
            QCOMPARE(server.requestsTo("Alipay/alipay").size(), 0);
            return;
        }
        QTRY_COMPARE(toasts(page->view()), QStringList{"通道维护中"});
        const ChannelRequest order = server.requestsTo("Alipay/alipay").first();
        QCOMPARE(order.value("b").toString(), sent);
        QCOMPARE(order.value("z").toString(), QString("zfb"));
        QCOMPARE(page->money(), sent);
    }

    void aWeChatTopUpPushesTheInAppPageAndReloadsTheBalanceWhenItReturns()
    {
        FakeChannelServer server;
        server.reply("Ttbpay/getTTB", balance("0"));
        server.reply("Wxh5ptb/wxpay", QJsonObject{{"z", 1}, {"b", "下单成功"}, {"c", "http://127.0.0.1:1/wxpay?o=9"}});
        QStringList opened;
        // Records any http address handed to the desktop. The list must still be empty at the end,
        // because this payment stays inside the application.
        Application::sharedApplication().setURLHandler("http", [&](const RawURL &url) {
            opened << url.text();
            return true;
        });
        auto *page = new TJSuPtbVC;
        open(page);
        NavigationController *nav = page->navigationController();
        page->doSelectedPriceBtn(page->priceButton(12));
        page->payTypeBtnClick(page->wxBtn());
        page->payBtn()->click();
        QTRY_VERIFY(qobject_cast<TJWebPayVC *>(nav->topViewController()));
        m_stage->settle();
        auto *web = qobject_cast<TJWebPayVC *>(nav->topViewController());
        QCOMPARE(web->url(), QString("http://127.0.0.1:1/wxpay?o=9"));
        QVERIFY(web->isGFWXH5());
        QCOMPARE(web->title(), QString("微信支付"));
        QVERIFY(!ModalActivityIndicator::of(page->view()));
        const ChannelRequest order = server.requestsTo("Wxh5ptb/wxpay").first();
        QCOMPARE(order.value("z").toString(), QString("wx"));
        // A preset goes out as its plain text, "50", without the decimal that a typed amount is
        // given.
        QCOMPARE(order.value("b").toString(), QString("50"));
        QCOMPARE(server.requestsTo("Ttbpay/getTTB").size(), 1);

        // Back from the page: one pop and one reload, even when it hands back twice.
        server.reply("Ttbpay/getTTB", balance("500"));
        // The new balance is scripted first because this call sets off the reload. The web page
        // only runs its callback; the pop is done by the top-up page. The request count therefore
        // goes from 1 to 2, and the second call must not make it 3.
        web->popAction();
        web->popAction();
        m_stage->settle();
        QCOMPARE(nav->topViewController(), page);
        QTRY_COMPARE(page->ptbL()->text(), QString("500"));
        QCOMPARE(server.requestsTo("Ttbpay/getTTB").size(), 2);
        QVERIFY(opened.isEmpty());
        // The handler captures the local list by reference, so it is removed while that list still
        // exists.
        Application::sharedApplication().setURLHandler("http", nullptr);
    }

    // 立即支付, back, 充值 again: the first order, still open in the payment app, is the one
    // that waits (no second order), and its "paid" is confirmed and shown on the page open now.
    void aTopUpLeftOpenInThePaymentAppIsStillTheOneThatWaits()
    {
        FakeChannelServer server;
        server.reply("Ttbpay/getTTB", balance("0"));
        server.reply("Alipay/alipay", QJsonObject{{"z", 1}, {"c", "gateway=http%3A%2F%2F127.0.0.1%2Fpay&order_no=T1&sign=abc"}});
        // The reply below captures this flag by reference and reads it at each request, so the
        // same order can change from unpaid to paid in mid-test.
        bool paid = false;
        server.reply("Pay/getUserSuccess", [&](const ChannelRequest &) -> QJsonValue {
            return QJsonObject{{"z", paid ? "1" : "0"}};
        });
        Application::sharedApplication().setURLHandler("http", [](const RawURL &) { return true; });
        auto *first = new TJSuPtbVC;
        open(first);
        first->payBtn()->click();
        // The order number comes from order_no in the reply's c text. It is kept in the shared
        // TJPayPlug, not in the page, which is how it survives the dismissal below.
        QTRY_COMPARE(TJPayPlug::sharedInstance()->pendingOrderNumber(), QString("T1"));
        QVERIFY(!first->waitingL()->isHidden());
        first->navigationController()->dismissViewControllerAnimated(false);
        m_stage->settle();

        auto *again = new TJSuPtbVC;
        open(again);
        QVERIFY(!again->payBtn()->isEnabled());
        QVERIFY(!again->waitingL()->isHidden());
        // Calling doPay() directly goes round the disabled button, so the order count staying at 1
        // shows that doPay() itself refuses a second order.
        again->doPay();
        TestSupport::drainEvents();
        QCOMPARE(server.requestsTo("Alipay/alipay").size(), 1);

        // The flag and the new balance are both set before the payment app's result is delivered,
        // since that result starts the confirmation and the reload.
        paid = true;
        server.reply("Ttbpay/getTTB", balance("100"));
        TJPayPlug::sharedInstance()->setAlipayResultDic({{"resultStatus", "9000"}, {"orderNumber", "T1"}});
        QTRY_VERIFY(toasts(TamWindowManager::topWindow()).contains(TJSuPtbVC::kPaid));
        QTRY_COMPARE(again->ptbL()->text(), QString("100"));
        QVERIFY(again->payBtn()->isEnabled());
        QVERIFY(again->waitingL()->isHidden());
        Application::sharedApplication().setURLHandler("http", nullptr);
    }

    // In a window lower than the page (a small landscape window's canvas) the page scrolls
    // and its bar says so; the last way can be scrolled into sight, and the pay button stands
    // whole at the page's foot, under what scrolls, as the cashier's.
    void aPageLowerThanItsPartsScrollsWithItsBar()
    {
        FakeChannelServer server;
        server.reply("Ttbpay/getTTB", balance("2680"));
        // The size is set before the page is opened, so its first layout already happens in the
        // low window.
        Screen::main().setSize(QSize(450, 400));
        auto *page = new TJSuPtbVC;
        open(page);
        ScrollView *scroll = nullptr;
        for (QWidget *up = page->wxBtn()->parentWidget(); up && !scroll; up = up->parentWidget())
            scroll = qobject_cast<ScrollView *>(up);
        QVERIFY(scroll);
        QVERIFY(!scroll->isAncestorOf(page->payBtn()));
        QVERIFY(scroll->isScrollEnabled() && scroll->showsScrollIndicator());
        // The lower edge of the WeChat button in the scrolled content's own coordinates. The two
        // checks below place it between the visible height and the content height: out of sight at
        // first, yet within reach.
        const int lastWay = page->wxBtn()->mapTo(scroll->contentView(), QPoint(0, page->wxBtn()->height())).y();
        QVERIFY(scroll->height() < lastWay);
        QVERIFY(scroll->contentSize().height() > lastWay);
        const QRect pay(page->payBtn()->mapTo(page->view(), QPoint(0, 0)), page->payBtn()->size());
        QVERIFY(page->view()->rect().contains(pay));
        QVERIFY(pay.top() >= scroll->geometry().bottom());
    }

    // The page is laid out in points: in a window larger than the default its text, rows and
    // buttons grow with the window's short side, and the pay button stays inside the window.
    void thePageGrowsWithALargerWindow()
    {
        FakeChannelServer server;
        server.reply("Ttbpay/getTTB", balance("2680"));
        const QSize before = Screen::main().bounds().size();
        // QVERIFY and QCOMPARE return from the function when they fail, so a guard restores the
        // size on those paths too.
        const auto restore = qScopeGuard([before] { Screen::main().setSize(before); });
        auto *page = new TJSuPtbVC;
        open(page);
        struct Case {
            QSize window;
            int row, namePixels, pricePixels, pay;
        };
        // The expected values follow the short side over 750, with no shrinking at 576. For 1080
        // the factor is 1.44: a row of 56 becomes 80.64, so 81, and text of 16 and 15 becomes 23
        // and 22. Ending on 750 checks that the page also comes back down.
        for (const Case &c : {Case{QSize(1024, 576), 56, 16, 15, 44}, Case{QSize(1920, 1080), 81, 23, 22, 63},
                              Case{QSize(1334, 750), 56, 16, 15, 44}}) {
            Screen::main().setSize(c.window);
            TestSupport::drainEvents();
            const QString at = QStringLiteral("%1x%2").arg(c.window.width()).arg(c.window.height());
            // Laid-out heights may be a pixel off through rounding; font sizes are compared
            // exactly.
            QVERIFY2(qAbs(page->alipayBtn()->height() - c.row) <= 1, qPrintable(at));
            QCOMPARE(page->nameL()->font().pixelSize(), c.namePixels);
            QCOMPARE(page->priceButton(10)->font().pixelSize(), c.pricePixels);
            QWidget *canvas = page->view();
            const QRect pay(page->payBtn()->mapTo(canvas, QPoint(0, 0)), page->payBtn()->size());
            QVERIFY2(qAbs(pay.height() - c.pay) <= 1, qPrintable(at));
            // The pay button's title grows with it, as the cashier's.
            QCOMPARE(page->payBtn()->font().pixelSize(), qRound(17 * c.pay / 44.0));
            QVERIFY2(canvas->rect().contains(pay), qPrintable(at));
        }
    }

    void checkerTable()
    {
        QVERIFY(NSStringURLEncode::isAmount("0.5"));
        // Full-width digits count as digits to Unicode-aware checks such as QChar::isDigit(), so
        // isAmount() has to accept ASCII digits only.
        QVERIFY(!NSStringURLEncode::isAmount("１２"));
        QVERIFY(!NSStringURLEncode::isAmount(QString()));
    }

private:
    // Presents the page inside a navigation controller, which the tests reach through
    // page->navigationController(), and settles the stage so that the page is in place on return.
    // The tests never delete the page themselves.
    void open(TJSuPtbVC *page)
    {
        TJNavigationController::presentAlone(page, m_stage->root(), false);
        m_stage->settle();
    }

    std::unique_ptr<ChannelScreens::Stage> m_stage;
};

H5HOST_TEST(PtbTopUpTest)

#include "tst_ptbtopup.moc"
