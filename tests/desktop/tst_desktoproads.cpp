#include "DesktopStage.h"

#include "Application.h"
#include "Button.h"
#include "CashierBook.h"
#include "ChannelServer.h"
#include "JHLCoreEntity.h"
#include "LogCapture.h"
#include "NVJHInitNoticeView.h"
#include "Label.h"
#include "NVFloatTipView.h"
#include "NVJHFixButton.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsStyle.h"
#include "NVTimeLimitChildCell.h"
#include "NVScale.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "NotificationCenter.h"
#include "Sandbox.h"
#include "TJPayNoticeView.h"
#include "TJWebPayVC.h"
#include "ScrollView.h"
#include "TJNoticeVC.h"
#include "TJNewPayVC.h"
#include "TJSuTabBarVC.h"
#include "TJSuUserVC.h"
#include "TamHelperBtn.h"
#include "Window.h"
#include "Screen.h"
#include "TJLoginVC.h"
#include "TJPwdLoginView.h"
#include "TJSubView.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "TextField.h"
#include "ViewTree.h"
#include "WebView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace {

// The demo page's background, a gradient from #1d2b53 to #3b1f4a.
bool isGameBackground(const QColor &c)
{
    return c.blue() >= 45 && c.blue() <= 100 && c.blue() > c.red() + 10 && c.blue() > c.green() + 10;
}

} // namespace

