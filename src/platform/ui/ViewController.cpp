/*
 * Runs a screen: it builds the view on first use, keeps a tree of child controllers, and presents
 * other controllers over a window. Presentations hang on the root of a tree, linked downwards by
 * m_presented and upwards by m_presenting, so a request from a child is passed to its root.
 * Presenting parents the view to the window and ends with viewDidAppear; dismissing cuts the
 * links, runs the disappearance calls and deletes the chain. A portrait-only screen in a wide
 * window gets a centred canvas with a cover beside it, updated as the window changes shape.
 */
#include "ViewController.h"

#include "Animator.h"
#include "CanvasCover.h"
#include "Cover.h"
#include "Dispatch.h"
#include "KeyFocus.h"
#include "Log.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "PointScale.h"
#include "TabBarController.h"
#include "View.h"
#include "Window.h"

namespace {
// The cover beside controller's portrait canvas, in window.
QWidget *makeCanvasCover(ViewController *controller, QWidget *window, double dimAlpha)
{
    // The cover may outlive the controller, so the callback holds a guarded pointer and answers
    // with an empty rectangle once the controller is gone.
    return new CanvasCover(window, dimAlpha, [controller = QPointer<ViewController>(controller)](const QRect &windowRect) {
        return controller ? controller->presentedFrame(windowRect) : QRect();
    });
}
} // namespace

ViewController::ViewController(QObject *parent)
    : QObject(parent)
{
}

ViewController::~ViewController()
{
    delete m_canvasCover.data();
    // A view without a parent is freed at once; one still in a widget tree waits for the event
    // loop, as one of its events may be running.
    if (m_view && !m_view->parent())
        delete m_view;
    else if (m_view)
        m_view->deleteLater();
}

QWidget *ViewController::view()
{
    // m_view is set before viewDidLoad runs, so a call to view() from there returns it instead of
    // loading again. The filter is in place by then too, so a resize made there already reaches
    // viewWillLayoutSubviews.
    if (!m_view) {
        m_view = loadView();
        m_view->installEventFilter(this);
        // A screen shown in portrait only lays out in its canvas's points from the start.
        if (!(supportedInterfaceOrientations() & InterfaceOrientationMask::Landscape))
            PointScale::setPortraitCanvas(m_view);
        viewDidLoad();
    }
    return m_view;
}

bool ViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Resizes come from two places: the controller's own view, and the window it is presented in,
    // which presentViewController makes it watch.
    if (watched == m_view && event->type() == QEvent::Resize)
        viewWillLayoutSubviews();
    else if (event->type() == QEvent::Resize && m_presenting && m_view && watched == m_view->parentWidget())
        followWindowShape(static_cast<QWidget *>(watched)->rect());
    return QObject::eventFilter(watched, event);
}

bool ViewController::showsInCanvas(const QRect &windowRect) const
{
    return presentedFrame(windowRect) != windowRect;
}

// The window turned (or changed its shape) while this controller is presented: the cover
// beside a portrait canvas comes or goes with the canvas, and a full-screen presentation,
// once in, takes the presenter away only while it fills the window.
void ViewController::followWindowShape(const QRect &windowRect)
{
    const bool inCanvas = showsInCanvas(windowRect);
    QWidget *window = m_view->parentWidget();
    if (inCanvas && !m_canvasCover) {
        m_canvasCover = makeCanvasCover(this, window, CanvasDimAlpha);
        m_canvasCover->stackUnder(m_view);
    } else if (!inCanvas && m_canvasCover) {
        delete m_canvasCover.data();
    }
    ViewController *presenter = m_presenting;
    // Until viewDidAppear has run, the presenter is left to the end of presentViewController,
    // which calls this function again.
    if (!m_visible || m_presentationStyle != ModalPresentationStyle::FullScreen || !presenter->isViewLoaded())
        return;
    QWidget *presenterView = presenter->view();
    // m_presenterAway records that the presenter was hidden for this controller, so repeated
    // resizes do not send its appearance calls twice.
    if (inCanvas && m_presenterAway) {
        m_presenterAway = false;
        presenter->viewWillAppear(false);
        presenterView->show();
        presenter->viewDidAppear(false);
    } else if (!inCanvas && !m_presenterAway && presenter->m_visible) {
        m_presenterAway = true;
        presenter->viewWillDisappear(false);
        presenterView->hide();
        presenter->viewDidDisappear(false);
    }
}

