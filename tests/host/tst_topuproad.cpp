#include "PayRoadStage.h"

#include "Application.h"
#include "Button.h"
#include "CashierBook.h"
#include "ChannelScreens.h"
#include "Label.h"
#include "TJNavigationController.h"
#include "TJSuPtbVC.h"
#include "TestRegistry.h"
#include "Window.h"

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
        QVERIFY(TestSupport::waitFor([&] { return ChannelScreens::toasts(page->view()).contains(toast); }));
        QVERIFY(TestSupport::waitFor([&] { return page->ptbL()->text() == balance; }));
        QCOMPARE(stage->received("Ttbpay/getTTB").size(), button == "pay" ? 2 : 1);
        QCOMPARE(stage->sandbox().sandbox().cashier().wallet("demo001").platformCoins, balance.toLongLong());
        if (button == "pay") {
            const QList<WalletEntry> bought =
                stage->sandbox().sandbox().cashier().entries("demo001", WalletEntry::PlatformCoins, true);
            QCOMPARE(bought.first().money, QString("300"));
        }
    }
};

H5HOST_TEST(TopUpRoadTest)
#include "tst_topuproad.moc"
