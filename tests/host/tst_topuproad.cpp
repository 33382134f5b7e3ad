#include "PayRoadStage.h"

#include "Application.h"
#include "Button.h"
#include "CashierBook.h"
#include "ChannelScreens.h"
#include "Label.h"
#include "TJNavigationController.h"
#include "ModalActivityIndicator.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "Screen.h"
#include "TJSuPtbVC.h"
#include "TJPayOrderBook.h"
#include "TamWindowManager.h"
#include "TJSuTabBarVC.h"
#include "TJSuUserVC.h"
#include "TamHelperBtn.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QUrlQuery>

#include <QTest>

// The platform-coin top-up by the payment app, for the signed-in demo001 against the sandbox:
// the purchase, the payment app (the sandbox's provider page, opened outside) and the return
// through the application's own scheme to the shell, the core, the channel and the bridge.
class TopUpRoadTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PayRoadStage> stage;

    TJSuPtbVC *openTopUp()
    {
        auto *page = new TJSuPtbVC;
        ViewController *root = Window::keyWindow()->rootViewController()->topmostViewController();
        TJNavigationController::presentAlone(page, root, false);
        stage->settle();
        return page;
    }

    // A tap on the view, through the screen's real routing.
    static void tap(QWidget *view)
    {
        const QWidget *screen = Screen::main().widget();
        TestSupport::tapAt(view->mapTo(screen, view->rect().center()));
    }

    // The top-up the player reaches: the floating button, the mine page, "充值".
    TJSuPtbVC *openTopUpFromTheFloatingButton(TJSuUserVC **minePage)
    {
        TamHelperBtn *button = TamHelperBtn::shared();
        if (button->isHidden())
            return nullptr;
        tap(button);
        stage->settle();
        TJSuTabBarVC *centre = Window::applicationWindow()->findChild<TJSuTabBarVC *>();
        TJSuUserVC *mine = centre ? centre->userVC() : nullptr;
        if (!mine || !TestSupport::waitFor([&] { return mine->ptbL()->text() == "1000"; }))
            return nullptr;
        tap(mine->topUpBtn());
        stage->settle();
        *minePage = mine;
        return qobject_cast<TJSuPtbVC *>(mine->navigationController()->topViewController());
    }

    // The order number of the payment app's page the application opened.
    QString openedOrder() const
    {
        const QUrlQuery page(QUrl(stage->opened().first()).query());
        const QUrlQuery order(page.queryItemValue("order_string", QUrl::FullyDecoded));
        return order.queryItemValue("order_no", QUrl::FullyDecoded);
    }

