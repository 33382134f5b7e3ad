#include "AlertController.h"
#include "Button.h"
#include "Cover.h"
#include "KeyFocus.h"
#include "NavigationController.h"
#include "Screen.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "ViewController.h"
#include "Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// A page as a game is one: it takes the keyboard when clicked and keeps every key it gets.
class KeyLog : public QWidget
{
public:
    explicit KeyLog(QWidget *parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    QString text() const { return m_text; }
    // Why the page was given the keyboard each time: a web page that gets it with a tab
    // reason focuses its first (or last) element instead of the one it had.
    QList<Qt::FocusReason> focusReasons;

protected:
    void keyPressEvent(QKeyEvent *event) override { m_text += event->text(); }
    void focusInEvent(QFocusEvent *event) override
    {
        focusReasons << event->reason();
        QWidget::focusInEvent(event);
    }

private:
    QString m_text;
};

// A controller whose view holds two line edits.
class FormController : public ViewController
{
public:
    QLineEdit *field = nullptr;
    QLineEdit *second = nullptr;

protected:
    QWidget *loadView() override
    {
        auto *view = new QWidget;
        field = new QLineEdit(view);
        field->setGeometry(10, 10, 200, 30);
        second = new QLineEdit(view);
        second->setGeometry(10, 50, 200, 30);
        return view;
    }
};

void typeOnScreen(const QString &text)
{
    QWindow *window = Screen::main().widget()->windowHandle();
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace

// Keys under covers: what lies under a cover, native screen or window of its own hears no key;
// a field on the screen in front does; when the last cover goes, the page has the keyboard again.
class KeyFocusTest : public QObject
{
    Q_OBJECT

    QPointer<KeyLog> page;

private slots:
    void init()
    {
        QWidget *root = TestSupport::showRootView(QSize(800, 450));
        page = new KeyLog(root);
        page->setGeometry(0, 0, 800, 450);
        page->show();
        // Active whatever window an earlier test left in front.
        Screen::main().widget()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Screen::main().widget()));
        page->setFocus();
        typeOnScreen("a");
        QCOMPARE(page->text(), QString("a"));
    }

    void cleanup()
    {
        TestSupport::resetRootView();
        KeyFocus::resetForTesting();
    }

