/*
 * Drives a drop-down menu with real taps and direct calls, and checks its list's layout, its
 * closing and what its delegate hears. Before each test or data row, init builds a clipped bar
 * with the menu in it and a button right beneath, which counts taps that fall through the list.
 * One Options object serves as both data source and delegate. Animations are jumped to their end,
 * and events are drained where a test needs the closed list to be really gone.
 */
#include "Animator.h"
#include "Button.h"
#include "DropDownMenu.h"
#include "ImageView.h"
#include "Label.h"
#include "Screen.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "View.h"
#include "ViewController.h"
#include "Window.h"

#include <QAccessible>
#include <QTest>

namespace {
// The widget must be a descendant of the main screen's widget, as mapTo requires; the result is in
// that widget's coordinates, ready for tapAt.
QPoint onScreen(QWidget *widget)
{
    return widget->mapTo(Screen::main().widget(), widget->rect().center());
}

// A page that serves a menu's options and counts the choices.
class Options : public DropDownMenu::DataSource, public DropDownMenu::Delegate
{
public:
    QStringList titles;
    QList<int> chosen;
    int numberOfOptionsInMenu(DropDownMenu *) override { return int(titles.size()); }
    QString titleForOption(DropDownMenu *, int index) override { return titles.at(index); }
    // The first height differs from the rest, so a list that used one height for all its rows
    // would put the later options in the wrong place.
    double heightForOption(DropDownMenu *, int index) override { return index == 0 ? 40 : 30; }
    void menuDidSelectOption(DropDownMenu *, int index) override { chosen << index; }
};
} // namespace

class DropDownMenuTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_time = std::make_unique<TestSupport::ManualClockScope>();
        m_root = new ViewController;
        Window::applicationWindow()->setRootViewController(m_root);
        Window::applicationWindow()->makeKeyAndVisible();
        // A bar holding the menu, clipped: the list must still show below it.
        m_bar = new View(m_root->view());
        m_bar->setFrame(QRectF(20, 50, 300, 30));
        m_bar->setClipsToBounds(true);
        m_below = new Button(m_root->view());
        // Starts at y 80, exactly where the bar ends (50 + 30), so the open list lies over this
        // button and a leaking tap would hit it.
        m_below->setFrame(QRectF(20, 80, 300, 200));
        m_menu = new DropDownMenu(m_bar);
        m_menu->setFrame(QRectF(0, 0, 100, 30));
        m_menu->setTitle("后台代充");
        m_menu->setTitleInsets(EdgeInsets{0, 15, 0, 0});
        m_menu->setArrowImage("TJSDK.bundle/tj_tab_autoArrow.png", QSizeF(15, 15));
        // The same test object runs all the tests, so titles another test replaced and choices it
        // recorded are set back here.
        m_options.titles = QStringList{"后台代充", "金币兑换", "渠道代充"};
        m_options.chosen.clear();
        m_menu->setDataSource(&m_options);
        m_menu->setDelegate(&m_options);
        m_bar->show();
        m_below->show();
        m_menu->show();
        QVERIFY(QTest::qWaitForWindowExposed(Screen::main().widget()));
    }

    void cleanup()
    {
        Window::applicationWindow()->setRootViewController(nullptr);
        delete m_root.data();
        Animator::resetForTesting();
        Screen::resetForTesting();
        // The clock goes last: the controller, the animator and the screen are torn down while it
        // is still in place.
        m_time.reset();
    }

    void tapOpensTheOptionsBelowAndAChoiceClosesAndTells()
    {
        QCOMPARE(m_menu->size(), QSize(100, 30));
        QCOMPARE(m_menu->titleLabel()->frame(), QRectF(15, 0, 65, 30));
        // The arrow is centred in height, (30 - 15) / 2 = 7.5, and ends 5 short of the right edge.
        // The title gets what lies between its left inset of 15 and the arrow at 80, which is 65.
        QCOMPARE(m_menu->arrowView()->frame(), QRectF(80, 7.5, 15, 15));
        QCOMPARE(QAccessible::queryAccessibleInterface(m_menu)->text(QAccessible::Name), QString("后台代充"));

        TestSupport::tapAt(onScreen(m_menu));
        QVERIFY(m_menu->isOpen());
        Animator::shared().finishAll();
        QCOMPARE(m_menu->arrowAngle(), 180.0);
        const QList<Button *> options = m_menu->optionButtons();
        QCOMPARE(options.size(), 3);
        QStringList titles;
        for (Button *option : options)
            titles << option->currentTitle();
        QCOMPARE(titles, m_options.titles);
        QCOMPARE(options.at(0)->currentTitleColor(), QColor(0x55, 0x55, 0x55)); // the platform's dark grey
        // Heights from the data source, stacked under the menu past its caret, over the view
        // below it.
        QCOMPARE(options.at(0)->frame(), QRectF(0, 0, 100, 40));
        // The third option starts below the first two: 40 + 30 = 70.
        QCOMPARE(options.at(2)->frame(), QRectF(0, 70, 100, 30));
        QCOMPARE(options.at(0)->mapTo(Screen::main().widget(), QPoint(0, 0)),
                 m_menu->mapTo(Screen::main().widget(), QPoint(0, 30 + int(DropDownMenu::kCaretHeight))));

        int belowTaps = 0;
        connect(m_below, &Button::clicked, this, [&] { ++belowTaps; });
        TestSupport::tapAt(onScreen(options.at(2)));
        // The menu counts as closed at once, before the animation ends; the option buttons are
        // checked only after events are drained.
        QVERIFY(!m_menu->isOpen());
        QCOMPARE(m_options.chosen, QList<int>{2});
        QCOMPARE(m_menu->title(), QString("渠道代充"));
        QCOMPARE(belowTaps, 0);
        Animator::shared().finishAll();
        QCOMPARE(m_menu->arrowAngle(), 0.0);
        TestSupport::drainEvents();
        QVERIFY(m_menu->optionButtons().isEmpty());
    }

    void tapOutsideOrHidingClosesWithoutAChoice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("tap outside") << "outside";
        QTest::newRow("tap the menu again") << "menu";
        QTest::newRow("menu hidden") << "hide";
        QTest::newRow("menu deleted") << "delete";
    }
    void tapOutsideOrHidingClosesWithoutAChoice()
    {
        QFETCH(QString, how);
        int belowTaps = 0;
        connect(m_below, &Button::clicked, this, [&] { ++belowTaps; });
        m_menu->open();
        Animator::shared().finishAll();
        // Turns null when the option button is deleted, which shows that the list is destroyed and
        // not merely hidden, even when the menu itself is gone.
        QPointer<Button> option = m_menu->optionButtons().first();
        if (how == "outside")
            TestSupport::tapAt(QPoint(600, 600));
        else if (how == "menu")
            TestSupport::tapAt(onScreen(m_menu));
        else if (how == "hide")
            m_menu->hide();
        else
            delete m_menu.data();
        TestSupport::drainEvents();
        QVERIFY(!option);
        // Null in the row that deletes the menu. In the "menu" row this also shows that one tap
        // does not close the list and open it again.
        if (m_menu) {
            QVERIFY(!m_menu->isOpen());
            QCOMPARE(m_menu->title(), QString("后台代充"));
        }
        QVERIFY(m_options.chosen.isEmpty());
        QCOMPARE(belowTaps, 0);
        // The view below answers again once the list is gone.
        TestSupport::tapAt(onScreen(m_below) + QPoint(0, 80));
        // That tap lands near y 260, still inside the button (80 to 280) but lower than its
        // centre, which is close to where the list ended.
        QCOMPARE(belowTaps, 1);
    }

    // The open list blocks every tap on its screen, so it dims the whole screen, the bar that
    // holds the menu too; the option the title shows is marked where a check colour is set.
    void theOpenListDimsItsScreenAndMarksTheChosenOption()
    {
        m_menu->open();
        Animator::shared().finishAll();
        // The title equals the first option, yet nothing is marked while no check colour is set.
        QCOMPARE(m_menu->markedOption(), -1);
        m_menu->close();
        const QColor accent(0x61, 0x37, 0xe7);
        m_menu->setCheckColor(accent);
        // The mark follows the title's text: no option was tapped, but this title matches index 1.
        m_menu->setTitle("金币兑换");
        m_menu->open();
        Animator::shared().finishAll();
        QCOMPARE(m_menu->markedOption(), 1);
        const QList<Button *> options = m_menu->optionButtons();
        QCOMPARE(options.at(1)->currentTitleColor(), accent);
        QCOMPARE(options.at(0)->currentTitleColor(), QColor(0x55, 0x55, 0x55));

        QWidget *host = Window::of(m_menu);
        QWidget *dim = nullptr;
        // The list opened earlier was closed without draining events, so a dim of its own may
        // remain among the children; the visible one is taken.
        for (QWidget *child : host->findChildren<QWidget *>(QStringLiteral("dim")))
            if (child->isVisible())
                dim = child;
        QVERIFY(dim);
        const QRect bar(m_bar->mapTo(host, QPoint(0, 0)), m_bar->size());
        const QRect below(m_below->mapTo(host, QPoint(0, 0)), m_below->size());
        QVERIFY(dim->geometry().contains(bar));
        QVERIFY(dim->geometry().contains(below));
    }

    void optionsAreReadAgainOnEveryOpen()
    {
        m_menu->open();
        QCOMPARE(m_menu->optionButtons().size(), 3);
        m_menu->close();
        m_options.titles = QStringList{"游戏充值", "代理撤回"};
        // Opened again with no events drained since the close, so buttons of the old list must not
        // be counted with the two new ones.
        m_menu->open();
        QCOMPARE(m_menu->optionButtons().size(), 2);
        QCOMPARE(m_menu->optionButtons().at(1)->currentTitle(), QString("代理撤回"));
    }

private:
    std::unique_ptr<TestSupport::ManualClockScope> m_time;
    QPointer<ViewController> m_root;
    View *m_bar = nullptr;
    Button *m_below = nullptr;
    // A guarded pointer, because one data row deletes the menu before the test ends.
    QPointer<DropDownMenu> m_menu;
    Options m_options;
};

H5HOST_TEST(DropDownMenuTest)

#include "tst_dropdownmenu.moc"
