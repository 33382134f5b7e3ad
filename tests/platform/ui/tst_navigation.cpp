/*
 * Drives stacks of pages, modal presentations and windows, and checks what shows, where it lies
 * and in which order pages hear that they appear or disappear. Pages write those callbacks into a
 * list owned by the test, which compares it as a whole and clears it between stages. Tests that
 * look into an animation hold a manual clock, so a slide or fade can be stopped midway, and taps
 * enter by screen position. The animator and the screen are shared between tests and reset after
 * each one.
 */
#include "Animator.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "NavigationBar.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "Screen.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "View.h"
#include "Window.h"

#include <QPointer>
#include <QTest>

namespace {
// Logs its appearance callbacks as "name callback", for example "A willAppear", so one list shows
// how the callbacks of several pages interleave.
class Page : public ViewController
{
public:
    Page(const QString &name, QStringList *log)
        : m_name(name)
        , m_log(log)
    {
        setTitle(name);
    }
    // The comma operator logs before the base class runs, so anything the base call sets off is
    // listed after this entry. The other three callbacks keep the same order.
    void viewWillAppear(bool a) override { record("willAppear"), ViewController::viewWillAppear(a); }
    void viewDidAppear(bool a) override { record("didAppear"), ViewController::viewDidAppear(a); }
    void viewWillDisappear(bool a) override { record("willDisappear"), ViewController::viewWillDisappear(a); }
    void viewDidDisappear(bool a) override { record("didDisappear"), ViewController::viewDidDisappear(a); }

private:
    void record(const char *what) { *m_log << m_name + " " + what; }
    QString m_name;
    // Not owned: the list must still exist whenever a callback of this page runs.
    QStringList *m_log;
};

// A page that shows no bar while it is on top, as the user centre's mine page.
class BarlessPage : public Page
{
public:
    using Page::Page;
    void viewWillAppear(bool a) override
    {
        Page::viewWillAppear(a);
        // This changes the content area in the middle of a push or pop, after the transition has
        // begun. The page must be inside a navigation controller by now, as the pointer is used
        // unchecked.
        navigationController()->setNavigationBarHidden(true);
    }
    void viewWillDisappear(bool a) override
    {
        Page::viewWillDisappear(a);
        navigationController()->setNavigationBarHidden(false);
    }
};

// Shows root as the application window's root, fully appeared.
void showRoot(ViewController *root)
{
    // The root is set before the window shows, so the page appears together with its window.
    Window::applicationWindow()->setRootViewController(root);
    Window::applicationWindow()->makeKeyAndVisible();
}

// The centre of the widget in the screen's coordinates, which is what TestSupport::tapAt is given.
// The widget must already be a descendant of the screen's widget, as mapTo requires.
QPoint onScreen(QWidget *widget)
{
    return widget->mapTo(Screen::main().widget(), widget->rect().center());
}
} // namespace

class NavigationTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each data row, also when a check failed and
    // the function returned early, so a half-run animation or a changed screen size does not reach
    // the next test.
    void cleanup()
    {
        Animator::resetForTesting();
        Screen::resetForTesting();
    }

    void pushAndPopSlideTheTopControllerAndReportAppearance()
    {
        TestSupport::ManualClockScope time;
        QStringList log;
        auto *a = new Page("A", &log);
        auto *nav = new NavigationController(a);
        nav->navigationBar()->setBackButtonImage("TJSDK.bundle/TJ_nav_back");
        showRoot(nav);
        QCOMPARE(log, (QStringList{"A willAppear", "A didAppear"}));
        QCOMPARE(nav->navigationBar()->title(), QString("A"));
        QVERIFY(!nav->navigationBar()->leftView()); // no back button on the first page
        log.clear();

        // A QPointer turns null when its object is destroyed, which is how the end of this test
        // sees that the popped page was deleted without deleting it here.
        QPointer<Page> b = new Page("B", &log);
        nav->pushViewController(b, true);
        QCOMPARE(nav->viewControllers(), (QList<ViewController *>{a, b}));
        QCOMPARE(b->navigationController(), nav);
        QCOMPARE(nav->navigationBar()->title(), QString("B"));
        QCOMPARE(nav->navigationBar()->leftView(), nav->navigationBar()->backButton());
        QCOMPARE(nav->navigationBar()->backButton()->currentImage(), QString("TJSDK.bundle/TJ_nav_back"));
        QVERIFY(b->view()->x() > 0); // sliding in from the right
        // One frame more than the slide lasts, so that a tick falls at or after its end.
        time.advance(NavigationController::PushMs + Animator::FrameMs);
        // The position is (0, 0) although the bar is above the page: the page's coordinates start
        // at the content area, so only the size is taken from contentRect.
        QCOMPARE(b->view()->geometry(), QRect(QPoint(0, 0), nav->contentRect().size()));
        QVERIFY(!a->view()->isVisible());
        QCOMPARE(log, (QStringList{"A willDisappear", "B willAppear", "A didDisappear", "B didAppear"}));
        log.clear();

        // The back button pops, through the real touch routing.
        TestSupport::tapAt(onScreen(nav->navigationBar()->backButton()));
        // The stack and the bar change as soon as the pop begins, while the didDisappear and
        // didAppear entries wait for the slide to end.
        QCOMPARE(nav->topViewController(), a);
        QVERIFY(!nav->navigationBar()->leftView());
        time.advance(NavigationController::PushMs + Animator::FrameMs);
        QCOMPARE(log, (QStringList{"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"}));
        QVERIFY(a->view()->isVisible());
        QVERIFY(TestSupport::waitFor([&] { return b.isNull(); }));
        QVERIFY(!nav->popViewControllerAnimated(true)); // the root stays
    }

    // The bar comes back while the push begins and goes again while the pop begins: the
    // pages take the content area as it is once the bar has come or gone.
    void pushAndPopFromABarlessRootFitTheContentArea_data()
    {
        // Each row runs the test once. In the "at once" row the clock has no slide to finish, but
        // the same checks must hold.
        QTest::addColumn<bool>("animated");
        QTest::newRow("animated") << true;
        QTest::newRow("at once") << false;
    }
    void pushAndPopFromABarlessRootFitTheContentArea()
    {
        QFETCH(bool, animated);
        TestSupport::ManualClockScope time;
        QStringList log;
        auto *mine = new BarlessPage("mine", &log);
        auto *nav = new NavigationController(mine);
        showRoot(nav);
        // With the bar hidden the content area is the whole view, so this is the size the root
        // must get back after the pop.
        const QRect whole = nav->view()->rect();
        QVERIFY(nav->isNavigationBarHidden());
        QCOMPARE(mine->view()->geometry(), whole);

        auto *pushed = new Page("sub-accounts", &log);
        nav->pushViewController(pushed, animated);
        time.advance(NavigationController::PushMs + Animator::FrameMs);
        QVERIFY(nav->navigationBar()->isVisible());
        const QRect below(0, NavigationBar::defaultHeight(), whole.width(), whole.height() - NavigationBar::defaultHeight());
        // Mapped into the navigation controller's view, because the page's own position is
        // relative to the content area and would not show whether that area starts below the bar.
        QCOMPARE(QRect(pushed->view()->mapTo(nav->view(), QPoint(0, 0)), pushed->view()->size()), below);

        nav->popViewControllerAnimated(animated);
        time.advance(NavigationController::PushMs + Animator::FrameMs);
        QVERIFY(!nav->navigationBar()->isVisible());
        QCOMPARE(QRect(mine->view()->mapTo(nav->view(), QPoint(0, 0)), mine->view()->size()), whole);
    }

    // The bar is measured in points whatever the screen's design scale: 44 high, its plain
    // title bold 17.
    void theBarIsMeasuredInPoints()
    {
        // A size other than the design's must be set before the bar is built, so that a bar scaled
        // with the screen would miss the 44 and 17 checked below.
        Screen::main().setSize(QSize(1334, 750));
        QStringList log;
        auto *nav = new NavigationController(new Page("A", &log));
        showRoot(nav);
        QCOMPARE(nav->navigationBar()->height(), 44);
        QCOMPARE(nav->contentRect().top(), 44);
        QCOMPARE(nav->navigationBar()->titleFont().pixelSize(), 17);
        QVERIFY(nav->navigationBar()->titleFont().bold());
    }

    void aPushDuringASlideFinishesTheSlideFirst()
    {
        TestSupport::ManualClockScope time;
        QStringList log;
        auto *nav = new NavigationController(new Page("A", &log));
        showRoot(nav);
        log.clear();
        auto *b = new Page("B", &log);
        auto *c = new Page("C", &log);
        nav->pushViewController(b, true);
        // The clock is not advanced between the two pushes, so the end of B's slide can only come
        // from this call. B must be told it appeared before it is told it will disappear.
        nav->pushViewController(c, false);
        QCOMPARE(log, (QStringList{"A willDisappear", "B willAppear", "A didDisappear", "B didAppear",
                                   "B willDisappear", "C willAppear", "B didDisappear", "C didAppear"}));
        QVERIFY(!b->view()->isVisible());
        QCOMPARE(c->view()->geometry(), QRect(QPoint(0, 0), nav->contentRect().size()));
        // The slide that was cut short must not leave a timer behind on the clock.
        QCOMPARE(time.clock().pending(), 0);
    }

    void barShowsTheTopItemAndCanHide()
    {
        QStringList log;
        auto *a = new Page("A", &log);
        auto *nav = new NavigationController(a);
        showRoot(nav);
        NavigationBar *bar = nav->navigationBar();
        const int barHeight = NavigationBar::defaultHeight();
        QCOMPARE(nav->contentRect().top(), barHeight);

        auto *b = new Page("B", &log);
        auto *left = new Button;
        left->resize(70, 30);
        b->navigationItem()->setLeftView(left);
        auto *right = new Button;
        right->resize(25, 25);
        b->navigationItem()->setRightView(right);
        nav->pushViewController(b, false);
        // The screen's own left view replaces the back button.
        QCOMPARE(bar->leftView(), left);
        QVERIFY(bar->backButton()->isHidden());
        QCOMPARE(left->parentWidget(), bar);
        // QRect::right() is x + width - 1, so being less than the bar's width means the view lies
        // wholly inside it.
        QVERIFY(right->geometry().right() < bar->width() && right->x() > bar->width() / 2);
        // Centred in height: in a bar 44 high, a view 30 high starts at 7.
        QCOMPARE(left->y(), (barHeight - 30) / 2);

        // Changes of the top item show at once; a title view takes the title's place.
        b->setTitle("充值中心");
        QCOMPARE(bar->title(), QString("充值中心"));
        auto *titleView = new Label("充值中心");
        titleView->resize(120, 30);
        b->navigationItem()->setTitleView(titleView);
        QCOMPARE(bar->titleView(), titleView);
        QCOMPARE(bar->title(), QString());
        // QRect::center() rounds down for an even width, hence the - 1. In a bar 1334 wide the
        // view starts at 607 and ends at 726, which gives 666 and not 667.
        QCOMPARE(titleView->geometry().center().x(), bar->width() / 2 - 1);

        // Without a view of its own the item falls back to the back button, as B is not the first
        // page. Hiding that button too leaves the left side empty.
        b->navigationItem()->setLeftView(nullptr);
        QCOMPARE(bar->leftView(), bar->backButton());
        b->navigationItem()->setHidesBackButton(true);
        QVERIFY(!bar->leftView());

        nav->setNavigationBarHidden(true);
        QVERIFY(!bar->isVisible());
        QCOMPARE(b->view()->geometry(), nav->view()->rect());
        nav->setNavigationBarHidden(false);
        QCOMPARE(b->view()->geometry().height(), nav->view()->height() - barHeight);
    }

    // A text title view sized to its text in points shows all of it at every scale, though its
    // font rounds to whole pixels where its frame does not.
    void aTextTitleViewKeepsItsWholeTextAtEveryScale()
    {
        QStringList log;
        auto *page = new Page("A", &log);
        auto *nav = new NavigationController(page);
        showRoot(nav);
        auto *title = new Label("评论");
        title->setFont(Font::systemFontOfSize(18, QFont::Medium));
        title->sizeToFit();
        page->navigationItem()->setTitleView(title);
        NavigationBar *bar = nav->navigationBar();
        for (const double scale : {1.0, 1.2, 1.365, 1.44, 1.78, 2.56}) {
            // The label is not sized again here, so its width has to follow from the bar's own
            // layout. At 1.365 an 18 point font comes to 24.57 pixels; rounded up to 25, its text
            // is wider than a frame scaled exactly.
            bar->setPointScale(scale);
            QVERIFY2(title->width() >= title->sizeHint().width(),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(scale).arg(title->width()).arg(title->sizeHint().width())));
        }
    }

    void overFullScreenCrossDissolvesAndLeavesThePresenterShowing()
    {
        TestSupport::ManualClockScope time;
        QStringList log;
        auto *root = new Page("root", &log);
        showRoot(root);
        log.clear();
        auto *picker = new Page("picker", &log);
        picker->setModalPresentationStyle(ViewController::ModalPresentationStyle::OverFullScreen);
        picker->setModalTransitionStyle(ViewController::ModalTransitionStyle::CrossDissolve);
        root->presentViewController(picker, true);
        auto *layer = ViewLayer::of(picker->view());
        // Checked before the clock moves: the fade starts from fully clear, with the view already
        // at its final size.
        QCOMPARE(layer->alpha(), 0.0);
        QCOMPARE(picker->view()->geometry(), Window::applicationWindow()->rect());
        time.advance(ViewController::CrossDissolveMs / 2);
        QVERIFY(layer->alpha() > 0 && layer->alpha() < 1);
        // Half a fade has passed already, so this full one carries the clock well beyond the end.
        time.advance(ViewController::CrossDissolveMs);
        QCOMPARE(layer->alpha(), 1.0);
        QVERIFY(root->view()->isVisible());

        bool dismissed = false;
        // The picker presents nothing itself, so the call closes the picker, and the completion
        // must wait for the fade to end.
        picker->dismissViewControllerAnimated(true, [&] { dismissed = true; });
        time.advance(ViewController::CrossDissolveMs / 2);
        QVERIFY(layer->alpha() < 1);
        QVERIFY(!dismissed);
        time.advance(ViewController::CrossDissolveMs);
        QVERIFY(dismissed);
        // The presenter never went away, so it neither disappeared nor reappeared.
        QCOMPARE(log, (QStringList{"picker willAppear", "picker didAppear", "picker willDisappear",
                                   "picker didDisappear"}));
    }

    void presentingFromAPresentedStackAndDismissingDownIt()
    {
        TestSupport::ManualClockScope time;
        QStringList log;
        auto *game = new Page("game", &log);
        showRoot(game);
        QPointer<Page> cashier = new Page("cashier", &log);
        QPointer<NavigationController> nav = new NavigationController(cashier);
        game->presentViewController(nav, false);
        TestSupport::drainEvents();
        // The default presentation style hides the presenter, unlike the over-full-screen style of
        // the picker above.
        QVERIFY(!game->view()->isVisible());

        // The stacked page presents through its navigation controller.
        QPointer<Page> coupons = new Page("coupons", &log);
        coupons->setModalPresentationStyle(ViewController::ModalPresentationStyle::OverFullScreen);
        cashier->presentViewController(coupons, false);
        // The request climbs from the page to its navigation controller, which becomes the real
        // presenter. Both report the coupons as presented, but the coupons name only the
        // controller as their presenter.
        QCOMPARE(nav->presentedViewController(), coupons);
        QCOMPARE(cashier->presentedViewController(), coupons);
        QCOMPARE(coupons->presentingViewController(), nav);
        QCOMPARE(cashier->presentingViewController(), game);
        QCOMPARE(game->topmostViewController(), coupons);
        log.clear();

        // Dismissing from the bottom takes the whole stack down, with one completion.
        int completions = 0;
        // Called on a controller that presents something, this closes all that stands above it and
        // leaves the controller itself in place.
        game->dismissViewControllerAnimated(true, [&] { ++completions; });
        QCOMPARE(game->presentedViewController(), nullptr);
        QVERIFY(!nav->view()->isVisible());   // the ones in between go at once
        QVERIFY(coupons->view()->isVisible()); // the top one animates out
        QVERIFY(game->view()->isVisible());
        time.advance(ViewController::CoverVerticalMs + Animator::FrameMs);
        QCOMPARE(completions, 1);
        // The will entries run from the top of the stack down to the page coming back, and the did
        // entries follow in the same order. The navigation controller logs nothing itself; the
        // cashier's entries show that it passes the callbacks on.
        QCOMPARE(log, (QStringList{"coupons willDisappear", "cashier willDisappear", "game willAppear",
                                   "coupons didDisappear", "cashier didDisappear", "game didAppear"}));
        QVERIFY(TestSupport::waitFor([&] { return nav.isNull() && cashier.isNull() && coupons.isNull(); }));

        // A page alone in a presented navigation controller closes it by dismissing.
        auto *agreement = new Page("agreement", &log);
        nav = new NavigationController(agreement);
        game->presentViewController(nav, false);
        // Nothing is presented on top of this controller, so the call closes the controller
        // itself.
        agreement->navigationController()->dismissViewControllerAnimated(false);
        QCOMPARE(game->presentedViewController(), nullptr);
        QVERIFY(TestSupport::waitFor([&] { return nav.isNull(); }));
    }

    void windowShownWithoutBecomingKeyTakesTouchesOnceItsBackgroundShows()
    {
        TestSupport::ManualClockScope time;
        auto *app = Window::applicationWindow();
        auto *root = new ViewController;
        showRoot(root);
        int gameTaps = 0;
        auto *gameButton = new Button(root->view());
        // The button fills the root view, so a tap at (20, 20) reaches it unless a window above
        // takes the tap.
        gameButton->setGeometry(root->view()->rect());
        gameButton->show();
        connect(gameButton, &QAbstractButton::clicked, [&] { ++gameTaps; });

        auto *signIn = new Window;
        signIn->setBackgroundColor(QColor(0, 0, 0, 0));
        signIn->show();
        QVERIFY(!signIn->isKeyWindow());
        QCOMPARE(Window::keyWindow(), app);
        QCOMPARE(Window::windows().last(), signIn);
        TestSupport::tapAt(QPoint(20, 20));
        QCOMPARE(gameTaps, 1); // clear and empty: touches pass to the game

        Animation(500).backgroundColor(signIn, QColor(0, 0, 0, 128)).start();
        // Halfway through the 500 ms. The check allows for any alpha strictly between the ends, so
        // it does not depend on the animation's curve.
        time.advance(250);
        const int midway = signIn->backgroundColor().alpha();
        QVERIFY(midway > 0 && midway < 128);
        // 250 + 300 is 550 ms, past the end, so the colour must now be exactly the target.
        time.advance(300);
        QCOMPARE(signIn->backgroundColor(), QColor(0, 0, 0, 128));
        TestSupport::tapAt(QPoint(20, 20));
        // Still one: the background now shows, so the window takes the tap although it never
        // became the key window.
        QCOMPARE(gameTaps, 1);

        // A window shown later goes on top; bringing the first back puts it on top again.
        auto *toast = new Window;
        toast->show();
        QCOMPARE(Window::windows().last(), toast);
        signIn->hide();
        signIn->show();
        QCOMPARE(Window::windows().last(), signIn);
        // The list runs from back to front, and the application window stays at the back whatever
        // is shown over it.
        QCOMPARE(Window::windows().first(), app);
    }
};

H5HOST_TEST(NavigationTest)

#include "tst_navigation.moc"