private slots:
    void init()
    {
        stage = PayRoadStage::signedIn();
        QVERIFY(stage);
    }

    void cleanup() { stage.reset(); }

    // Paid, the balance is asked for again and shows the coins bought; cancelled or failed,
    // the toast says so and nothing is reloaded.
    void aTopUpByThePaymentAppComesBackThroughTheScheme_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QString>("balance");
        QTest::newRow("paid") << "pay" << "充值成功" << "1300";
        QTest::newRow("cancelled") << "cancel" << "取消充值" << "1000";
        QTest::newRow("failed") << "fail" << "充值失败" << "1000";
    }
    void aTopUpByThePaymentAppComesBackThroughTheScheme()
    {
        QFETCH(QString, button);
        QFETCH(QString, toast);
        QFETCH(QString, balance);
        TJSuPtbVC *page = openTopUp();
        QVERIFY(TestSupport::waitFor([&] { return page->ptbL()->text() == "1000"; }));
        QCOMPARE(stage->received("Ttbpay/getTTB").size(), 1);

        page->doSelectedPriceBtn(page->priceButton(11));
        QCOMPARE(page->nowBtn(), page->alipayBtn());
        page->payBtn()->click();
        QVERIFY(TestSupport::waitFor([&] { return stage->opened().size() == 1; }));
        const QJsonObject wire = stage->received("Alipay/alipay").first();
        QCOMPARE(wire.value("z").toString(), QString("zfb"));
        QCOMPARE(wire.value("b").toString(), QString("30"));
        QCOMPARE(wire.value("c").toString(), QString("demo001"));
        QCOMPARE(wire.value("os").toString(), QString("ios"));

        // The payment app settles the order and returns through the application's scheme.
        const QString back =
            SandboxClient::link(stage->sandbox().press(stage->opened().first(), button).body, "return");
        QVERIFY(back.startsWith("TarvoCmsAliPayScheme3001://safepay/"));
        // No settling here: that would run the toast's fade to its end.
        Application::sharedApplication().openURL(RawURL(back));
        // A credited top-up is told over the window, whichever page shows; the app's refusal over the page.
        QWidget *toastOver = button == "pay" ? static_cast<QWidget *>(TamWindowManager::topWindow()) : page->view();
        QVERIFY(TestSupport::waitFor([&] { return ChannelScreens::toasts(toastOver).contains(toast); }));
        QVERIFY(TestSupport::waitFor([&] { return page->ptbL()->text() == balance; }));
        QCOMPARE(stage->received("Ttbpay/getTTB").size(), button == "pay" ? 2 : 1);
        QCOMPARE(stage->sandbox().sandbox().cashier().wallet("demo001").platformCoins, balance.toLongLong());
        if (button == "pay") {
            const QList<WalletEntry> bought =
                stage->sandbox().sandbox().cashier().entries("demo001", WalletEntry::PlatformCoins, true);
            QCOMPARE(bought.first().money, QString("300"));
        }
    }

    // The floating button opens the user centre; "充值" at the mine page's platform coins opens
    // the top-up with the balance it shows; paid, the new balance shows on the mine page too.
    void theFloatingButtonLeadsToTheTopUp()
    {
        TJSuUserVC *mine = nullptr;
        TJSuPtbVC *page = openTopUpFromTheFloatingButton(&mine);
        QVERIFY(page);
        QCOMPARE(page->ptbL()->text(), QString("1000"));
        QCOMPARE(page->navigationItem()->title(), QString("平台币充值"));
        page->doSelectedPriceBtn(page->priceButton(11));
        tap(page->payBtn());
        QVERIFY(TestSupport::waitFor([&] { return stage->opened().size() == 1; }));
        const QString back = SandboxClient::link(stage->sandbox().press(stage->opened().first(), "pay").body, "return");
        Application::sharedApplication().openURL(RawURL(back));
        QVERIFY(TestSupport::waitFor([&] { return ChannelScreens::toasts(TamWindowManager::topWindow()).contains("充值成功"); }));
        QVERIFY(TestSupport::waitFor([&] { return page->ptbL()->text() == "1300"; }));
        QCOMPARE(mine->ptbL()->text(), QString("1300"));
    }

    // "立即支付" while the first payment was open in the payment app made a second order, and
    // the first one's "9000" was then ignored: the page kept the old balance.
    void aPaymentOpenInThePaymentAppKeepsPayOff()
    {
        TJSuPtbVC *page = openTopUp();
        QVERIFY(TestSupport::waitFor([&] { return page->ptbL()->text() == "1000"; }));
        page->doSelectedPriceBtn(page->priceButton(11));
        page->payBtn()->click();
        QVERIFY(TestSupport::waitFor([&] { return stage->opened().size() == 1; }));
        const auto waitingShown = [page] {
            for (Label *label : page->view()->findChildren<Label *>()) {
                if (label->text() == "有一笔支付等待完成" && label->isVisibleTo(page->view()))
                    return true;
            }
            return false;
        };
        QVERIFY(!page->payBtn()->isEnabled());
        QVERIFY(waitingShown());
        page->doPay();
        page->payBtn()->click();
        stage->settle();
        QCOMPARE(stage->received("Alipay/alipay").size(), 1);

        const QString back = SandboxClient::link(stage->sandbox().press(stage->opened().first(), "pay").body, "return");
        Application::sharedApplication().openURL(RawURL(back));
        QVERIFY(TestSupport::waitFor([&] { return ChannelScreens::toasts(TamWindowManager::topWindow()).contains("充值成功"); }));
        QVERIFY(TestSupport::waitFor([&] { return page->ptbL()->text() == "1300"; }));
        QVERIFY(page->payBtn()->isEnabled());
        QVERIFY(!waitingShown());
    }

    // The payment app says paid while the server has no payment yet: nothing says "充值成功"
    // until the server's payment status does; then the balance shows the coins.
    void aPaidWordIsConfirmedByTheServerFirst()
    {
        TJSuPtbVC *page = openTopUp();
        QVERIFY(TestSupport::waitFor([&] { return page->ptbL()->text() == "1000"; }));
        page->payBtn()->click();
        QVERIFY(TestSupport::waitFor([&] { return stage->opened().size() == 1; }));
        const QString order = openedOrder();
        QVERIFY(!order.isEmpty());
        Application::sharedApplication().openURL(
            RawURL("TarvoCmsAliPayScheme3001://safepay/?resultStatus=9000&memo=&orderNumber=" + order));
        QVERIFY(TestSupport::waitFor([&] { return stage->received("Pay/getUserSuccess").size() == 1; }));
        for (int i = 0; i < 2; ++i) {
            TestSupport::waitForRequestsToEnd();
            stage->settle();
        }
        QVERIFY(TestSupport::waitFor([&] { return stage->received("Pay/getUserSuccess").size() >= 2; }));
        TestSupport::drainEvents();
        QVERIFY(!ChannelScreens::toasts(TamWindowManager::topWindow()).contains("充值成功"));
        QCOMPARE(page->ptbL()->text(), QString("1000"));
        QCOMPARE(stage->received("Pay/getUserSuccess").first().value("x").toString(), order);

        // The payment goes through: the next status says paid.
        // (The clock only moves to the next ask: settling would run the toast's fade to its end.)
        QCOMPARE(stage->sandbox().press(stage->opened().first(), "pay").status, 200);
        stage->sandbox().time.advance(TJPayOrderBook::FirstPauseMs * 2);
        QVERIFY(TestSupport::waitFor([&] { return ChannelScreens::toasts(TamWindowManager::topWindow()).contains("充值成功"); }));
        QVERIFY(TestSupport::waitFor([&] { return page->ptbL()->text() == "1100"; }));
        QVERIFY(!ModalActivityIndicator::of(page->view()));
        const qsizetype polls = stage->received("Pay/getUserSuccess").size();
        stage->settle();
        stage->settle();
        TestSupport::drainEvents();
        QCOMPARE(stage->received("Pay/getUserSuccess").size(), polls);
    }
};

H5HOST_TEST(TopUpRoadTest)
#include "tst_topuproad.moc"
