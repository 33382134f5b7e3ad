#include "KeyFocus.h"

#include "TestHooks.h"
#include "Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace {

// The widget and its ancestors, the top-level first.
QList<const QWidget *> lineage(const QWidget *widget)
{
    QList<const QWidget *> chain;
    for (const QWidget *w = widget; w; w = w->parentWidget())
        chain.prepend(w);
    return chain;
}

// Whether a is drawn over b: a inside b, or a's branch raised above b's under their nearest
// common ancestor. Widgets of different top-level windows are not compared.
bool isInFront(const QWidget *a, const QWidget *b)
{
    const QList<const QWidget *> la = lineage(a);
    const QList<const QWidget *> lb = lineage(b);
    if (la.first() != lb.first())
        return false;
    qsizetype i = 0;
    while (i < la.size() && i < lb.size() && la.at(i) == lb.at(i))
        ++i;
    if (i == la.size())
        return false; // a is b or one of its ancestors
    if (i == lb.size())
        return true; // a lies inside b
    const QObjectList &siblings = la.at(i - 1)->children();
    return siblings.indexOf(la.at(i)) > siblings.indexOf(lb.at(i));
}

bool isKeyEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

KeyFocus &KeyFocus::shared()
{
    static KeyFocus *focus = [] {
        TestHooks::onReset([] { KeyFocus::resetForTesting(); });
        auto *made = new KeyFocus;
        qApp->installEventFilter(made);
        return made;
    }();
    return *focus;
}

void KeyFocus::resetForTesting()
{
    KeyFocus &focus = shared();
    focus.m_covers.clear();
    focus.m_before = nullptr;
    focus.m_covered = false;
}

void KeyFocus::cover(QWidget *view)
{
    if (!view)
        return;
    KeyFocus &focus = shared();
    if (focus.m_covers.contains(view))
        return;
    focus.m_covers.append(view);
    connect(view, &QObject::destroyed, &focus, [&focus] { focus.updateSoon(); });
    if (view->isVisible())
        focus.update();
}

QWidget *KeyFocus::frontCover() const
{
    QWidget *front = nullptr;
    for (const QPointer<QWidget> &view : m_covers) {
        if (view && view->isVisible() && (!front || isInFront(view, front)))
            front = view;
    }
    return front;
}

bool KeyFocus::takesKeys(const QWidget *widget) const
{
    const QWidget *front = frontCover();
    return !front || widget == front || isInFront(widget, front) || lineage(widget).first() != lineage(front).first();
}

// The filter sees every object of the application, the web engine's own among them, which are
// built without run-time type information: the undefined-behaviour checker cannot read their type
// and would take any call on them for a call on the wrong type. Only QObject's own non-virtual
// isWidgetType() is asked of an object before it is known to be a widget.
__attribute__((no_sanitize("vptr"))) bool KeyFocus::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (isKeyEvent(type)) {
        // Keys meant for what lies under a cover go nowhere; those that the front screen's
        // widgets passed on to it reach here too, on their way to its parents.
        if (watched->isWidgetType() && !takesKeys(static_cast<QWidget *>(watched))) {
            if (type == QEvent::KeyPress)
                keyUnused(static_cast<QKeyEvent *>(event));
            event->accept();
            return true;
        }
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    switch (type) {
    case QEvent::Show:
        // At once: a presentation may hide what had the keyboard right after showing the cover.
        if (m_covers.contains(widget))
            update();
        break;
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        if (m_covers.contains(widget))
            updateSoon();
        break;
    case QEvent::FocusIn:
        if (m_covered && !takesKeys(widget))
            updateSoon();
        break;
    default:
        break;
    }
    return false;
}

void KeyFocus::setBackAction(QWidget *screen, KeyAction action)
{
    declare(screen, std::move(action), true);
}

void KeyFocus::setDefaultAction(QWidget *screen, KeyAction action)
{
    declare(screen, std::move(action), false);
}

namespace {
KeyFocus::KeyAction clickOf(QAbstractButton *button)
{
    if (!button)
        return {};
    return [button = QPointer<QAbstractButton>(button)] {
        if (!button || !button->isVisible() || !button->isEnabled())
            return false;
        button->click();
        return true;
    };
}
} // namespace

void KeyFocus::setBackButton(QWidget *screen, QAbstractButton *button)
{
    declare(screen, clickOf(button), true);
}

void KeyFocus::setDefaultButton(QWidget *screen, QAbstractButton *button)
{
    declare(screen, clickOf(button), false);
}

