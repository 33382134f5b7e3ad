#include "DesktopStage.h"

#include "Button.h"
#include "Clock.h"
#include "NVJHInitNoticeView.h"
#include "NVJHLimitBuyPopView.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPopUps.h"
#include "NavigationItem.h"
#include "Screen.h"
#include "TJLoginVC.h"
#include "TJNewPayVC.h"
#include "TJPwdLoginView.h"
#include "TJSuTabBarVC.h"
#include "TJSuUserVC.h"
#include "TJSubView.h"
#include "TableView.h"
#include "TamHelperBtn.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "TextField.h"
#include "Window.h"

#include <QEvent>
#include <functional>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>
#include <QWidget>

namespace {

// The X windows a widget was given, in order.
class WindowIds : public QObject
{
public:
    QList<WId> ids;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WinIdChange) {
            const WId id = static_cast<QWidget *>(watched)->internalWinId();
            if (id)
                ids << id;
        }
        return false;
    }
};

} // namespace

// The keyboard under every kind of screen over the game, on a page whose first element is a
// link and which is scrolled down to the game: Tab, Shift+Tab and Tab pressed under the
// start-up notice, the sign-in window and its picker, the level gift's pop-up, the cashier, the
// gift window and the user centre reach nothing of the page; once each has closed, the page has
// the keyboard again with the element it had focused and its scroll position as they were.
// The application's window keeps one X window from its start on.
class FocusRoadDesktopTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopStage> stage;
    WindowIds windowIds;

    // What a cover must leave of the page as it was: its focused element, its scroll position
    // and address, and every press of its links and buttons.
    QString pageState() const
    {
        return stage
            ->eval("JSON.stringify({focused: document.activeElement ? document.activeElement.id : '',"
                   " y: Math.round(window.scrollY), hash: location.hash, presses: window.presses})")
            .toString();
    }
    bool pageHasTheKeyboard() const { return stage->eval("document.hasFocus()").toBool(); }

    // Tab, Shift+Tab and Tab (one tab forward in all), as a player looking for the game's
    // controls would press them. (Return and Esc act on the screen in front: KeysDesktopTest.)
    void pressKeys()
    {
        stage->x().key("Tab");
        stage->x().key("Tab", true);
        stage->x().key("Tab");
        stage->settle();
    }

    // After a cover has closed: the page has the keyboard, and what it had is as before.
    void checkPageAsBefore(const QString &before, const char *step)
    {
        QVERIFY2(stage->waitUntil([this] { return pageHasTheKeyboard(); }, 10000), step);
        QVERIFY2(!stage->waitUntil([&] { return pageState() != before; }, 1500),
                 qPrintable(QStringLiteral("%1: %2 after, %3 before").arg(QString::fromUtf8(step), pageState(), before)));
    }

    // With a cover up: the keys pressed under it, then the cover closed by a click on close
    // until gone() holds; the page as it was before.
    void pressKeysAndClose(QWidget *close, const std::function<bool()> &gone, const QString &before, const char *step)
    {
        stage->settle();
        pressKeys();
        stage->clickWidget(close);
        QVERIFY2(TestSupport::waitFor(gone, 15000), step);
        checkPageAsBefore(before, step);
    }

    // Clicks a page button that opens a cover, the page scrolled to the game as at the start;
    // answers the page's state with the click taken.
    QString clickOpener(const QString &id)
    {
        stage->eval("window.scrollTo(0, 700)");
        const int presses = stage->eval("presses.length").toInt();
        stage->clickElement(id);
        TestSupport::waitFor([&] { return stage->eval("presses.length").toInt() > presses; }, 5000);
        return pageState();
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        Screen::main().widget()->installEventFilter(&windowIds);
        stage = std::make_unique<DesktopStage>(QUrl::fromLocalFile(TestSupport::pagesPath() + "/focus.html").toString());
        QVERIFY2(stage->x().isOpen(), "no X display");
        QVERIFY(stage->ready());
        QVERIFY(TestSupport::waitFor([this] { return stage->eval("window.scrollY").toInt() == 700; }, 10000));
    }

    void cleanupTestCase()
    {
        stage.reset();
        Screen::main().widget()->removeEventFilter(&windowIds);
    }

    // Made once before the first show, the window keeps its X window when the page comes.
    void theWindowKeepsItsXWindowWhenThePageComes()
    {
        QWidget *top = stage->top();
        QVERIFY(stage->showsWhatItHolds("focus-start"));
        QCOMPARE(windowIds.ids.size(), 1);
        QCOMPARE(top->winId(), windowIds.ids.first());
        QCOMPARE(stage->x().windowOnScreen(top->winId()), QRect(top->mapToGlobal(QPoint(0, 0)), top->size()));
    }

    void theStartUpNoticeLeavesThePageAsItWas()
    {
        QWidget *top = stage->top();
        QVERIFY(TestSupport::waitFor([top] { return shown<NVJHInitNoticeView>(top); }, 60000));
        const QString before = pageState();
        QVERIFY2(before.contains("\"focused\":\"keep\"") && before.contains("\"y\":700"), qPrintable(before));
        pressKeysAndClose(shown<NVJHInitNoticeView>(top)->closeBtn(), [top] { return !shown<NVJHInitNoticeView>(top); },
                          before, "notice");
    }

    void theSignInWindowAndPickerLeaveThePageAsTheyFoundIt()
    {
        QWidget *top = stage->top();
        const QString before = clickOpener("login");
        QVERIFY(TestSupport::waitFor([] { return TJLoginVC::current() && TJLoginVC::current()->loginView()->isVisible(); },
                                     10000));
        TJLoginVC *vc = TJLoginVC::current();
        stage->settle();
        pressKeys();

        // The account form, filled in and sent.
        auto *accountTab = vc->loginView()->findChild<Button *>(QStringLiteral("pageButton11"));
        QVERIFY(accountTab);
        stage->clickWidget(accountTab);
        TJPwdLoginView *form = vc->pwdView();
        QVERIFY(TestSupport::waitFor([&] { return accountTab->isSelected(); }, 5000));
        stage->settle();
        stage->clickWidget(form->nameF());
        QVERIFY(TestSupport::waitFor([&] { return form->nameF()->hasFocus(); }));
        stage->x().type("demo001");
        stage->clickWidget(form->pwdF());
        QVERIFY(TestSupport::waitFor([&] { return form->pwdF()->hasFocus(); }));
        stage->x().type("demo1234");
        QVERIFY(TestSupport::waitFor([&] { return form->pwdF()->text() == "demo1234"; }));
        stage->clickWidget(form->loginBtn());

        // The sign-in notice, closed; the picker, keys pressed under it, then the first sub-account.
        Button *close = nullptr;
        QVERIFY(TestSupport::waitFor([&] { return (close = titled(top, "关闭")); }, 15000));
        stage->clickWidget(close);
        TJSubView *picker = vc->subNameView();
        QVERIFY(TestSupport::waitFor([&] { return picker->isVisible() && !picker->dataSource().isEmpty(); }, 15000));
        picker->tableView()->layoutIfNeeded();
        QWidget *row = picker->tableView()->cellForRowAt(IndexPath{0, 0});
        QVERIFY(row);
        pressKeysAndClose(row, [this] { return stage->pageLog().contains("loginNotify") && !TJLoginVC::current(); },
                          before, "sign-in and picker");
    }

    void theLevelGiftPopUpLeavesThePageAsItFoundIt()
    {
        const QString before = clickOpener("uploadGameRoleInfo");
        QVERIFY(TestSupport::waitFor([] { return !NVPropsPopUps::shown<NVJHLimitBuyPopView>().isEmpty(); }, 15000));
        // It came by itself: it takes no press in the moment it appeared.
        const qint64 shownAt = Clock::current().nowMs();
        QVERIFY(TestSupport::waitFor([&] { return Clock::current().nowMs() >= shownAt + NVPropsPopUp::PressGuardMs; }));
        pressKeysAndClose(NVPropsPopUps::shown<NVJHLimitBuyPopView>().first()->closeBtn(),
                          [] { return NVPropsPopUps::shown<NVJHLimitBuyPopView>().isEmpty(); }, before, "pop-up");
    }

    void theCashierLeavesThePageAsItFoundIt()
    {
        const QString before = clickOpener("pay");
        TJNewPayVC *cashier = nullptr;
        QVERIFY(TestSupport::waitFor([&] {
            cashier = TJNewPayVC::current();
            return cashier && cashier->view()->isVisible() && cashier->payStyle() != TJNewPayVC::NoStyle;
        }, 15000));
        auto *back = cashier->navigationItem()->leftView()->findChild<Button *>();
        QVERIFY(back);
        pressKeysAndClose(back, [this] { return stage->pageLog().contains("payNotify") && !TJNewPayVC::current(); },
                          before, "cashier");
    }

    void theGiftWindowLeavesThePageAsItFoundIt()
    {
        const QString before = clickOpener("openStore");
        QVERIFY(TestSupport::waitFor([] { return !NVPropsGiftWindow::openWindows().isEmpty(); }, 15000));
        NVPropsGiftWindow *gifts = NVPropsGiftWindow::openWindows().first();
        QVERIFY(TestSupport::waitFor([&] { return gifts->isVisible(); }));
        pressKeysAndClose(gifts->closeButton(), [] { return NVPropsGiftWindow::openWindows().isEmpty(); }, before,
                          "gift window");
    }

    void theUserCentreLeavesThePageAsItFoundIt()
    {
        const QString before = pageState();
        TJSuTabBarVC *centre = openUserCentre(*stage);
        QVERIFY(centre);
        pressKeysAndClose(centre->userVC()->closeBtn(),
                          [] { return !Window::applicationWindow()->findChild<TJSuTabBarVC *>(); }, before, "user centre");
    }
};

H5HOST_TEST(FocusRoadDesktopTest)
#include "tst_desktopfocus.moc"
