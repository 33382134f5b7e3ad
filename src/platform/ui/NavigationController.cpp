/*
 * Keeps a stack of view controllers and shows the top one's view in an area below a navigation
 * bar. Pushes and pops change the stack, hand the bar the new top item, place the views and then
 * slide them or switch at once. Both first finish a running transition, so its closing steps are
 * done before the stack changes again. The stack may be filled before the view exists; loadView()
 * then attaches the top controller. Appearance calls are made only while this controller is
 * visible.
 */
#include "NavigationController.h"

#include "Animator.h"
#include "KeyFocus.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "PointScale.h"
#include "View.h"

#include <QAbstractButton>
#include <QEvent>

NavigationController::NavigationController(ViewController *rootViewController, QObject *parent)
    : ViewController(parent)
{
    if (rootViewController)
        pushViewController(rootViewController, false);
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> list;
    for (const auto &vc : m_stack) {
        if (vc)
            list.append(vc);
    }
    return list;
}

ViewController *NavigationController::topViewController() const
{
    const QList<ViewController *> list = viewControllers();
    return list.isEmpty() ? nullptr : list.last();
}

NavigationBar *NavigationController::navigationBar()
{
    // The bar is made in loadView(), so the view has to be loaded first.
    view();
    return m_bar;
}

QWidget *NavigationController::loadView()
{
    auto *root = new View;
    m_root = root;
    m_content = new View(root);
    m_bar = new NavigationBar(root);
    connect(m_bar, &NavigationBar::backTapped, this, [this] { popViewControllerAnimated(true); });
    root->installEventFilter(this);
    // Esc is the bar's way back: the top screen's left item (its own back, which may close the
    // stack), else the back button.
    KeyFocus::setBackAction(root, [this] {
        if (m_barHidden || !m_bar->isVisible())
            return false;
        QWidget *left = m_bar->leftView();
        auto *button = qobject_cast<QAbstractButton *>(left);
        // The left view may be a container; the first button found inside it is then the one to
        // click.
        if (!button && left)
            button = left->findChild<QAbstractButton *>();
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        button->click();
        return true;
    });
    // Controllers pushed before loading have no place for their views yet; only the top one is
    // needed now, and a pop attaches the one it reveals.
    if (ViewController *top = topViewController()) {
        top->view()->setParent(m_content);
        top->view()->show();
    }
    showTopItem();
    layout();
    return root;
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layout();
    return ViewController::eventFilter(watched, event);
}

QRect NavigationController::contentRect()
{
    // layout() runs inside loadView(), before the root has been returned, so the root is read from
    // the field.
    const QRect all = m_root ? m_root->rect() : view()->rect();
    const int top = m_barHidden ? 0 : (m_bar ? m_bar->barHeight() : NavigationBar::defaultHeight());
    return QRect(0, top, all.width(), qMax(0, all.height() - top));
}

QRect NavigationController::contentBounds() const
{
    return m_content ? QRect(QPoint(0, 0), m_content->size()) : QRect();
}

void NavigationController::layout()
{
    if (!m_bar)
        return;
    // Comes before contentRect(), since the bar's height there depends on the scale.
    if (m_scalesWithWindow)
        m_bar->setPointScale(PointScale::of(m_root));
    const QRect content = contentRect();
    m_bar->setGeometry(0, 0, m_root->width(), m_bar->barHeight());
    m_bar->setVisible(!m_barHidden);
    m_content->setGeometry(content);
    // Views lower in the stack are not resized here; a pop gives them the current size as it
    // reveals them.
    if (ViewController *top = topViewController())
        top->view()->setGeometry(QRect(QPoint(0, 0), content.size()));
}

void NavigationController::setScalesWithWindow(bool scales)
{
    m_scalesWithWindow = scales;
    if (isViewLoaded())
        layout();
}

void NavigationController::setNavigationBarHidden(bool hidden)
{
    m_barHidden = hidden;
    if (isViewLoaded())
        layout();
}

void NavigationController::showTopItem()
{
    if (!m_bar)
        return;
    ViewController *top = topViewController();
    m_bar->showItem(top ? top->navigationItem() : nullptr, m_stack.size() > 1);
}

void NavigationController::completeTransition()
{
    // The list is copied and emptied first, so a slide started while these finish is recorded anew
    // instead of changing the list being walked.
    const auto moving = m_moving;
    m_moving.clear();
    for (const auto &view : moving) {
        if (view)
            Animator::shared().finish(view);
    }
}