    void keysUnderACoverGoNowhereAndComeBackWhenItGoes_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::newRow("cover") << "cover";
        QTest::newRow("presented screen") << "presented";
        QTest::newRow("window of its own") << "window";
        QTest::newRow("two covers, the front one closed first") << "two";
    }
    void keysUnderACoverGoNowhereAndComeBackWhenItGoes()
    {
        QFETCH(QString, cover);
        QWidget *root = page->parentWidget();
        QList<QPointer<QObject>> covers;
        FormController *form = nullptr;
        if (cover == "cover" || cover == "two") {
            covers << new Cover(root);
        }
        if (cover == "presented" || cover == "two") {
            form = new FormController;
            Window::applicationWindow()->rootViewController()->presentViewController(form, false);
            covers << form;
        }
        if (cover == "window") {
            auto *window = new Window;
            form = new FormController;
            window->setRootViewController(form);
            window->setHidden(false);
            covers << window;
        }
        TestSupport::drainEvents();
        typeOnScreen("bc");
        QCOMPARE(page->text(), QString("a"));
        QVERIFY(!page->hasFocus());

        if (form) {
            // A field of the screen in front takes what is typed.
            form->field->setFocus();
            typeOnScreen("xy");
            QCOMPARE(form->field->text(), QString("xy"));
            QCOMPARE(page->text(), QString("a"));
        }

        // Closed from the front: nothing reaches the page while one is left.
        while (!covers.isEmpty()) {
            QPointer<QObject> last = covers.takeLast();
            if (auto *vc = qobject_cast<ViewController *>(last.data()))
                vc->dismissViewControllerAnimated(false);
            else
                delete last.data();
            TestSupport::drainEvents();
            if (!covers.isEmpty()) {
                typeOnScreen("d");
                QCOMPARE(page->text(), QString("a"));
            }
        }
        QVERIFY(TestSupport::waitFor([this] { return page->hasFocus(); }));
        typeOnScreen("e");
        QCOMPARE(page->text(), QString("ae"));
    }

    // Tab and Shift+Tab move among the front cover's own widgets and never give the page the
    // keyboard; the cover hidden with the keyboard in it gives it back to the page in code, not
    // along the tab chain (the page would focus its first element and scroll to it).
    void tabStaysInTheCoverAndTheKeyboardComesBackWithoutATabReason_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::newRow("cover") << "cover";
        QTest::newRow("presented screen") << "presented";
        QTest::newRow("window of its own") << "window";
    }
    void tabStaysInTheCoverAndTheKeyboardComesBackWithoutATabReason()
    {
        QFETCH(QString, cover);
        QWidget *root = page->parentWidget();
        QPointer<QWidget> shown;
        FormController *form = nullptr;
        if (cover == "cover") {
            shown = new Cover(root);
        } else if (cover == "presented") {
            form = new FormController;
            Window::applicationWindow()->rootViewController()->presentViewController(form, false);
            shown = form->view();
        } else {
            auto *window = new Window;
            form = new FormController;
            window->setRootViewController(form);
            window->setHidden(false);
            shown = window;
        }
        TestSupport::drainEvents();
        if (form)
            form->field->setFocus();
        page->focusReasons.clear();

        QWindow *screen = Screen::main().widget()->windowHandle();
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(screen, Qt::Key_Tab);
            QTest::keyClick(screen, Qt::Key_Backtab, Qt::ShiftModifier);
            QTest::keyClick(screen, Qt::Key_Tab);
            TestSupport::drainEvents();
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused && (focused == shown || shown->isAncestorOf(focused)));
        }
        if (form) {
            // An odd number of Tabs from the first field in all: on the second, and round again.
            QVERIFY(form->second->hasFocus());
            QTest::keyClick(screen, Qt::Key_Tab);
            QVERIFY(form->field->hasFocus());
        }
        QCOMPARE(page->focusReasons, QList<Qt::FocusReason>());

        // Hidden, as a screen closes, with the keyboard in it.
        if (form && cover == "presented")
            form->dismissViewControllerAnimated(false);
        else
            shown->hide();
        QVERIFY(TestSupport::waitFor([this] { return page->hasFocus(); }));
        TestSupport::drainEvents();
        QCOMPARE(page->focusReasons, QList<Qt::FocusReason>{Qt::OtherFocusReason});
        typeOnScreen("i");
        QCOMPARE(page->text(), QString("ai"));
        if (cover == "window")
            delete shown.data();
    }

    // The page never had the keyboard (the player never clicked it): it gets it when the
    // cover that came first goes.
    void thePageTakesTheKeyboardAfterTheFirstCoverEvenUnclicked()
    {
        page->clearFocus();
        auto *cover = new Cover(page->parentWidget());
        TestSupport::drainEvents();
        delete cover;
        QVERIFY(TestSupport::waitFor([this] { return page->hasFocus(); }));
        typeOnScreen("f");
        QCOMPARE(page->text(), QString("af"));
    }

    // Esc and Enter over screens in front of the page: Esc takes the way back of the front-most
    // screen, an inner one first (a pushed page's back, then the window's own close); Enter
    // presses the focused button, else the default one. An alert's field has the keyboard as
    // the alert opens; Return that a field takes to move on is not the screen's.
    void escAndEnterTakeTheFrontScreensWayBackAndDefault()
    {
        QStringList ran;
        QWindow *screen = Screen::main().widget()->windowHandle();
        auto *window = new Window;
        auto *navigation = new NavigationController(new ViewController);
        window->setRootViewController(navigation);
        window->setHidden(false);
        KeyFocus::setBackAction(window, [&] {
            ran << "window closed";
            return true;
        });
        navigation->pushViewController(new ViewController, false);
        TestSupport::drainEvents();

        QTest::keyClick(screen, Qt::Key_Escape);
        TestSupport::drainEvents();
        QCOMPARE(navigation->viewControllers().size(), 1);
        QCOMPARE(ran, QStringList());
        // At the root the bar has no way back: the window's own.
        QTest::keyClick(screen, Qt::Key_Escape);
        TestSupport::drainEvents();
        QCOMPARE(ran, QStringList{"window closed"});

        const auto alert = [&](const QString &name) {
            auto *made = AlertController::alertControllerWithTitle(name, QString());
            made->addTextFieldWithConfigurationHandler();
            made->addAction({"取消", AlertAction::Style::Cancel, [&ran, name] { ran << name + " 取消"; }});
            made->addAction({"确定", AlertAction::Style::Default, [&ran, name] { ran << name + " 确定"; }});
            navigation->presentViewController(made, false);
            TestSupport::drainEvents();
            return made;
        };
        ran.clear();
        AlertController *first = alert("first");
        QCOMPARE(QApplication::focusWidget(), first->textFields().first());
        typeOnScreen("ab");
        QCOMPARE(first->textFields().first()->text(), QString("ab"));
        QCOMPARE(page->text(), QString("a"));
        QTest::keyClick(screen, Qt::Key_Return);
        TestSupport::drainEvents();
        alert("second");
        QTest::keyClick(screen, Qt::Key_Escape);
        TestSupport::drainEvents();
        AlertController *third = alert("third");
        // Tab reaches the buttons; Return presses the one with the keyboard.
        QTest::keyClick(screen, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), third->actionButtons().first());
        QTest::keyClick(screen, Qt::Key_Return);
        TestSupport::drainEvents();
        QCOMPARE(ran, (QStringList{"first 确定", "second 取消", "third 取消"}));
        QCOMPARE(page->text(), QString("a"));
        delete window;
    }

    // A cover that is only hidden counts no more; shown again it counts again.
    void aHiddenCoverLetsKeysThrough()
    {
        auto *cover = new Cover(page->parentWidget());
        TestSupport::drainEvents();
        cover->hide();
        QVERIFY(TestSupport::waitFor([this] { return page->hasFocus(); }));
        typeOnScreen("g");
        QCOMPARE(page->text(), QString("ag"));
        cover->show();
        typeOnScreen("h");
        QCOMPARE(page->text(), QString("ag"));
        QCOMPARE(KeyFocus::shared().frontCover(), cover);
    }
};

H5HOST_TEST(KeyFocusTest)
#include "tst_keyfocus.moc"
