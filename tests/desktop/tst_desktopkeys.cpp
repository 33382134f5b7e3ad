#include "DesktopStage.h"

#include "Button.h"
#include "NVJHInitNoticeView.h"
#include "NVPropsGiftWindow.h"
#include "NavigationController.h"
#include "TJLoginVC.h"
#include "TJNewPayVC.h"
#include "TJPhoneLoginView.h"
#include "TJPwdLoginView.h"
#include "TJSuTabBarVC.h"
#include "TJSuWebVC.h"
#include "TJSubView.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "TextField.h"
#include "Window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

// Esc, Enter and Tab pressed on the X server over the screens of the demo game: Esc takes the
// front screen's way back (a notice's close, an alert's cancel, a pushed page's back, a props
// window's close, the cashier's and the user centre's), and leaves a screen whose only way out is a choice (the
// sub-account picker) where it is; Enter presses the default button (a notice's, an alert's)
// and moves through the sign-in form to signing in; Tab reaches the buttons and shows where it
// is, among the widgets of the panel in front (the picker over the forms). Nothing of it
// reaches the game page.
class KeysDesktopTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopStage> stage;
    QWidget *top = nullptr;

    // Pixels of the focus ring's blue in the widget's rectangle on the X screen.
    int ringPixels(QWidget *widget)
    {
        const QImage shown = stage->x().grab(QRect(stage->onScreen(widget, QPoint(0, 0)), widget->size()));
        int count = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c(shown.pixel(x, y));
                if (c.red() < 50 && qAbs(c.green() - 122) < 40 && c.blue() > 215)
                    ++count;
            }
        }
        return count;
    }

    // The name field of the sub-account alert shown now, or nullptr.
    TextField *alertField() const
    {
        for (TextField *field : top->findChildren<TextField *>()) {
            if (field->isVisible() && field->placeholder() == "名称不能超过8个字符")
                return field;
        }
        return nullptr;
    }

    void press(const char *key, bool shifted = false)
    {
        stage->settle();
        stage->x().key(key, shifted);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        stage = std::make_unique<DesktopStage>();
        QVERIFY2(stage->x().isOpen(), "no X display");
        QVERIFY(stage->ready());
        top = stage->top();
    }
    void cleanupTestCase() { stage.reset(); }

    void tabShowsTheNoticesButtonAndEscClosesIt()
    {
        QVERIFY(TestSupport::waitFor([this] { return shown<NVJHInitNoticeView>(top); }, 60000));
        Button *close = shown<NVJHInitNoticeView>(top)->closeBtn();
        // The player clicks beside the notice first (nothing takes it), which gives the window the keyboard.
        stage->settle();
        stage->clickWidget(top, QPoint(5, top->height() - 5));
        QVERIFY(TestSupport::waitFor([] { return QApplication::activeWindow() != nullptr; }, 5000));
        const int before = ringPixels(close);
        press("Tab");
        QVERIFY(TestSupport::waitFor([&] { return close->hasFocus(); }, 5000));
        QVERIFY(stage->waitUntil([&] { return ringPixels(close) > before + close->width(); }, 5000));
        stage->shot("keys-notice-focus");
        press("Escape");
        QVERIFY(TestSupport::waitFor([this] { return !shown<NVJHInitNoticeView>(top); }, 10000));
    }

    void escTakesThePushedAgreementPageBack()
    {
        stage->clickElement("login");
        QVERIFY(TestSupport::waitFor([] { return TJLoginVC::current() && TJLoginVC::current()->loginView()->isVisible(); },
                                     10000));
        TJLoginVC *vc = TJLoginVC::current();
        Button *link = titled(vc->phoneView(), "《用户协议》");
        QVERIFY(link);
        stage->settle();
        stage->clickWidget(link);
        NavigationController *navigation = vc->navigationController();
        QVERIFY(TestSupport::waitFor([&] { return qobject_cast<TJSuWebVC *>(navigation->topViewController()); }, 5000));
        QVERIFY(TestSupport::waitFor([&] { return navigation->topViewController()->view()->isVisible(); }, 5000));
        stage->shot("keys-agreement");
        press("Escape");
        QVERIFY(TestSupport::waitFor([&] { return navigation->topViewController() == vc; }, 10000));
        QVERIFY(TJLoginVC::current());
    }

    void returnMovesThroughTheFormAndSignsIn()
    {
        TJLoginVC *vc = TJLoginVC::current();
        QVERIFY(vc);
        auto *accountTab = vc->loginView()->findChild<Button *>(QStringLiteral("pageButton11"));
        stage->clickWidget(accountTab);
        QVERIFY(TestSupport::waitFor([&] { return accountTab->isSelected(); }, 5000));
        TJPwdLoginView *form = vc->pwdView();
        stage->settle();
        stage->clickWidget(form->nameF());
        QVERIFY(TestSupport::waitFor([&] { return form->nameF()->hasFocus(); }));
        stage->x().type("demo001");
        press("Return");
        QVERIFY(TestSupport::waitFor([&] { return form->pwdF()->hasFocus(); }));
        stage->x().type("demo1234");
        // Tab goes on to the form's buttons, Shift+Tab back to the field.
        press("Tab");
        QVERIFY(TestSupport::waitFor([&] { return qobject_cast<Button *>(QApplication::focusWidget()); }));
        press("Tab", true);
        QVERIFY(TestSupport::waitFor([&] { return form->pwdF()->hasFocus(); }));
        QVERIFY(!stage->pageLog().contains("loginNotify"));
        press("Return");

        // The sign-in notice when it shows takes Enter; the picker stays on Esc.
        TJSubView *picker = vc->subNameView();
        const auto picking = [picker] { return picker->isVisible() && !picker->dataSource().isEmpty(); };
        Button *close = nullptr;
        QVERIFY(TestSupport::waitFor([&] { return (close = titled(top, "关闭")) || picking(); }, 20000));
        if (close) {
            press("Return");
            QVERIFY(TestSupport::waitFor(picking, 15000));
        }
        press("Escape");
        QVERIFY(!stage->waitUntil([&] { return !picking(); }, 1500));
        // The forms stay under the picker; Tab reaches the picker's rows and its button, not a
        // field the picker covers, and the arrows move along the rows with a ring.
        TableView *rows = picker->tableView();
        press("Tab");
        QVERIFY(TestSupport::waitFor([&] { return rows->hasFocus() && rows->keyRow() == IndexPath{0, 0}; }, 5000));
        press("Down");
        QVERIFY(TestSupport::waitFor([&] { return rows->keyRow() == IndexPath{0, 1}; }, 5000));
        TableViewCell *second = rows->cellForRowAt(IndexPath{0, 1});
        QVERIFY(second && second->isKeyFocused());
        QVERIFY(stage->waitUntil([&] { return ringPixels(second) > second->width(); }, 5000));
        press("Up");
        QVERIFY(TestSupport::waitFor([&] { return rows->keyRow() == IndexPath{0, 0}; }, 5000));
        press("Tab");
        QVERIFY(TestSupport::waitFor([&] { return picker->addBtn()->hasFocus(); }, 5000));
    }

    void theAlertsFieldTakesTheTypingEscCancelsEnterConfirms()
    {
        TJLoginVC *vc = TJLoginVC::current();
        TJSubView *picker = vc->subNameView();
        const qsizetype rows = picker->dataSource().size();
        stage->clickWidget(picker->addBtn());
        QVERIFY(TestSupport::waitFor([this] { return alertField() != nullptr; }, 5000));
        stage->x().type("k1");
        QVERIFY(TestSupport::waitFor([this] { return alertField() && alertField()->text() == "k1"; }, 5000));
        stage->shot("keys-alert");
        press("Escape");
        QVERIFY(TestSupport::waitFor([this] { return !alertField(); }, 5000));
        QVERIFY(!stage->waitUntil([&] { return picker->dataSource().size() != rows; }, 1500));

        stage->clickWidget(picker->addBtn());
        QVERIFY(TestSupport::waitFor([this] { return alertField() != nullptr; }, 5000));
        stage->x().type("k2");
        QVERIFY(TestSupport::waitFor([this] { return alertField() && alertField()->text() == "k2"; }, 5000));
        press("Return");
        QVERIFY(TestSupport::waitFor([this] { return !alertField(); }, 5000));
        QVERIFY(TestSupport::waitFor([&] { return picker->dataSource().size() == rows + 1; }, 15000));

        picker->tableView()->layoutIfNeeded();
        stage->clickWidget(picker->tableView()->cellForRowAt(IndexPath{0, 0}));
        QVERIFY(TestSupport::waitFor([this] { return stage->pageLog().contains("loginNotify") && !TJLoginVC::current(); },
                                     15000));
    }

    void escLeavesThePropsWindowTheCashierAndTheUserCentre()
    {
        stage->clickElement("uploadGameRoleInfo");
        QVERIFY(TestSupport::waitFor([this] { return stage->pageLog().contains("uploadGameRoleInfo"); }, 10000));
        stage->clickElement("openStore");
        QVERIFY(TestSupport::waitFor([] { return !NVPropsGiftWindow::openWindows().isEmpty(); }, 15000));
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().first()->isVisible(); }));
        press("Escape");
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }, 5000));

        stage->clickElement("pay");
        TJNewPayVC *cashier = nullptr;
        QVERIFY(TestSupport::waitFor([&] {
            cashier = TJNewPayVC::current();
            return cashier && cashier->view()->isVisible() && cashier->payStyle() != TJNewPayVC::NoStyle;
        }, 15000));
        press("Escape");
        QVERIFY(TestSupport::waitFor([this] { return stage->pageLog().contains("payNotify") && !TJNewPayVC::current(); },
                                     15000));

        TJSuTabBarVC *centre = openUserCentre(*stage);
        QVERIFY(centre);
        press("Escape");
        QVERIFY(TestSupport::waitFor([] { return !Window::applicationWindow()->findChild<TJSuTabBarVC *>(); }, 15000));
        // The page has the keyboard back, and no key reached it on the way.
        QVERIFY(stage->waitUntil([this] { return stage->eval("document.hasFocus()").toBool(); }, 10000));
    }
};

H5HOST_TEST(KeysDesktopTest)
#include "tst_desktopkeys.moc"
