/*
 * Slides one shared area up from the bottom edge of the responder's window and back down, lending
 * it the responder's input view meanwhile. show() borrows the view and hide() starts the way down,
 * both through place(), which records the end frame at once and animates towards it. The view goes
 * back to its former parent when the slide down finishes, when another replaces it or when the
 * responder is destroyed. Whether a responder is set decides what counts as visible.
 */
#include "Keyboard.h"

#include "Animation.h"
#include "NotificationCenter.h"
#include "PointScale.h"
#include "TestHooks.h"
#include "View.h"
#include "ViewTree.h"
#include "Window.h"

namespace {

Keyboard *instance = nullptr;

QWidget *windowOf(QWidget *view)
{
    if (Window *window = Window::of(view))
        return window;
    return view->window();
}

} // namespace

Keyboard &Keyboard::shared()
{
    if (!instance) {
        instance = new Keyboard;
        // Registered once per process, though each reset makes way for a new instance.
        static const bool hooked = [] {
            TestHooks::onReset(&Keyboard::resetForTesting);
            return true;
        }();
        Q_UNUSED(hooked);
    }
    return *instance;
}

void Keyboard::resetForTesting()
{
    if (!instance)
        return;
    // The borrowed view must leave the area first, or deleting the area would delete it as a
    // child.
    instance->releaseInputView();
    delete instance->m_area;
    delete instance;
    instance = nullptr;
}

QWidget *Keyboard::area() const
{
    return m_area;
}

void Keyboard::show(QWidget *responder, QWidget *inputView)
{
    if (!responder)
        return;
    QWidget *window = windowOf(responder);
    // Read before the responder and the area's parent change below; it decides whether the area
    // slides in from under the window or moves from where it is.
    const bool wasVisible = m_responder && m_area && m_area->parentWidget() == window;
    if (m_responder != responder) {
        // Otherwise the old responder's destruction would take down the keyboard of the new one.
        if (m_responder)
            disconnect(m_responder, &QObject::destroyed, this, nullptr);
        // A responder that goes away takes the keyboard with it.
        connect(responder, &QObject::destroyed, this, [this] {
            releaseInputView();
            if (m_area)
                m_area->hide();
            post(WillHideNotification, m_frame);
        });
        m_responder = responder;
    }
    // There is room for one remembered parent, so the old view goes home before the new one is
    // taken.
    if (m_inputView != inputView)
        releaseInputView();

    if (!m_area) {
        m_area = new View(window);
    } else if (m_area->parentWidget() != window) {
        m_area->setParent(window);
    }

    // A portrait canvas on a landscape window has its keyboard under it, as wide as it, drawn
    // at its scale.
    PointScale::setPortraitCanvas(m_area, PointScale::inPortraitCanvas(responder));
    const QRectF span = ViewTree::screenSpanOf(responder, window);
    const double left = span.x();
    const double width = span.width();
    const double height = window->height();
    double areaHeight = SystemHeight;
    if (inputView) {
        areaHeight = inputView->height();
        // A view shown again already sits in the area; recording that as its parent would lose the
        // real one.
        if (inputView->parentWidget() != m_area) {
            m_inputViewParent = inputView->parentWidget();
            inputView->setParent(m_area);
        }
        m_inputView = inputView;
        inputView->setGeometry(0, 0, int(width), int(areaHeight));
        inputView->show();
    }

    const QRectF end(left, height - areaHeight, width, areaHeight);
    if (!wasVisible)
        m_area->setFrame(QRectF(left, height, width, areaHeight));
    // Qt hides a widget when it is given a new parent, and a finished slide down hides the area
    // too.
    m_area->show();
    m_area->raise();
    place(window, end);
    post(WillChangeFrameNotification, end);
    post(WillShowNotification, end);
}

void Keyboard::hide(QWidget *responder)
{
    if (!responder || responder != m_responder || !m_area)
        return;
    disconnect(m_responder, &QObject::destroyed, this, nullptr);
    // Cleared before place(), which takes a missing responder to mean the area is on its way out.
    m_responder = nullptr;
    QWidget *window = m_area->parentWidget();
    // In a window 800 high, an area 250 high moves from y 550 to y 800, just out of sight.
    const QRectF end(m_frame.x(), window->height(), m_frame.width(), m_frame.height());
    place(window, end);
    post(WillChangeFrameNotification, end);
    post(WillHideNotification, end);
}

void Keyboard::place(QWidget *window, const QRectF &frame)
{
    Q_UNUSED(window);
    // Set ahead of the animation, so observers of the notifications that follow already read the
    // end frame from frame().
    m_frame = frame;
    QPointer<View> area = m_area;
    const bool hiding = !m_responder;
    Animation(qint64(AnimationDuration * 1000))
        .frame(area, frame)
        .completion(this,
                    [this, area, hiding](bool finished) {
                        // Hidden for good only when no new show took over on the way down.
                        if (finished && hiding && !m_responder && area) {
                            area->hide();
                            releaseInputView();
                        }
                    })
        .start();
}

// A view that had no parent when it was shown counts as ownerless too, and is deleted later.
void Keyboard::releaseInputView()
{
    if (!m_inputView)
        return;
    QWidget *view = m_inputView;
    m_inputView = nullptr;
    view->hide();
    QWidget *owner = m_inputViewParent;
    m_inputViewParent = nullptr;
    view->setParent(owner);
    // Its owner went while it showed: nothing else would take it down.
    if (!owner)
        view->deleteLater();
}

void Keyboard::post(const QString &name, const QRectF &frame)
{
    NotificationCenter::defaultCenter().post(name, {{FrameEndUserInfoKey, frame}, {AnimationDurationUserInfoKey, AnimationDuration}});
}
