#include "ActivityIndicator.h"
#include "Animator.h"
#include "Application.h"
#include "Button.h"
#include "FakeChannelServer.h"
#include "FakeService.h"
#include "ImageView.h"
#include "Label.h"
#include "LogCapture.h"
#include "NavigationItem.h"
#include "NotificationCenter.h"
#include "PaymentScreenStage.h"
#include "Screen.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJBaseNav.h"
#include "TJCouponsCell.h"
#include "TJCouponsVC.h"
#include "TJPalette.h"
#include "TJPayNoticeView.h"
#include "TJWebPayVC.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "ViewFromXib.h"
#include "WebView.h"
#include "Window.h"

#include <QFontInfo>
#include <QJsonArray>
#include <tuple>
#include <QScopeGuard>
#include <algorithm>
#include <QTest>
#include <QWebEnginePage>
#include <csignal>

namespace {
QJsonObject couponEntry(const QString &name, const QJsonValue &av, const QJsonValue &gid, const QJsonValue &money)
{
    return QJsonObject{{"gamename", "demo"}, {"cid", 42},          {"coupon_name", name}, {"pay_money", 10},
                       {"coupon_money", money}, {"av_time", "2026-12-31"}, {"av", av},            {"gid", gid}};
}
} // namespace

// The web payment page, the payment notice and the coupon picker on their own.
class PayPagesTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_time = std::make_unique<TestSupport::ManualClockScope>();
        m_root = PaymentScreenStage::makeRoot();
        PaymentScreenStage::signIn("demo001");
    }

    void cleanup()
    {
        PaymentScreenStage::tearDown(m_root);
        m_time.reset();
    }

    // Only the official WeChat page goes out with the Referer, GET and a 60 s time-out;
    // escapes the server made stay as they are.
    void officialPageCarriesRefererAndItsTimeOut_data()
    {
        QTest::addColumn<bool>("official");
        QTest::addColumn<QString>("referer");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("official WeChat page") << true << "http://pay.example.test/" << QByteArray("http://pay.example.test/");
        // The web engine drops a Referer that is no address; the host goes out as one.
        QTest::newRow("official page, host and ://") << true << "pay.example.test://" << QByteArray("http://pay.example.test/");
        QTest::newRow("web payment page") << false << "http://pay.example.test/" << QByteArray();
    }
    void officialPageCarriesRefererAndItsTimeOut()
    {
        QFETCH(bool, official);
        FakeService pages;
        pages.route("/pay", 200, "<html><title>pay</title><body>pay</body></html>", "text/html");
        QFETCH(QString, referer);
        QFETCH(QByteArray, sent);
        Settings::setOverride("channel", "referer", referer);
        auto *page = new TJWebPayVC;
        page->setUrl(pages.url("/pay") + "?redirect_url=http%3A%2F%2Fgame.test%2Fback&note=a b");
        page->setIsGFWXH5(official);
        auto *nav = new TJBaseNav(page);
        m_root->presentViewController(nav, false);
        settle();

        QVERIFY(pages.waitForRequests(1, 20000));
        const FakeRequest request = pages.lastRequest();
        QCOMPARE(request.header("Referer"), sent);
        QCOMPARE(request.queryValue("redirect_url"), QString("http://game.test/back"));
        QCOMPARE(request.queryValue("note"), QString("a b"));
        QCOMPARE(page->request().method, QByteArray("GET"));
        QCOMPARE(page->request().timeoutMs, official ? 60000 : UrlRequest().timeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(!page->avi()->isAnimating(), 20000);
    }

    // The page hands back on every activation and on its back button, and never pops itself.
    void returnRunsTheCallbackOnActivationAndBack()
    {
        auto *page = new TJWebPayVC;
        page->setUrl("about:blank");
        int returns = 0;
        auto *nav = new TJBaseNav(new TJBaseVC);
        m_root->presentViewController(nav, false);
        settle();
        nav->pushViewController(page, false);
        settle();
        NotificationCenter::defaultCenter().post(Application::DidBecomeActiveNotification);
        QCOMPARE(returns, 0); // no callback set: nothing happens
        page->setWebViewCallBack([&](TJWebPayVC *p) {
            QCOMPARE(p, page);
            ++returns;
        });
        NotificationCenter::defaultCenter().post(Application::DidBecomeActiveNotification);
        NotificationCenter::defaultCenter().post(Application::DidBecomeActiveNotification);
        QCOMPARE(returns, 2);
        auto *back = page->navigationItem()->leftView()->findChild<Button *>();
        QVERIFY(back);
        back->click();
        settle();
        QCOMPARE(returns, 3);
        QCOMPARE(nav->topViewController(), page);
    }

    // A payment page opens only web pages, and hands over to the desktop only the payment apps'
    // schemes the application declares; the rest are dropped with a log line.
    void paymentPageOpensWebPagesAndHandsOverOnlyDeclaredApps()
    {
        const QStringList schemes{"alipays", "weixin", "mailto", "tel", "file"};
        QStringList opened;
        for (const QString &scheme : schemes)
            Application::sharedApplication().setURLHandler(scheme, [&](const RawURL &url) {
                opened << url.text();
                return true;
            });
        auto cleanUp = qScopeGuard([&] {
            for (const QString &scheme : schemes)
                Application::sharedApplication().setURLHandler(scheme, nullptr);
        });
        LogCapture log;
        auto logged = [&](const QString &text) {
            return std::any_of(log.lines().cbegin(), log.lines().cend(),
                               [&](const LogCapture::Line &line) { return line.message.contains(text); });
        };

        // A payment reply naming a local file shows nothing of it: the load fails as the page's loads do.
        auto *local = new TJWebPayVC;
        local->setUrl("file:///etc/hostname");
        auto *nav = new TJBaseNav(local);
        m_root->presentViewController(nav, false);
        settle();
        QVERIFY(TestSupport::waitFor([&] { return logged("加载失败"); }));
        QVERIFY(logged("address refused: not a web page (scheme file"));
        QVERIFY(local->webView()->URL().isEmpty());

        FakeService pages;
        pages.route("/pay", 200, "<html><title>pay</title><body>pay</body></html>", "text/html");
        auto *page = new TJWebPayVC;
        page->setUrl(pages.url("/pay"));
        nav->pushViewController(page, false);
        settle();
        QTRY_VERIFY_WITH_TIMEOUT(!page->avi()->isAnimating(), 20000);
        const QList<std::pair<QString, QString>> steps{{"mailto:pay@example.test", "scheme mailto"},
                                                        {"alipays://platformapi/startapp?saId=10000007", ""},
                                                        {"tel:10086", "scheme tel"},
                                                        {"weixin://wap/pay?prepayid=wx1", ""}};
        int handed = 0;
        for (const auto &[url, refusal] : steps) {
            page->webView()->evaluateJavaScript("location.href = '" + url + "'");
            if (refusal.isEmpty())
                QVERIFY2(TestSupport::waitFor([&] { return opened.size() == handed + 1; }, 10000), qPrintable(url));
            else
                QVERIFY2(TestSupport::waitFor([&] { return logged(refusal); }, 10000), qPrintable(url));
            handed = int(opened.size());
        }
        QCOMPARE(opened, (QStringList{"alipays://platformapi/startapp?saId=10000007", "weixin://wap/pay?prepayid=wx1"}));
        QCOMPARE(page->webView()->URL(), QUrl(pages.url("/pay")));
    }

    // A page that cannot be shown (its address refused, its renderer ended) stops the spinner
    // and says it failed instead of leaving an empty page; back still hands control back.
    void aPageThatCannotBeShownSaysSo_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused address") << true;
        QTest::newRow("renderer ended") << false;
    }
    void aPageThatCannotBeShownSaysSo()
    {
        QFETCH(bool, refused);
        FakeService pages;
        pages.route("/pay", 200, "<html><title>pay</title><body>pay</body></html>", "text/html");
        auto *page = new TJWebPayVC;
        page->setUrl(refused ? QString("file:///etc/hostname") : pages.url("/pay"));
        int returns = 0;
        page->setWebViewCallBack([&](TJWebPayVC *) { ++returns; });
        auto *nav = new TJBaseNav(page);
        m_root->presentViewController(nav, false);
        settle();
        if (!refused) {
            QTRY_VERIFY_WITH_TIMEOUT(!page->webView()->isLoading() && page->webView()->title() == "pay", 20000);
            const qint64 renderer = page->webView()->page()->renderProcessPid();
            QVERIFY(renderer > 0);
            QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(page->failureLabel() && page->failureLabel()->isVisible(), 20000);
        QCOMPARE(page->failureLabel()->text(), QString("加载失败"));
        QVERIFY(!page->avi()->isAnimating());
        QVERIFY(!page->webView()->isVisible());
        QTRY_COMPARE(page->failureView()->size(), page->view()->size());
        QVERIFY(page->failureView()->isAncestorOf(page->failureLabel()));
        // The picture-to-button block stands in the middle of the page, as much room above as below.
        auto blockMargins = [page] {
            QWidget *panel = page->failureView();
            const ImageView *picture = panel->findChild<ImageView *>();
            const Button *button = panel->findChild<Button *>();
            return std::pair{picture->geometry().top(), panel->height() - 1 - button->geometry().bottom()};
        };
        QTRY_VERIFY2(std::abs(blockMargins().first - blockMargins().second) <= 2,
                     qPrintable(QString("above %1, below %2").arg(blockMargins().first).arg(blockMargins().second)));
        page->popAction();
        QCOMPARE(returns, 1);
        // The failed page's own 返回 takes the same return.
        Button *back = nullptr;
        for (Button *button : page->failureView()->findChildren<Button *>())
            back = button->currentTitle() == "返回" ? button : back;
        QVERIFY(back && back->isVisible());
        back->click();
        QCOMPARE(returns, 2);
    }

    void noticeButtons()
    {
        QWidget holder;
        auto *notice = ViewFromXib<TJPayNoticeView>(&holder);
        notice->setPayStatus("支付失败");
        notice->setPayError(true);
        // No callback: the buttons do nothing, and the notice stays.
        notice->cancelBtn()->click();
        QCOMPARE(notice->parentWidget(), &holder);

        QList<std::pair<bool, QString>> heard;
        QWidget *parentWhenCalled = &holder;
        notice->setGoToApplyBlock([&](bool error, const QString &status) {
            parentWhenCalled = notice->parentWidget();
            heard.append({error, status});
        });
        notice->setGoToGameBlock([&](bool error, const QString &status) {
            parentWhenCalled = notice->parentWidget();
            heard.append({error, status});
        });
        // The second button leaves the removal to its callback, the first removes first.
        notice->goBtn()->click();
        QCOMPARE(parentWhenCalled, &holder);
        notice->cancelBtn()->click();
        QCOMPARE(parentWhenCalled, nullptr);
        QCOMPARE(heard, (QList<std::pair<bool, QString>>{{true, "支付失败"}, {true, "支付失败"}}));
        delete notice;
    }

    // The card's title band rounds its top with the card, and the answers are set no larger
    // than the status they answer.
    void noticeLook()
    {
        QWidget holder;
        auto *notice = ViewFromXib<TJPayNoticeView>(&holder);
        notice->setPayStatus("支付中...");
        const QImage shown = notice->grab().toImage();
        const QRgb band = TJPalette::notice::band.rgb();
        QCOMPARE(shown.pixelColor(shown.width() / 2, 1).rgb(), band);
        QVERIFY(shown.pixelColor(0, 0).rgb() != band);
        QVERIFY(shown.pixelColor(shown.width() - 1, 0).rgb() != band);
        for (Button *button : {notice->cancelBtn(), notice->goBtn()})
            QVERIFY(QFontInfo(button->font()).pixelSize() < QFontInfo(notice->statusL()->font()).pixelSize());
    }

    void couponPickerListsChoosesAndCancels()
    {
        FakeChannelServer server;
        server.reply("pay/getcoupons",
                     QJsonObject{{"code", 1},
                                 {"data", QJsonArray{couponEntry("满10减5", "1", 0, 5), couponEntry("专属券", 0, 3001, "2.5")}}});
        QList<TJCouponsModel> chosen;
        auto *picker = new TJCouponsVC;
        picker->setMoney("12.5");
        picker->setCouponsBlock([&](const TJCouponsModel &model) { chosen << model; });
        m_root->presentViewController(picker, false);
        settle();
        QTRY_COMPARE(picker->dataSource().size(), 2);
        QCOMPARE(server.lastRequest().parameters,
                 (QJsonObject{{"z", "demo001"}, {"b", ShareVale::sharedInstance()->appID()},
                              {"e", ShareVale::sharedInstance()->gameID()}, {"f", ShareVale::sharedInstance()->chanelid()},
                              {"mm", "12.5"}}));
        picker->tableView()->layoutIfNeeded();
        auto *usable = qobject_cast<TJCouponsCell *>(picker->tableView()->cellForRowAt({0, 0}));
        auto *other = qobject_cast<TJCouponsCell *>(picker->tableView()->cellForRowAt({0, 1}));
        QVERIFY(usable && other);
        QCOMPARE(usable->height(), 100);
        QVERIFY(usable->btn()->isEnabled());
        QCOMPARE(usable->btn()->currentBackgroundColor(), TJPalette::blue);
        QVERIFY(!other->btn()->isEnabled());
        QCOMPARE(other->btn()->currentBackgroundColor(), TJPalette::inactiveFill);
        QCOMPARE(usable->couponsL()->text(), QString("5元"));
        // Its unit is set small after the amount, as the sign is before it on my coupons.
        const std::optional<QFont> unit = usable->couponsL()->attributedText().attributesAt(1).font;
        QVERIFY(unit && unit->pixelSize() < usable->couponsL()->font().pixelSize());
        QCOMPARE(usable->moneyL()->text(), QString("满10元可用"));
        QCOMPARE(usable->timeL()->text(), QString("有效期:2026-12-31"));
        QCOMPARE(usable->showL()->text(), QString("通用券"));
        QCOMPARE(other->showL()->text(), QString("专用券"));
        QCOMPARE(other->couponsL()->text(), QString("2.5元"));
        QCOMPARE(usable->model().cid, QString("42"));
        // Two tickets that fit fill the list: it ends under the last, with no empty band above the link.
        QCOMPARE(picker->tableView()->height(), 2 * usable->height());

        // A disabled ticket cannot be chosen; a usable one is handed back once, then the picker goes.
        TestSupport::tapAt(other->btn()->mapTo(Screen::main().widget(), other->btn()->rect().center()));
        QVERIFY(chosen.isEmpty());
        TestSupport::tapAt(usable->btn()->mapTo(Screen::main().widget(), usable->btn()->rect().center()));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().coupon_money, QString("5"));
        settle();
        QVERIFY(!m_root->presentedViewController());

        // Cancel closes without a choice.
        picker = new TJCouponsVC;
        picker->setCouponsBlock([&](const TJCouponsModel &model) { chosen << model; });
        m_root->presentViewController(picker, false);
        settle();
        // In a larger window the card and its rows grow as the cashier beneath does.
        const QSize before = Screen::main().bounds().size();
        for (const auto &[window, card, row] : {std::tuple{QSize(1920, 1080), 605, 144}, std::tuple{before, 420, 100}}) {
            Screen::main().setSize(window);
            settle();
            picker->tableView()->layoutIfNeeded();
            QVERIFY2(qAbs(picker->couponsView()->width() - card) <= 1, qPrintable(QString::number(picker->couponsView()->width())));
            QCOMPARE(qRound(picker->tableView()->rowHeight()), row);
        }
        picker->cancelBtn()->click();
        settle();
        QVERIFY(!m_root->presentedViewController());
        QCOMPARE(chosen.size(), 1);
    }

private:
    void settle() { PaymentScreenStage::settle(*m_time); }

    std::unique_ptr<TestSupport::ManualClockScope> m_time;
    QPointer<ViewController> m_root;
};

H5HOST_TEST(PayPagesTest)
#include "tst_paypages.moc"
