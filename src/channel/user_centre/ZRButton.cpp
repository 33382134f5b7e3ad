/*
 * Widens a button's touch area beyond its widget by filtering the parent's mouse events. A left
 * press that hits the parent inside the enlarged area is mapped to the button's coordinates and
 * sent to it, and the moves and release that follow go the same way.
 */
#include "ZRButton.h"

#include <QCoreApplication>
#include <QMouseEvent>

ZRButton::ZRButton(QWidget *parent)
    : Button(parent)
{
    watchParent();
}

bool ZRButton::pointInside(const QPointF &point) const
{
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    // The bounds count as well, so positive insets do not shrink the area.
    return m_touchInsets.inset(bounds).contains(point) || bounds.contains(point);
}

bool ZRButton::hitButton(const QPoint &pos) const
{
    return pointInside(pos) || Button::hitButton(pos);
}

bool ZRButton::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        watchParent();
    return Button::event(event);
}

void ZRButton::watchParent()
{
    if (m_watched == parentWidget())
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = parentWidget();
    // A press begun through the old parent is dropped with it.
    m_forwarding = false;
    if (m_watched)
        m_watched->installEventFilter(this);
}

bool ZRButton::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched != m_watched
        || (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return Button::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPointF local = mapFromParent(mouse->position());
    if (type == QEvent::MouseButtonPress) {
        // Presses within the button's own rectangle are left out, as they reach it directly.
        if (mouse->button() != Qt::LeftButton || !isVisible() || !isEnabled() || rect().contains(local.toPoint())
            || !pointInside(local))
            return false;
        m_forwarding = true;
    } else if (!m_forwarding) {
        return false;
    }
    if (type == QEvent::MouseButtonRelease)
        m_forwarding = false;
    // The parent holds the press; the button plays it as its own.
    QMouseEvent forwarded(type, local, mouse->scenePosition(), mouse->globalPosition(), mouse->button(), mouse->buttons(),
                          mouse->modifiers(), mouse->pointingDevice());
    QCoreApplication::sendEvent(this, &forwarded);
    // Consumed here, so the parent does not act on it too.
    return true;
}