QWidget *ViewController::loadView()
{
    return new View;
}

void ViewController::viewWillAppear(bool) {}

void ViewController::viewDidAppear(bool)
{
    // Presenting and followWindowShape both read m_visible, so a subclass's own version must still
    // call this one.
    ++m_appearCount;
    m_visible = true;
}

void ViewController::viewWillDisappear(bool) {}

void ViewController::viewDidDisappear(bool)
{
    m_visible = false;
}

QString ViewController::title() const
{
    // Reading the title does not create a navigation item; setting it does.
    return m_navigationItem ? m_navigationItem->title() : QString();
}

void ViewController::setTitle(const QString &title)
{
    navigationItem()->setTitle(title);
}

NavigationItem *ViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

NavigationController *ViewController::navigationController() const
{
    // The search starts at the parent, so a navigation controller does not find itself, and the
    // nearest one wins.
    for (ViewController *vc = m_parent; vc; vc = vc->m_parent) {
        if (auto *navigation = qobject_cast<NavigationController *>(vc))
            return navigation;
    }
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (ViewController *vc = m_parent; vc; vc = vc->m_parent) {
        if (auto *tabs = qobject_cast<TabBarController *>(vc))
            return tabs;
    }
    return nullptr;
}

void ViewController::addChildViewController(ViewController *child)
{
    // Adding a present child again changes nothing, not even its place in the order.
    if (!child || child == this || child->m_parent == this)
        return;
    // Leaving the old parent comes first: done later, it would clear the QObject parent just set.
    child->removeFromParentViewController();
    child->setParent(this);
    child->m_parent = this;
    m_children.append(child);
}

void ViewController::removeFromParentViewController()
{
    if (!m_parent)
        return;
    m_parent->m_children.removeAll(this);
    m_parent = nullptr;
    // From here no parent object owns the controller; whoever removed it must keep or delete it.
    setParent(nullptr);
}

QList<ViewController *> ViewController::childViewControllers() const
{
    QList<ViewController *> children;
    for (const auto &child : m_children) {
        if (child)
            children.append(child);
    }
    return children;
}

ViewController *ViewController::presentationHost()
{
    ViewController *host = this;
    while (host->m_parent)
        host = host->m_parent;
    return host;
}

Window *ViewController::presentationWindow()
{
    // Prefers the window the view is in, then the key window, then the application's.
    Window *window = isViewLoaded() ? Window::of(m_view) : nullptr;
    if (!window)
        window = Window::keyWindow() ? Window::keyWindow() : Window::applicationWindow();
    return window;
}

ViewController *ViewController::presentedViewController() const
{
    const ViewController *host = this;
    while (host->m_parent)
        host = host->m_parent;
    return host->m_presented;
}

ViewController *ViewController::presentingViewController() const
{
    // Starts with this controller and climbs, so a child of a presented container gets the
    // container's presenter.
    for (const ViewController *vc = this; vc; vc = vc->m_parent) {
        if (vc->m_presenting)
            return vc->m_presenting;
    }
    return nullptr;
}

ViewController *ViewController::topmostViewController()
{
    ViewController *top = presentationHost();
    // With nothing presented the answer is this controller, not its root. If the root presents A
    // and A presents B, it is B.
    if (!top->m_presented)
        return this;
    while (top->m_presented)
        top = top->m_presented;
    return top;
}