void NavigationController::slide(QWidget *view, const QRect &from, const QRect &to, std::function<void()> done)
{
    view->setGeometry(from);
    m_moving.append(view);
    // The completion's flag is ignored: done runs whatever its value.
    Animation(PushMs).frame(view, QRectF(to)).completion([done](bool) { done(); }).start();
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    // A controller can be in the stack only once, and a null or this controller itself is refused.
    if (!controller || controller == this || viewControllers().contains(controller))
        return;
    completeTransition();
    ViewController *from = topViewController();
    addChildViewController(controller);
    m_stack.append(controller);
    emit stackChanged();
    if (!isViewLoaded())
        return;

    QWidget *incoming = controller->view();
    incoming->setParent(m_content);
    incoming->setGeometry(contentBounds());
    showTopItem();
    // Read once and kept for the closing step, so that each "will" call gets its "did" call even
    // if visibility changes during the slide.
    const bool onScreen = isVisible();
    if (onScreen) {
        if (from)
            from->viewWillDisappear(animated);
        controller->viewWillAppear(animated);
    }
    // The appearance calls may show or hide the bar (a root page without one): the area
    // is taken after them.
    const QRect area = contentBounds();
    incoming->setGeometry(area);
    incoming->show();
    incoming->raise();

    // The closing step may run after the slide, when any of the three may have been deleted.
    QPointer<NavigationController> self(this);
    QPointer<ViewController> previous(from);
    QPointer<ViewController> next(controller);
    const auto done = [self, previous, next, onScreen, animated] {
        if (previous) {
            previous->view()->hide();
            // The slide leaves the old view a third of the width to the left; this puts it back,
            // hidden.
            if (self)
                previous->view()->setGeometry(self->contentBounds());
            if (onScreen)
                previous->viewDidDisappear(animated);
        }
        if (next && onScreen)
            next->viewDidAppear(animated);
    };
    if (!animated || !from) {
        done();
        return;
    }
    const int w = area.width();
    // In a 375 wide area the old view moves from 0 to -125 while the new one comes from 375 to 0.
    // Only the second slide carries the closing step, so it runs once.
    slide(from->view(), from->view()->geometry(), from->view()->geometry().translated(-w / 3, 0), [] {});
    slide(incoming, area.translated(w, 0), area, done);
}

bool NavigationController::popViewControllerAnimated(bool animated)
{
    completeTransition();
    // The last controller stays, so the stack is not emptied by going back.
    if (viewControllers().size() < 2)
        return false;
    ViewController *from = topViewController();
    // Removed before showTopItem(), so that the bar takes the item of the controller below and
    // drops the back button when that is the root.
    m_stack.removeAll(from);
    ViewController *to = topViewController();
    showTopItem();
    emit stackChanged();
    const bool onScreen = isVisible();
    if (!isViewLoaded()) {
        from->removeFromParentViewController();
        from->deleteLater();
        return true;
    }

    QWidget *revealed = to->view();
    revealed->setParent(m_content);
    revealed->setGeometry(contentBounds());
    if (onScreen) {
        from->viewWillDisappear(animated);
        to->viewWillAppear(animated);
    }
    const QRect area = contentBounds();
    revealed->setGeometry(area);
    revealed->show();
    // Asking an unloaded controller for its view would build one just to cover or hide it.
    if (from->isViewLoaded())
        revealed->stackUnder(from->view());

    QPointer<ViewController> leaving(from);
    QPointer<ViewController> arriving(to);
    const auto done = [leaving, arriving, onScreen, animated] {
        if (leaving) {
            if (leaving->isViewLoaded())
                leaving->view()->hide();
            if (onScreen)
                leaving->viewDidDisappear(animated);
            leaving->removeFromParentViewController();
            // A popped controller is destroyed, so callers must not keep using its pointer.
            // Deletion waits for the event loop, since the pop may come from a handler of its own
            // button.
            leaving->deleteLater();
        }
        if (arriving && onScreen)
            arriving->viewDidAppear(animated);
    };
    if (!animated || !from->isViewLoaded()) {
        done();
        return true;
    }
    const int w = area.width();
    // The reverse of a push: the revealed view comes from a third of the width to the left while
    // the leaving one, above it, moves out by the full width.
    slide(revealed, area.translated(-w / 3, 0), area, [] {});
    slide(from->view(), from->view()->geometry(), from->view()->geometry().translated(w, 0), done);
    return true;
}

void NavigationController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Only the top controller hears of the container's own appearance; push and pop make these
    // calls themselves for the two controllers they exchange.
    if (ViewController *top = topViewController())
        top->viewWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    if (ViewController *top = topViewController())
        top->viewDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (ViewController *top = topViewController())
        top->viewWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    if (ViewController *top = topViewController())
        top->viewDidDisappear(animated);
}