void KeyFocus::declare(QWidget *screen, KeyAction action, bool back)
{
    if (!screen)
        return;
    KeyFocus &focus = shared();
    if (!focus.m_actions.contains(screen))
        connect(screen, &QObject::destroyed, &focus, [&focus, screen] { focus.m_actions.remove(screen); });
    Actions &actions = focus.m_actions[screen];
    (back ? actions.back : actions.enter) = std::move(action);
}

bool KeyFocus::runFront(bool back)
{
    QWidget *front = frontCover();
    if (!front)
        return false;
    QList<QWidget *> screens;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        QWidget *screen = it.key();
        if ((back ? it->back : it->enter) && screen->isVisible() && (screen == front || isInFront(screen, front)))
            screens.append(screen);
    }
    std::sort(screens.begin(), screens.end(), [](const QWidget *a, const QWidget *b) { return isInFront(a, b); });
    QList<QPointer<QWidget>> asked(screens.cbegin(), screens.cend());
    for (const QPointer<QWidget> &screen : asked) {
        // An earlier action may have closed the others.
        if (!screen || !m_actions.contains(screen))
            continue;
        // Copied: the action may take its screen away.
        const KeyAction action = back ? m_actions.value(screen).back : m_actions.value(screen).enter;
        if (action && action())
            return true;
    }
    return false;
}

bool KeyFocus::goBack()
{
    return runFront(true);
}

bool KeyFocus::pressDefault()
{
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if (button && button->isVisible() && button->isEnabled() && takesKeys(button) && frontCover()) {
        button->click();
        return true;
    }
    return runFront(false);
}

void KeyFocus::keyUnused(const QKeyEvent *event)
{
    if (event->isAutoRepeat() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return;
    // Dispatched after the key's delivery: an action may close the screen the key is still going through.
    const int key = event->key();
    if (key == Qt::Key_Escape)
        QMetaObject::invokeMethod(this, [this] { goBack(); }, Qt::QueuedConnection);
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        QMetaObject::invokeMethod(this, [this] { pressDefault(); }, Qt::QueuedConnection);
}

QList<QWidget *> KeyFocus::shownCovers() const
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &view : m_covers) {
        if (view && view->isVisible())
            shown.append(view);
    }
    return shown;
}

void KeyFocus::updateSoon()
{
    if (m_updateQueued)
        return;
    m_updateQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_updateQueued = false;
        update();
    }, Qt::QueuedConnection);
}

bool KeyFocus::focusNextPrevChild(bool next)
{
    m_covers.removeAll(nullptr);
    QWidget *front = frontCover();
    if (!front && !m_covered)
        return false;
    QWidget *focused = QApplication::focusWidget();
    // The focused widget is being hidden or disabled (a cover closing, or a field in one): Qt
    // would hand the keyboard on along the chain, and a web page that gets it with a tab reason
    // focuses its first element. The keyboard goes where it belongs instead.
    if (!front || !focused || !focused->isVisible() || !focused->isEnabled()) {
        update();
        return true;
    }
    if (QWidget *target = nextInCover(front, next))
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Else the keys stay where they are: nothing under the cover hears them.
    return true;
}

QWidget *KeyFocus::nextInCover(QWidget *front, bool next) const
{
    QWidget *start = QApplication::focusWidget();
    if (!start || !takesKeys(start))
        start = front;
    QWidget *w = start;
    // The chain is a ring; the bound only guards against one that is not.
    for (int steps = 0; steps < 100000; ++steps) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return nullptr;
        // A screen's buttons take Tab too, though none takes the keyboard over the game.
        const bool takesTab = (w->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton *>(w);
        if (!w->isWindow() && takesTab && !w->focusProxy() && w->isVisible() && w->isEnabled()
            && (w == front || isInFront(w, front)))
            return w;
    }
    return nullptr;
}

void KeyFocus::update()
{
    updateFocus();
    emit coversChanged();
}

void KeyFocus::updateFocus()
{
    m_covers.removeAll(nullptr);
    QWidget *front = frontCover();
    QWidget *focused = QApplication::focusWidget();
    if (front) {
        if (!m_covered) {
            m_covered = true;
            m_before = focused && !isInFront(focused, front) && focused != front ? focused : nullptr;
        }
        // A focused widget being hidden or disabled keeps the keyboard no more.
        if (!focused || !focused->isVisible() || !focused->isEnabled() || !takesKeys(focused))
            front->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!m_covered)
        return;
    m_covered = false;
    QWidget *back = m_before && m_before->isVisible() ? m_before.data() : pageWidget();
    m_before = nullptr;
    if (back)
        back->setFocus(Qt::OtherFocusReason);
}

QWidget *KeyFocus::pageWidget() const
{
    const QList<Window *> windows = Window::windows();
    for (Window *window : windows) {
        if (!window->isVisible())
            continue;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                return w;
        }
    }
    return nullptr;
}