void ViewController::transition(ViewController *presented, bool in, Window *window, std::function<void()> done)
{
    QWidget *view = presented->view();
    // The animation's own flag is ignored, so the closing steps run even if it was cut short.
    const auto complete = [done](bool) { done(); };
    if (presented->m_transitionStyle == ModalTransitionStyle::CrossDissolve) {
        // A view without a layer has no alpha to fade and falls through to the slide.
        if (ViewLayer *layer = ViewLayer::of(view)) {
            if (in)
                layer->setAlpha(0);
            Animation(CrossDissolveMs).alpha(view, in ? 1 : 0).completion(complete).start();
            return;
        }
    }
    const QRectF onScreen(presented->presentedFrame(window->rect()));
    // One window height down: in a window 800 high, a frame at y 0 starts or ends at y 800, out of
    // sight.
    const QRectF below = onScreen.translated(0, window->height());
    if (in)
        view->setGeometry(below.toRect());
    Animation(CoverVerticalMs).frame(view, in ? onScreen : below).completion(complete).start();
}

void ViewController::presentViewController(ViewController *controller, bool animated, std::function<void()> completion)
{
    if (!controller || controller == this)
        return;
    ViewController *host = presentationHost();
    if (host != this) {
        host->presentViewController(controller, animated, std::move(completion));
        return;
    }
    // A root holds one presentation at a time; a further one has to come from the presented
    // controller, which topmostViewController finds.
    if (m_presented) {
        qCWarning(lcPlatform) << "already presenting a view controller; presentation ignored";
        return;
    }
    Window *window = presentationWindow();
    m_presented = controller;
    // Linked before view() is called, so viewDidLoad can already ask who presents it. The QObject
    // parent makes the presenter own the controller.
    controller->m_presenting = this;
    controller->setParent(this);
    QWidget *view = controller->view();
    const bool inCanvas = controller->showsInCanvas(window->rect());
    if (inCanvas)
        controller->m_canvasCover = makeCanvasCover(controller, window, CanvasDimAlpha);
    // Changing a widget's parent hides it, hence the show() below; raise() then puts it over the
    // cover and the presenter.
    view->setParent(window);
    // The desktop window may change size while the controller shows: it keeps its frame in it,
    // and the canvas with what lies beside it follows the window's shape.
    Cover::fillParent(view, [presented = QPointer<ViewController>(controller)](const QRect &windowRect) {
        return presented ? presented->presentedFrame(windowRect) : windowRect;
    });
    window->installEventFilter(controller);
    // Beside a portrait canvas the presenter stays in sight, so it gets no disappearance calls.
    const bool presenterLeaves =
        controller->m_presentationStyle == ModalPresentationStyle::FullScreen && m_visible && !inCanvas;
    controller->viewWillAppear(animated);
    if (presenterLeaves)
        viewWillDisappear(animated);
    view->show();
    view->raise();

    QPointer<ViewController> self(this);
    QPointer<ViewController> presented(controller);
    // Both controllers are held by guarded pointers because either may be deleted during the
    // animation. The presenter is hidden only here, so it stays visible beneath the incoming view
    // until that has arrived.
    const auto finish = [self, presented, presenterLeaves, animated] {
        if (!presented)
            return;
        // A resize during the slide-in leaves the animation's end at the old size.
        if (QWidget *host = presented->view()->parentWidget())
            presented->view()->setGeometry(presented->presentedFrame(host->rect()));
        presented->viewDidAppear(animated);
        if (self && presenterLeaves && self->m_presented == presented) {
            self->view()->hide();
            self->viewDidDisappear(animated);
            presented->m_presenterAway = true;
        }
        // The window may have turned during the slide-in.
        if (QWidget *host = presented->view()->parentWidget(); host && presented->m_presenting)
            presented->followWindowShape(host->rect());
    };
    if (!animated) {
        // Without animation viewDidAppear has run before this function returns; only the
        // completion goes through Dispatch::mainAsync.
        finish();
        if (completion)
            Dispatch::mainAsync(std::move(completion));
        return;
    }
    transition(controller, true, window, [finish, completion] {
        finish();
        if (completion)
            completion();
    });
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    ViewController *host = presentationHost();
    if (host != this) {
        // A child whose container presents nothing asks the container's presenter, as the
        // platform does: the container itself is not asked.
        if (!host->m_presented && host->m_presenting)
            host->m_presenting->dismissViewControllerAnimated(animated, std::move(completion));
        else
            host->dismissViewControllerAnimated(animated, std::move(completion));
        return;
    }
    // If A presents B and B presents C, dismissing from A ends both, from B only C. C presents
    // nothing, so its request goes to B and ends C.
    if (!m_presented) {
        if (m_presenting) {
            m_presenting->dismissViewControllerAnimated(animated, std::move(completion));
            return;
        }
        if (completion)
            Dispatch::mainAsync(std::move(completion));
        return;
    }
    QList<ViewController *> chain;
    for (ViewController *vc = m_presented; vc; vc = vc->m_presented)
        chain.append(vc);
    // A presentation still coming in ends first, so every controller has appeared before it disappears.
    for (ViewController *vc : chain) {
        if (vc->isViewLoaded())
            Animator::shared().finish(vc->view());
    }
    // Asked after the animations are finished, since the end of a presentation may be what hides
    // the presenter. isHidden tells an explicit hide from a window that is merely not shown.
    const bool presenterReturns = chain.first()->m_presentationStyle == ModalPresentationStyle::FullScreen
                                  && isViewLoaded() && m_view->isHidden();
    // The links go before any disappearance call, so code run from those calls finds this
    // controller free to present again, and window resizes no longer reach the leaving ones.
    m_presented = nullptr;
    for (ViewController *vc : chain) {
        vc->m_presenting = nullptr;
        vc->m_presented = nullptr;
    }
    endPresented(chain, presenterReturns, animated, std::move(completion));
}

