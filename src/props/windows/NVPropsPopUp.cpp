/*
 * Puts a pop-up on a blurred cover over a window, keeps it placed while the window changes size,
 * and later removes both. present() notes the centred axes and the offset from the window's
 * centre; the cover's resized signal moves the box by them, and its settled signal lays the views
 * out again at the new scale. dissmiss() only sets a flag and queues the removal, so the pop-up
 * can still be used in the same turn.
 */
#include "NVPropsPopUp.h"

#include "Button.h"
#include "Clock.h"
#include "Cover.h"
#include "Dispatch.h"
#include "KeyFocus.h"
#include "NVPropsStyle.h"
#include "NVScale.h"
#include "Screen.h"
#include "Window.h"

#include <QApplication>

// s(1) reads m_landscape, so m_landscape must stay declared before m_drawnScale.
NVPropsPopUp::NVPropsPopUp()
    : m_landscape(Screen::main().isLandscape())
    , m_drawnScale(s(1))
{
    setGeometry(QRect());
}

NVPropsPopUp::~NVPropsPopUp()
{
    // The pointer is null when the cover has already gone, with its window for instance, and the
    // delete then does nothing.
    delete m_coverView;
}

double NVPropsPopUp::s(double x) const
{
    return m_landscape ? NVScaleLandscape(x) : NVScalePortrait(x);
}

QRectF NVPropsPopUp::designFrame(double x, double y, double width, double height) const
{
    return QRectF(s(x), s(y), s(width), s(height));
}

double NVPropsPopUp::points(double length) const
{
    return NVPropsStyle::points(m_landscape, length);
}

QFont NVPropsPopUp::font(const QString &name, double size) const
{
    return NVPropsStyle::font(m_landscape, name, size);
}

void NVPropsPopUp::dressCloseButton(Button *closeBtn, double x, double y, QWidget *frameArt)
{
    KeyFocus::setBackButton(this, closeBtn);
    closeBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/time_gift_selectclose"));
    closeBtn->setAccessibleName(QStringLiteral("关闭"));
    closeBtn->setFrame(designFrame(x, y, 36, 36));
    if (frameArt && !m_landscape) {
        closeBtn->setParent(frameArt);
        // setParent() hides a widget, so the button has to be shown again.
        closeBtn->show();
    }
}

void NVPropsPopUp::presentCentred(const QSizeF &size, double dimAlpha)
{
    Window *window = Window::keyWindow();
    if (!window)
        window = Window::applicationWindow();
    QRectF box(QPointF(), size);
    box.moveCenter(QRectF(window->rect()).center());
    present(window, box, dimAlpha, Qt::Horizontal | Qt::Vertical);
}

void NVPropsPopUp::dismissThen(const std::function<void()> &block)
{
    // The block may be a member of this very pop-up; the copy stays valid if running it replaces
    // that member or destroys the pop-up.
    const std::function<void()> copy = block;
    dissmiss();
    if (copy)
        copy();
}

void NVPropsPopUp::present(Window *window, const QRectF &frame, double dimAlpha, Qt::Orientations centred)
{
    if (!window || m_dismissed)
        return;
    // Presenting again replaces the cover; deleting the old one also ends its connections to this
    // pop-up.
    delete m_coverView;
    m_coverView = new Cover(window, dimAlpha, Cover::BlurStyle::Dark, 0.5);
    m_centred = centred;
    // In a window 1000 wide, a box centred at x 700 has the offset 200. When the window grows to
    // 1200, a horizontally centred box moves to 600 + 200 = 800.
    m_centreOffset = frame.center() - QRectF(window->rect()).center();
    connect(m_coverView, &Cover::resized, this, [this] {
        const QWidget *window = m_coverView ? m_coverView->parentWidget() : nullptr;
        if (!window || !m_centred)
            return;
        const QPointF centre = QRectF(window->rect()).center() + m_centreOffset;
        QRectF box = this->frame();
        box.moveCenter(QPointF(m_centred & Qt::Horizontal ? centre.x() : box.center().x(),
                               m_centred & Qt::Vertical ? centre.y() : box.center().y()));
        setFrame(box);
    });
    connect(m_coverView, &Cover::settled, this, &NVPropsPopUp::drawAgainAtNewScale);
    // The new parent comes before the frame, which is in window coordinates, and before show(), as
    // setParent() hides the pop-up.
    setParent(window);
    setFrame(frame);
    QWidget::show();
    raise();
}

void NVPropsPopUp::guardPresses()
{
    // Guarded at 10000 ms, presses are dropped until 10500. The filter stays installed until the
    // first press after that, which removes it and goes through.
    m_pressesFromMs = Clock::current().nowMs() + PressGuardMs;
    qApp->installEventFilter(this);
}

// Sees every object of the application, the web engine's own among them (built without run-time
// type information): only QObject's non-virtual isWidgetType() is asked before the cast.
__attribute__((no_sanitize("vptr"))) bool NVPropsPopUp::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        if (Clock::current().nowMs() >= m_pressesFromMs) {
            qApp->removeEventFilter(this);
            break;
        }
        if (watched->isWidgetType()) {
            auto *target = static_cast<QWidget *>(watched);
            // Only presses on the pop-up, its children or its cover are swallowed; those for other
            // widgets go on.
            if (target == this || target == m_coverView || isAncestorOf(target)) {
                event->accept();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return View::eventFilter(watched, event);
}

void NVPropsPopUp::drawAgainAtNewScale()
{
    const QWidget *window = m_coverView ? m_coverView->parentWidget() : nullptr;
    // From 2 pixels a unit to 3 the ratio is 1.5: an offset of 40 becomes 60 and, without a fitted
    // size, a box 200 wide becomes 300.
    const double ratio = s(1) / m_drawnScale;
    if (!window || m_dismissed || qFuzzyCompare(ratio, 1.0))
        return;
    m_drawnScale = s(1);
    // Has to run before fittedSize(), which reports the size of the latest layout.
    drawIt();
    // Design units from the window's origin, the centred axes centred again.
    m_centreOffset *= ratio;
    const QRectF drawn = frame();
    const QSizeF fitted = fittedSize();
    QRectF box(drawn.topLeft() * ratio, fitted.isEmpty() ? drawn.size() * ratio : fitted);
    const QPointF centre = QRectF(window->rect()).center() + m_centreOffset;
    box.moveCenter(QPointF(m_centred & Qt::Horizontal ? centre.x() : box.center().x(),
                           m_centred & Qt::Vertical ? centre.y() : box.center().y()));
    setFrame(box);
}

void NVPropsPopUp::dissmiss()
{
    if (m_dismissed)
        return;
    // Raised at once, so a repeated call, present() and a redraw do nothing while the removal
    // waits in the queue.
    m_dismissed = true;
    QPointer<NVPropsPopUp> self(this);
    Dispatch::mainAsync([self] {
        if (!self)
            return;
        self->hide();
        // deleteLater() keeps the pop-up alive for the next line, which still reads its cover.
        self->deleteLater();
        delete self->m_coverView;
    });
}
