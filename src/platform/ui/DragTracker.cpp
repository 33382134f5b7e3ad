#include "DragTracker.h"

#include "Clock.h"

#include <algorithm>

#include <QGuiApplication>
#include <QList>
#include <QLineF>
#include <QMouseEvent>
#include <QStyleHints>

namespace {
constexpr qint64 VelocityWindowMs = 100;

QList<DragTracker *> &liveTrackers()
{
    static QList<DragTracker *> trackers;
    return trackers;
}

int depth(const QWidget *widget)
{
    int levels = 0;
    for (; widget; widget = widget->parentWidget())
        ++levels;
    return levels;
}
} // namespace

DragTracker::DragTracker(QWidget *view)
    : QObject(view)
    , m_view(view)
    , m_threshold(QGuiApplication::styleHints()->startDragDistance())
{
    // Presses on subviews never reach the view itself, so the whole application is watched
    // and only touches inside the view are kept.
    qApp->installEventFilter(this);
    liveTrackers().append(this);
}

DragTracker::~DragTracker()
{
    liveTrackers().removeOne(this);
    qApp->removeEventFilter(this);
}

QPointF DragTracker::locationIn(const QWidget *widget) const
{
    return widget->mapFromGlobal(m_last);
}

QPointF DragTracker::pressLocationIn(const QWidget *widget) const
{
    return widget->mapFromGlobal(m_press);
}

QPointF DragTracker::velocity() const
{
    if (m_samples.size() < 2)
        return {};
    const Sample &first = m_samples.front();
    const Sample &last = m_samples.back();
    const qint64 dt = last.ms - first.ms;
    return dt > 0 ? (last.position - first.position) / double(dt) : QPointF();
}

void DragTracker::sample()
{
    const qint64 now = Clock::current().nowMs();
    m_samples.push_back({now, m_last});
    std::erase_if(m_samples, [now](const Sample &s) { return now - s.ms > VelocityWindowMs; });
}

// A claimed touch is eaten before the widgets under the finger see it, which would also keep it
// from the trackers of enclosing views that filter after this one: those get it here, the
// nearest first, so a list stopped by the touch still lets the pager around it take a sideways
// drag. A tracker that already saw the event takes it as handed on.
bool DragTracker::keepFromContent(QObject *watched, QEvent *event)
{
    QList<QPointer<DragTracker>> enclosing;
    for (DragTracker *tracker : liveTrackers()) {
        if (tracker != this && tracker->m_view && m_view && tracker->m_view->isAncestorOf(m_view))
            enclosing.append(tracker);
    }
    std::sort(enclosing.begin(), enclosing.end(), [](const QPointer<DragTracker> &a, const QPointer<DragTracker> &b) {
        return depth(a->m_view) > depth(b->m_view);
    });
    for (const QPointer<DragTracker> &tracker : enclosing) {
        if (tracker && tracker->eventFilter(watched, event))
            break;
    }
    return true;
}

// A release far outside: a button lets go without clicking, and forgets the press.
void DragTracker::cancelPress()
{
    QWidget *receiver = m_pressReceiver;
    if (!receiver || receiver == m_view)
        return;
    const QPointF outside(-1e6, -1e6);
    QMouseEvent release(QEvent::MouseButtonRelease, outside, receiver->mapToGlobal(outside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    m_cancelling = true;
    QCoreApplication::sendEvent(receiver, &release);
    m_cancelling = false;
}

bool DragTracker::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (m_cancelling || !widget || !m_view || (widget != m_view && !m_view->isAncestorOf(widget)))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    QPointer<DragTracker> self(this);

    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The same press handed on to a parent: that parent took it.
        if (m_tracking && mouse->timestamp() == m_pressTimestamp) {
            m_pressReceiver = widget;
            return false;
        }
        m_tracking = true;
        m_dragging = false;
        m_moves = 0;
        m_pressTimestamp = mouse->timestamp();
        m_press = m_last = mouse->globalPosition();
        m_pressReceiver = widget;
        m_claimed = false;
        m_samples.clear();
        sample();
        emit pressed();
        if (!self || !m_claimed)
            return false;
        m_pressReceiver = m_view;
        return keepFromContent(watched, event);
    }

    if (type == QEvent::MouseMove) {
        if (!m_tracking || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const bool handedOn = mouse->timestamp() == m_moveTimestamp && mouse->globalPosition() == m_last;
        if (handedOn)
            return m_claimed || (m_dragging && m_cancelsPress);
        m_moveTimestamp = mouse->timestamp();
        m_last = mouse->globalPosition();
        ++m_moves;
        sample();
        if (!m_dragging) {
            const QPointF moved = translation();
            const bool begins = m_shouldBegin ? m_shouldBegin(moved) : QLineF(QPointF(), moved).length() >= m_threshold;
            if (!begins)
                return m_claimed && keepFromContent(watched, event);
            m_dragging = true;
            if (m_cancelsPress && !m_claimed)
                cancelPress();
            emit dragBegan();
            if (!self)
                return true;
        }
        emit dragMoved();
        return m_cancelsPress || m_claimed;
    }

    // Release.
    if (mouse->button() != Qt::LeftButton || !m_tracking)
        return false;
    m_tracking = false;
    m_last = mouse->globalPosition();
    sample();
    const bool dragged = m_dragging;
    const bool claimed = m_claimed;
    m_dragging = false;
    m_claimed = false;
    emit released(dragged);
    if (self && claimed && !dragged)
        return keepFromContent(watched, event);
    return claimed || (dragged && m_cancelsPress);
}
