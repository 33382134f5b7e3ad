/*
 * Keeps the windows as children of the main screen's widget, stacked in the order of that widget's
 * children. Creating, showing or re-levelling a window ends in keepLevels(), which puts those
 * above the normal level back on top. Changes to a window's size, background or subviews lead to
 * updateMask(), which cuts the window to what it shows. The key and application windows are held
 * in guarded pointers, which become null when the window is destroyed.
 */
#include "Window.h"

#include "KeyFocus.h"
#include "Screen.h"
#include "ViewController.h"

#include <QChildEvent>
#include <QRegion>
#include <algorithm>

namespace {
QList<Window *> &allWindows()
{
    static QList<Window *> list;
    return list;
}
QPointer<Window> g_keyWindow;
QPointer<Window> g_applicationWindow;
} // namespace

Window::Window()
    : ViewMixin<QWidget>(Screen::main().widget())
{
    setProperty("h5host_window", true);
    setGeometry(parentWidget()->rect());
    allWindows().append(this);
    updateMask();
    // Made on top of the others: below those of a higher level.
    keepLevels();
}

Window::~Window()
{
    // Taken off the list first, so windows() already leaves this one out while the controller is
    // being destroyed.
    allWindows().removeAll(this);
    // Controllers go before the views they hold, as their destructors may still use them.
    delete m_root;
}

void Window::setRootViewController(ViewController *controller)
{
    // Setting the same controller again must stop here, or it would be scheduled for deletion
    // below and installed as well.
    if (m_root == controller)
        return;
    if (m_root) {
        m_root->view()->hide();
        // Deleted from the event loop, so a method of the old controller that led here can still
        // finish.
        m_root->deleteLater();
    }
    m_root = controller;
    if (controller) {
        controller->setParent(this);
        QWidget *view = controller->view();
        view->setParent(this);
        view->setGeometry(rect());
        // A window of its own over the game's is a screen over it.
        if (this != g_applicationWindow)
            KeyFocus::cover(this);
        controller->viewWillAppear(false);
        view->show();
        // The root view goes beneath subviews that were put on the window before it.
        view->lower();
        controller->viewDidAppear(false);
    }
    updateMask();
}

void Window::setWindowLevel(int level)
{
    m_level = level;
    keepLevels();
}

void Window::keepLevels()
{
    QList<Window *> raised;
    for (Window *window : windows()) {
        if (window->m_level > NormalLevel)
            raised.append(window);
    }
    // Raising from the lowest level up leaves the highest on top: levels 2000, 0, 1000 from the
    // back become 0, 1000, 2000. The stable sort keeps windows of equal level in their present
    // order.
    std::stable_sort(raised.begin(), raised.end(), [](const Window *a, const Window *b) { return a->m_level < b->m_level; });
    for (Window *window : std::as_const(raised))
        window->raise();
}

void Window::makeKeyAndVisible()
{
    g_keyWindow = this;
    show();
}

void Window::setVisible(bool visible)
{
    ViewMixin<QWidget>::setVisible(visible);
    if (!visible)
        return;
    raise();
    keepLevels();
    if (parentWidget() && !parentWidget()->isVisible())
        parentWidget()->show();
}

void Window::setBackgroundColor(const QColor &color)
{
    ViewMixin<QWidget>::setBackgroundColor(color);
    updateMask();
}

bool Window::isKeyWindow() const
{
    return g_keyWindow == this;
}

Window *Window::keyWindow()
{
    // A hidden key window keeps its role: isKeyWindow() stays true for it, and showing it again
    // makes it the answer here.
    if (g_keyWindow && g_keyWindow->isVisible())
        return g_keyWindow;
    return nullptr;
}

Window *Window::applicationWindow()
{
    if (!g_applicationWindow)
        g_applicationWindow = new Window;
    return g_applicationWindow;
}

QList<Window *> Window::windows()
{
    QList<Window *> ordered;
    for (QObject *child : Screen::main().widget()->children()) {
        if (auto *window = qobject_cast<Window *>(child); window && allWindows().contains(window))
            ordered.append(window);
    }
    return ordered;
}

Window *Window::of(const QWidget *widget)
{
    for (auto *w = widget; w; w = w->parentWidget()) {
        if (auto *window = qobject_cast<Window *>(const_cast<QWidget *>(w)))
            return window;
    }
    return nullptr;
}

bool Window::event(QEvent *event)
{
    if (event->type() == ViewLayer::maskChangedEvent()) {
        updateMask();
        return true;
    }
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        // The child may still be under construction when it is added, so only its widget flag is
        // asked, with no cast to its class.
        auto *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType()) {
            if (event->type() == QEvent::ChildAdded)
                child->installEventFilter(this);
            updateMask();
        }
    }
    return ViewMixin<QWidget>::event(event);
}

bool Window::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // A child moved to another parent still has this filter installed, so its events are
        // ignored here.
        if (watched->parent() == this)
            updateMask();
        break;
    default:
        break;
    }
    return ViewMixin<QWidget>::eventFilter(watched, event);
}

void Window::resizeEvent(QResizeEvent *event)
{
    ViewMixin<QWidget>::resizeEvent(event);
    if (m_root && m_root->isViewLoaded())
        m_root->view()->setGeometry(rect());
    // The background's part of the mask is rect(), which has just changed.
    updateMask();
}

// Touches reach the window only where one of its subviews is (the turned shape of a
// turned one); elsewhere they fall through to the windows below.
void Window::updateMask()
{
    QRegion region;
    if (backgroundColor().alpha() > 0)
        region = rect();
    // isHidden() rather than isVisible() lets a subview count before the window itself is shown. A
    // subview's mask is in its own coordinates, so it is moved by the subview's position.
    for (QObject *child : children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isHidden())
            region += w->mask().isEmpty() ? QRegion(w->geometry()) : w->mask().translated(w->pos());
    }
    // An empty region would remove the mask and let the whole window take touches; one pixel
    // outside the window keeps a mask that covers nothing.
    if (region.isEmpty())
        region = QRect(-1, -1, 1, 1);
    setMask(region);
}