// The game as a player meets it on a desktop, one road: the start-up notice drawn over the page
// and holding its clicks; the sign-in window drawn over the dimmed page, filled in with the
// keyboard and pressed with the mouse; the cashier, the gift window (with the window resized
// under it) and the user centre each drawn and gone, keys pressed under them reaching nothing of
// the page; after each the page drawn again, clickable and with the keyboard.
class DesktopRoadTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopStage> stage;

    // Resizes the window larger, smaller and back while an overlay is open: at each size the
    // whole window is drawn as held, and its far corner is under the cover: dimmed, and taps
    // there and on the page's login button reach nothing of the page.
    // settled, when given, says the overlay has taken the window's new size.
    void resizeUnderCover(const QString &overlay, QWidget *panel, const std::function<bool()> &settled = {})
    {
        QWidget *top = stage->top();
        const QSize before = top->size();
        for (const QSize size : {QSize(1560, 880), QSize(1100, 620), before}) {
            stage->x().resizeWindow(top->winId(), size);
            QVERIFY(TestSupport::waitFor([&] { return top->size() == size; }, 10000));
            const QString step = QStringLiteral("%1-%2x%3").arg(overlay).arg(size.width()).arg(size.height());
            if (settled)
                QVERIFY2(TestSupport::waitFor(settled, 10000), qPrintable(step));
            // The page draws itself again at the new size, covered there (dimmed, or under the panel).
            const QPoint corner = stage->onScreen(top, QPoint(size.width() - 6, size.height() - 6));
            QVERIFY2(stage->waitUntil([&] {
                return stage->pagePixel(corner) != QColor(Qt::black) && !stage->pageClearAt(corner);
            }, 30000), qPrintable(step));
            QVERIFY2(stage->showsWhatItHolds(step), qPrintable(step));
            // A tap on the corner, where it is not on the panel, and on the page's login button
            // (under the panel or the cover) reach nothing of the page.
            const int actions = pageActions();
            if (QApplication::widgetAt(corner) && !panel->isAncestorOf(QApplication::widgetAt(corner))
                && QApplication::widgetAt(corner) != panel)
                stage->x().click(corner);
            stage->x().click(stage->elementOnScreen("login").center());
            QCOMPARE(pageActions(), actions);
        }
    }

    void resizeTo(QSize size)
    {
        QWidget *top = stage->top();
        stage->x().resizeWindow(top->winId(), size);
        QVERIFY(TestSupport::waitFor([&] { return top->size() == size; }, 10000));
    }

    TJNewPayVC *openCashier()
    {
        // The core takes one order a second and refuses one asked sooner; a fast run could
        // come back within that second of the last.
        if (!TestSupport::waitFor([] { return JHLCoreEntity::sharedInstance()->takesOrders(); }, 5000))
            return nullptr;
        stage->clickElement("pay");
        TJNewPayVC *cashier = nullptr;
        // Open, its pay ways in and one of them picked.
        if (!TestSupport::waitFor([&] {
                cashier = TJNewPayVC::current();
                return cashier && cashier->view()->isVisible() && cashier->payStyle() != TJNewPayVC::NoStyle;
            }, 15000))
            return nullptr;
        stage->settle();
        return cashier;
    }

    void closeCashier(TJNewPayVC *cashier)
    {
        const int notes = stage->pageLog().count("payNotify");
        auto *back = cashier->navigationItem()->leftView()->findChild<Button *>();
        QVERIFY(back);
        stage->clickWidget(back);
        QVERIFY(TestSupport::waitFor([&] { return stage->pageLog().count("payNotify") > notes; }, 15000));
        QVERIFY(TestSupport::waitFor([] { return !TJNewPayVC::current(); }, 10000));
    }

    // The cashier with its navigation is as large as the window, its screen below the bar.
    bool followsTheWindow(TJNewPayVC *cashier)
    {
        QWidget *top = stage->top();
        QWidget *navigation = cashier->navigationController()->view();
        return TestSupport::waitFor([&] {
            const QRect screen(cashier->view()->mapTo(top, QPoint(0, 0)), cashier->view()->size());
            return navigation->geometry() == top->rect() && screen.right() == top->rect().right()
                   && screen.bottom() == top->rect().bottom();
        }, 10000);
    }

    // Scrolls the cashier with the mouse wheel until control stands whole in the window, where
    // a click would land on it; the pay button needs no scrolling.
    void reach(TJNewPayVC *cashier, QWidget *control, const QString &step)
    {
        QWidget *top = stage->top();
        auto *scroll = cashier->view()->findChild<ScrollView *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(scroll);
        const auto global = [](QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
        // What does not scroll (the pay button's bar) stands in the window as it is.
        const auto viewport = [&] {
            return scroll->isAncestorOf(control) ? global(scroll) & global(top) : global(cashier->view()) & global(top);
        };
        for (int turn = 0; turn < 40 && !viewport().contains(global(control)); ++turn) {
            const QRect was = global(control);
            stage->x().wheel(viewport().center(), was.top() < viewport().top() ? -1 : 1);
            TestSupport::waitFor([&] { return global(control) != was; }, 2000);
            stage->settle();
        }
        QVERIFY2(viewport().contains(global(control)), qPrintable(step));
        QWidget *hit = QApplication::widgetAt(global(control).center());
        QVERIFY2(hit && (hit == control || control->isAncestorOf(hit)), qPrintable(step));
    }

    int pageActions(const QString &action = QString()) const
    {
        int n = 0;
        for (const LogCapture::Line &line : stage->log().lines())
            n += line.message.contains("page action " + action) ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        stage = std::make_unique<DesktopStage>();
        QVERIFY2(stage->x().isOpen(), "no X display");
        QVERIFY(stage->ready());
    }

    void cleanupTestCase() { stage.reset(); }

    void theNoticeIsDrawnOverThePageAndKeepsItsClicks()
    {
        QWidget *top = stage->top();
        QVERIFY(TestSupport::waitFor([top] { return shown<NVJHInitNoticeView>(top); }, 60000));
        NVJHInitNoticeView *notice = shown<NVJHInitNoticeView>(top);

        // The page is drawn (its background's dark blue), under the cover around the panel.
        const QPoint beside = stage->onScreen(top, QPoint(20, top->height() - 20));
        // (Read from the screen: grabbing the page while its first frame is on its way holds it up.)
        QVERIFY(TestSupport::waitFor([&] { return stage->x().pixel(beside).blue() > 12; }, 60000));
        QVERIFY2(isGameBackground(stage->pagePixel(beside)), qPrintable(stage->pixelsAt(beside)));
        QVERIFY(stage->showsWhatItHolds("notice"));
        QVERIFY(!notice->geometry().contains(notice->parentWidget()->mapFromGlobal(beside)));
        QVERIFY2(stage->pageDimmedAt(beside), qPrintable(stage->pixelsAt(beside)));

        // Centred on the window at every size, inside it, its dim the window's size.
        resizeUnderCover("notice", notice, [notice] {
            const QRect window = notice->parentWidget()->rect();
            return qAbs(notice->geometry().center().x() - window.center().x()) <= 1
                   && qAbs(notice->geometry().center().y() - window.center().y()) <= 1
                   && window.contains(notice->geometry()) && notice->coverView()->geometry() == window;
        });

        // A click on the page's login button lands on the cover.
        const QRect login = stage->elementOnScreen("login");
        QVERIFY(!login.isEmpty());
        stage->x().click(login.center());

        stage->clickWidget(notice->closeBtn());
        QVERIFY(TestSupport::waitFor([top] { return !shown<NVJHInitNoticeView>(top); }, 10000));
        QVERIFY(stage->showsWhatItHolds("notice-closed"));
        QVERIFY(stage->pageClearAt(beside));
        QVERIFY(!logged(stage->log(), "page action login"));
        QVERIFY(!TJLoginVC::current());
    }

    void theSignInWindowIsDrawnFilledInAndGoes()
    {
        QWidget *top = stage->top();
        stage->clickElement("login");
        QVERIFY(TestSupport::waitFor([] { return TJLoginVC::current() && TJLoginVC::current()->loginView()->isVisible(); },
                                     10000));
        TJLoginVC *vc = TJLoginVC::current();
        QVERIFY(logged(stage->log(), "page action login")); // what a click on the page leaves
        const QPoint beside = stage->onScreen(top, QPoint(20, top->height() - 20));
        QVERIFY2(stage->waitUntil([&] { return stage->pageDimmedAt(beside); }, 10000), qPrintable(stage->pixelsAt(beside)));
        QVERIFY(stage->showsWhatItHolds("signin"));
        resizeUnderCover("signin", vc->loginView());
        QVERIFY(TJLoginVC::current() == vc);

        // The account page, filled in with the keyboard.
        auto *accountTab = vc->loginView()->findChild<Button *>(QStringLiteral("pageButton11"));
        QVERIFY(accountTab);
        stage->clickWidget(accountTab);
        TJPwdLoginView *form = vc->pwdView();
        const auto onCard = [vc](QWidget *w) {
            const QRect card(vc->loginView()->mapToGlobal(QPoint(0, 0)), vc->loginView()->size());
            return card.contains(w->mapToGlobal(w->rect().center()));
        };
        QVERIFY(TestSupport::waitFor([&] { return accountTab->isSelected() && onCard(form->nameF()); }, 5000));
        QVERIFY(stage->showsWhatItHolds("signin-account"));
        stage->clickWidget(form->nameF());
        QVERIFY(TestSupport::waitFor([&] { return form->nameF()->hasFocus(); }));
        stage->x().type("demo001");
        stage->clickWidget(form->pwdF());
        QVERIFY(TestSupport::waitFor([&] { return form->pwdF()->hasFocus(); }));
        stage->x().type("demo1234");
        QVERIFY(TestSupport::waitFor([&] { return form->pwdF()->text() == "demo1234"; }));
        QCOMPARE(form->nameF()->text(), QString("demo001"));
        QVERIFY(stage->showsWhatItHolds("signin-typed"));
        stage->clickWidget(form->loginBtn());

        // The sign-in notice of a new sign-in, closed by its button.
        Button *close = nullptr;
        QVERIFY(TestSupport::waitFor([&] { return (close = titled(top, "关闭")); }, 15000));
        QVERIFY(stage->showsWhatItHolds("signin-notice"));
        TJNoticeVC *notice = vc->findChild<TJNoticeVC *>();
        QVERIFY(notice);
        resizeUnderCover("signin-notice", notice->view(), [&] {
            return notice->view()->geometry() == vc->view()->rect() && vc->view()->size() == top->size();
        });
        stage->clickWidget(close);

        // The sub-account picker: the first sub-account.
        TJSubView *picker = vc->subNameView();
        QVERIFY(TestSupport::waitFor([&] { return picker->isVisible() && !picker->dataSource().isEmpty(); }, 15000));
        picker->tableView()->layoutIfNeeded();
        QVERIFY(stage->showsWhatItHolds("picker"));
        QWidget *row = picker->tableView()->cellForRowAt(IndexPath{0, 0});
        QVERIFY(row);
        stage->clickWidget(row);

        QVERIFY(TestSupport::waitFor([&] { return stage->pageLog().contains("loginNotify"); }, 15000));
        QVERIFY(TestSupport::waitFor([] { return !TJLoginVC::current(); }, 10000));
        QVERIFY(stage->showsWhatItHolds("signed-in"));
        QVERIFY(stage->pageClearAt(beside));

        // The page takes clicks again.
        stage->clickElement("uploadGameRoleInfo");
        QVERIFY(TestSupport::waitFor([&] { return stage->pageLog().contains("uploadGameRoleInfo"); }, 10000));
    }

    void theCashierIsDrawnAndGoes()
    {
        stage->clickElement("pay");
        QVERIFY(TestSupport::waitFor([] { return TJNewPayVC::current() && TJNewPayVC::current()->view()->isVisible(); },
                                     15000));
        TJNewPayVC *cashier = TJNewPayVC::current();
        QVERIFY(stage->showsWhatItHolds("cashier"));
        // Return under the cashier does not press the page's focused pay button again.
        QCOMPARE(pageActions("pay"), 1);
        stage->x().key("Return");
        QVERIFY(!TestSupport::waitFor([&] { return pageActions("pay") > 1; }, 2000));
        auto *back = cashier->navigationItem()->leftView()->findChild<Button *>();
        QVERIFY(back);
        stage->clickWidget(back);
        QVERIFY(TestSupport::waitFor([&] { return stage->pageLog().contains("payNotify"); }, 15000));
        QVERIFY(TestSupport::waitFor([] { return !TJNewPayVC::current(); }, 10000));
        QVERIFY(stage->showsWhatItHolds("cashier-closed"));
        QVERIFY(stage->pageClearAt(stage->elementOnScreen("pay").center()));
        QCOMPARE(pageActions("pay"), 1);
        QCOMPARE(stage->pageLog().count("payNotify"), 1);
        // The page has the keyboard again without a click.
        stage->x().key("Down");
        QVERIFY(TestSupport::waitFor([&] { return stage->pageLog().contains("key ArrowDown"); }, 10000));
    }

    // The cashier takes the window's size as it changes: where the window is lower than its
    // content, the content scrolls, and every control can be reached and pressed.
    void theCashierFitsTheWindowAndFollowsIt()
    {
        QWidget *top = stage->top();
        const QSize before = top->size();

        resizeTo(QSize(1100, 619));
        TJNewPayVC *cashier = openCashier();
        QVERIFY(cashier);
        QVERIFY(followsTheWindow(cashier));
        reach(cashier, cashier->payBtn(), "cashier-1100x619");
        QVERIFY(stage->showsWhatItHolds("cashier-1100x619"));
        resizeTo(QSize(1600, 900));
        QVERIFY(followsTheWindow(cashier));
        QVERIFY(stage->showsWhatItHolds("cashier-grown-1600x900"));
        closeCashier(cashier);

        cashier = openCashier();
        QVERIFY(cashier);
        resizeTo(QSize(1000, 600));
        QVERIFY(followsTheWindow(cashier));
        QVERIFY(stage->showsWhatItHolds("cashier-shrunk-1000x600"));
        // Each pay way's row, picked with the mouse, then the coupon row and the pay button.
        const QList<unsigned> styles = cashier->shownStyles();
        QVERIFY(!styles.isEmpty());
        for (auto it = styles.crbegin(); it != styles.crend(); ++it) {
            const QString step = QStringLiteral("cashier-row-%1").arg(*it);
            QWidget *row = cashier->iconBtn(*it)->parentWidget();
            reach(cashier, row, step);
            stage->clickWidget(row);
            QVERIFY2(TestSupport::waitFor([&] { return cashier->payStyle() == *it; }, 5000), qPrintable(step));
        }
        reach(cashier, cashier->couponsBtn(), "cashier-coupons");
        reach(cashier, cashier->payBtn(), "cashier-pay");
        QVERIFY(stage->showsWhatItHolds("cashier-shrunk-scrolled"));
        closeCashier(cashier);
        resizeTo(before);
    }

    // The payment notice over the cashier, the window resized smaller and taller under it: the
    // cover and its card follow, a click where the star-coin row and 立即支付 stand beneath
    // reaches neither (no second order, no debit), and "返回游戏" closes the cashier.
    void thePaymentNoticeFollowsTheWindowAndKeepsItsClicks()
    {
        QWidget *top = stage->top();
        const QSize before = top->size();
        resizeTo(QSize(1100, 620));
        TJNewPayVC *cashier = openCashier();
        QVERIFY(cashier);
        const unsigned web = cashier->shownStyles().contains(TJNewPayVC::WxWeb) ? TJNewPayVC::WxWeb : TJNewPayVC::AlipayWeb;
        QVERIFY(cashier->shownStyles().contains(web) && cashier->shownStyles().contains(TJNewPayVC::Stars));
        reach(cashier, cashier->iconBtn(web)->parentWidget(), "notice-web-row");
        stage->clickWidget(cashier->iconBtn(web)->parentWidget());
        QVERIFY(TestSupport::waitFor([&] { return cashier->payStyle() == web; }, 5000));
        reach(cashier, cashier->payBtn(), "notice-pay");
        stage->clickWidget(cashier->payBtn());
        QVERIFY(TestSupport::waitFor([&] {
            return qobject_cast<TJWebPayVC *>(cashier->navigationController()->topViewController()) != nullptr;
        }, 15000));
        stage->settle();
        // Back from the payment page: the notice shows while the payment is asked after.
        NotificationCenter::defaultCenter().post(Application::DidBecomeActiveNotification);
        QVERIFY(TestSupport::waitFor([&] { return cashier->noticeView()->isVisible(); }, 10000));
        QVERIFY(TestSupport::waitFor([&] { return cashier->navigationController()->topViewController() == cashier; }, 10000));
        stage->settle();

        const auto received = [&](const QString &path) {
            int n = 0;
            for (const ChannelReceived &call : stage->sandbox().channelReceived())
                n += call.path == path ? 1 : 0;
            return n;
        };
        const int orders = received("H5pay/pay");
        const QString number = cashier->orderNumber();
        const double starCoins = stage->sandbox().cashier().wallet("demo001").starCoins;
        for (const QSize size : {QSize(1000, 560), QSize(1560, 880)}) {
            resizeTo(size);
            const QString step = QStringLiteral("notice-%1x%2").arg(size.width()).arg(size.height());
            QVERIFY2(TestSupport::waitFor([&] {
                return cashier->coverView()->geometry() == top->rect()
                       && (cashier->noticeView()->geometry().center() - top->rect().center()).manhattanLength() <= 2;
            }, 10000), qPrintable(step));
            QVERIFY2(stage->showsWhatItHolds(step), qPrintable(step));
        }
        // Where the star-coin row and the pay button stand beneath, near the window's right edge.
        for (QWidget *beneath : {static_cast<QWidget *>(cashier->iconBtn(TJNewPayVC::Stars)->parentWidget()),
                                 static_cast<QWidget *>(cashier->payBtn())}) {
            const QPoint at = stage->onScreen(beneath, QPoint(beneath->width() - 30, beneath->height() / 2));
            QVERIFY(QRect(top->mapToGlobal(QPoint(0, 0)), top->size()).contains(at));
            stage->x().click(at);
        }
        QVERIFY(!TestSupport::waitFor([&] {
            return received("H5pay/pay") > orders || received("Ttbpaynew/starcoinpay") > 0
                   || cashier->payStyle() != web;
        }, 3000));
        QCOMPARE(cashier->orderNumber(), number);
        QCOMPARE(cashier->navigationController()->topViewController(), cashier);
        QCOMPARE(stage->sandbox().cashier().wallet("demo001").starCoins, starCoins);

        // Left unpaid: the cashier goes; the page hears "2" once the status service's lag after the
        // page is over, and nothing may pay the order meanwhile.
        stage->clickWidget(cashier->noticeView()->cancelBtn());
        QVERIFY(TestSupport::waitFor([] { return !TJNewPayVC::current(); }, 10000));
        QVERIFY(stage->showsWhatItHolds("notice-closed"));
        resizeTo(before);
    }

    // The gift window, and the window resized under it: its cover follows and keeps the taps.
    void theGiftWindowFollowsTheWindowAndGoes()
    {
        stage->clickElement("openStore");
        QVERIFY(TestSupport::waitFor([] { return !NVPropsGiftWindow::openWindows().isEmpty(); }, 15000));
        NVPropsGiftWindow *gifts = NVPropsGiftWindow::openWindows().first();
        QVERIFY(TestSupport::waitFor([&] { return gifts->isVisible(); }));
        QVERIFY(stage->showsWhatItHolds("gifts"));

        // Drawn again at the window's new scale, its close button inside the window.
        resizeUnderCover("gifts", gifts, [gifts] {
            const QWidget *host = gifts->parentWidget();
            const QSize scaled = NVScaleFrame(true, 0, 0, 667, 375).size();
            const QWidget *close = gifts->closeButton();
            return qAbs(gifts->width() - scaled.width()) <= 1 && qAbs(gifts->height() - scaled.height()) <= 1 &&
                   close && host->rect().contains(QRect(close->mapTo(host, QPoint(0, 0)), close->size()));
        });
        QVERIFY(gifts->isVisible());

        stage->clickWidget(gifts->closeButton());
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }, 10000));
        QVERIFY(stage->showsWhatItHolds("gifts-closed"));
        QVERIFY(stage->pageClearAt(stage->elementOnScreen("openStore").center()));
    }

    // The window turned taller than wide under the gift window, and back: the gift window turns
    // with it each time, and its time-limited pane is drawn whole in the new form (tiles inside
    // their rows, buy buttons and the countdown inside the window), and takes real clicks.
    void theGiftWindowTurnsWithTheWindowAndDrawsItsPanes()
    {
        QWidget *top = stage->top();
        const QSize before = top->size();
        // The core takes one opening of the store in two seconds: asked again until it opens.
        for (int tries = 0; tries < 4 && NVPropsGiftWindow::openWindows().isEmpty(); ++tries) {
            stage->clickElement("openStore");
            TestSupport::waitFor([] { return !NVPropsGiftWindow::openWindows().isEmpty(); }, 3000);
        }
        QVERIFY(!NVPropsGiftWindow::openWindows().isEmpty());
        QPointer<NVPropsGiftWindow> gifts = NVPropsGiftWindow::openWindows().first();
        QVERIFY(gifts->isLandscape());
        const auto rows = [&] {
            QList<NVTimeLimitChildCell *> shown;
            const auto cells = gifts ? gifts->findChildren<NVTimeLimitChildCell *>() : QList<NVTimeLimitChildCell *>();
            for (NVTimeLimitChildCell *row : cells) {
                if (row->isVisible())
                    shown << row;
            }
            return shown;
        };
        QVERIFY(TestSupport::waitFor([&] { return !rows().isEmpty(); }, 15000));

        for (const QSize size : {QSize(620, 880), before}) {
            const QString step = QStringLiteral("gifts-turned-%1x%2").arg(size.width()).arg(size.height());
            const bool wide = size.width() > size.height();
            stage->x().resizeWindow(top->winId(), size);
            QVERIFY(TestSupport::waitFor([&] { return top->size() == size; }, 10000));
            QVERIFY2(TestSupport::waitFor([&] {
                const QList<NVPropsGiftWindow *> open = NVPropsGiftWindow::openWindows();
                gifts = open.value(0);
                return open.size() == 1 && gifts->isLandscape() == wide
                       && qAbs(gifts->width() - NVPropsStyle::scale(wide, wide ? 667 : 375)) <= 1 && !rows().isEmpty()
                       && gifts->isVisible();
            }, 10000), qPrintable(step));
            const QRect window(gifts->mapTo(top, QPoint(0, 0)), gifts->size());
            QVERIFY2(top->rect().contains(window), qPrintable(step));
            const auto inTop = [&](QWidget *view) { return QRect(view->mapTo(top, QPoint(0, 0)), view->size()); };
            for (NVTimeLimitChildCell *row : rows()) {
                QCOMPARE(row->isLandscape(), wide);
                for (QWidget *tile : row->tiles())
                    QVERIFY2(inTop(row).contains(inTop(tile)), qPrintable(step));
                // A row in the list's sight has its buy button in the window.
                if (inTop(ViewTree::ancestorOfClass<TableView>(row)).contains(inTop(row)))
                    QVERIFY2(window.contains(inTop(row->buyBtn())), qPrintable(step));
            }
            for (Label *label : gifts->findChildren<Label *>()) {
                if (label->isVisible() && label->text().startsWith(QStringLiteral("倒计时")))
                    QVERIFY2(window.contains(inTop(label)), qPrintable(step));
            }
            QVERIFY2(stage->showsWhatItHolds(step), qPrintable(step));
            stage->shot(step);

            // A real click on a prop of the uppermost pack shows its tip.
            NVTimeLimitChildCell *upper = nullptr;
            for (NVTimeLimitChildCell *row : rows()) {
                if (!upper || inTop(row).y() < inTop(upper).y())
                    upper = row;
            }
            stage->clickWidget(upper->tiles().first());
            QVERIFY2(TestSupport::waitFor([&] { return shown<NVFloatTipView>(gifts); }, 5000), qPrintable(step));
        }

        stage->clickWidget(gifts->closeButton());
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }, 10000));
        QVERIFY(stage->pageClearAt(stage->elementOnScreen("openStore").center()));
    }

    void theUserCentreIsDrawnAndGoes()
    {
        TJSuTabBarVC *centre = openUserCentre(*stage);
        QVERIFY(centre);
        QWidget *top = stage->top();
        const QPoint beside = stage->onScreen(top, QPoint(20, top->height() - 20));
        QVERIFY2(stage->waitUntil([&] { return stage->pageDimmedAt(beside); }, 10000), qPrintable(stage->pixelsAt(beside)));
        QVERIFY(stage->showsWhatItHolds("usercentre"));

        // Keys under the user centre press nothing on the page, nor move anything in it.
        const int actions = pageActions();
        for (const char *key : {"Return", "space", "Up"})
            stage->x().key(key);
        QVERIFY(!TestSupport::waitFor([&] { return pageActions() > actions || stage->pageLog().contains("key ArrowUp"); },
                                      2000));

        stage->clickWidget(centre->userVC()->closeBtn());
        QVERIFY(TestSupport::waitFor([] { return !Window::applicationWindow()->findChild<TJSuTabBarVC *>(); }, 10000));
        QVERIFY(stage->showsWhatItHolds("usercentre-closed"));
        QVERIFY(stage->pageClearAt(beside));
        QCOMPARE(pageActions(), actions);
        stage->x().key("Up");
        QVERIFY(TestSupport::waitFor([&] { return stage->pageLog().contains("key ArrowUp"); }, 10000));
    }
};

H5HOST_TEST(DesktopRoadTest)
#include "tst_desktoproads.moc"