void ViewController::endPresented(const QList<ViewController *> &chain, bool presenterReturns, bool animated,
                                  std::function<void()> completion)
{
    // The topmost controller is told first, the reverse of the order in which they were presented.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->viewWillDisappear(animated);
    if (presenterReturns) {
        // Shown before the animation, so the presenter is already there beneath the leaving view.
        m_view->show();
        viewWillAppear(animated);
    }
    ViewController *top = chain.last();
    // Only the topmost view is animated; those between are hidden at once, or they would show as
    // it leaves.
    for (ViewController *vc : chain) {
        if (vc != top && vc->isViewLoaded())
            vc->view()->hide();
    }
    QPointer<ViewController> self(this);
    QList<QPointer<ViewController>> gone(chain.begin(), chain.end());
    const auto finish = [self, gone, presenterReturns, animated] {
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
            if (!*it)
                continue;
            if ((*it)->isViewLoaded())
                (*it)->view()->hide();
            delete (*it)->m_canvasCover.data();
            (*it)->viewDidDisappear(animated);
        }
        if (self && presenterReturns)
            self->viewDidAppear(animated);
        // The first owns the ones it presented.
        if (gone.first())
            gone.first()->deleteLater();
    };
    // A topmost controller whose view was never loaded has nothing to animate.
    if (!animated || !top->isViewLoaded()) {
        finish();
        if (completion)
            Dispatch::mainAsync(std::move(completion));
        return;
    }
    Window *window = Window::of(top->view());
    if (!window)
        window = presentationWindow();
    transition(top, false, window, [finish, completion] {
        finish();
        if (completion)
            completion();
    });
}

QRect ViewController::presentedFrame(const QRect &windowRect) const
{
    const bool portraitOnly = !(supportedInterfaceOrientations() & InterfaceOrientationMask::Landscape);
    // A portrait or square window is filled whole even by a portrait-only screen.
    if (!portraitOnly || windowRect.width() <= windowRect.height())
        return windowRect;
    // In a window of 1600 by 900 the canvas is 506 wide (506.25 rounded) and starts at x 547, half
    // of the 1094 left over.
    const int width = qRound(windowRect.height() * 9.0 / 16.0);
    return QRect(windowRect.x() + (windowRect.width() - width) / 2, windowRect.y(), width, windowRect.height());
}

int ViewController::supportedInterfaceOrientations() const
{
    // A subclass that leaves out landscape gets the portrait canvas, both in view() and in
    // presentedFrame.
    return InterfaceOrientationMask::All;
}

InterfaceOrientation ViewController::preferredInterfaceOrientationForPresentation() const
{
    return Screen::main().orientation();
}
