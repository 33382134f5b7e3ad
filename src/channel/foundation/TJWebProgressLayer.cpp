/*
 * Draws a line whose length imitates the progress of a page load. A repeating timer, made paused,
 * advances the drawn fraction once loading starts, and finishing closes the timer, fills the line
 * and removes the view after a short delay. The fraction does not come from the real load; it only
 * slows down and waits until finishedLoad is called.
 */
#include "TJWebProgressLayer.h"

#include "Dispatch.h"
#include "NSTimerTJAddition.h"
#include "Screen.h"

#include <QPainter>

namespace {
constexpr double kPathY = 2;
constexpr double kSlowFrom = 0.8;
constexpr double kSlowPlusWidth = 0.001;
constexpr double kStandStillAt = 0.97;
} // namespace

TJWebProgressLayer::TJWebProgressLayer(QWidget *parent)
    : View(parent)
{
    initialize();
}

TJWebProgressLayer::~TJWebProgressLayer()
{
    closeTimer();
}

TJWebProgressLayer *TJWebProgressLayer::layerWithFrame(const QRectF &frame, QWidget *parent)
{
    auto *layer = new TJWebProgressLayer(parent);
    layer->setFrame(frame);
    return layer;
}

QColor TJWebProgressLayer::strokeColor()
{
    return QColor::fromRgbF(1, 127 / 255.0, 0, 1);
}

void TJWebProgressLayer::initialize()
{
    m_pathWidth = Screen::main().bounds().width();
    m_strokeEnd = 0;
    m_plusWidth = 0.01;
    m_timer = NSTimerTJAddition::hb_scheduledTimerWithTimeInterval(
        TickInterval, true, [this](Timer *) { pathChanged(); }, this);
    NSTimerTJAddition::pause(m_timer);
}

void TJWebProgressLayer::pathChanged()
{
    // At 0.01 a tick the line passes 0.8 after about 80 ticks, or 2.4 seconds; the rest to 0.97
    // takes about 170 ticks of 0.001, or 5.1 seconds. The timer is then paused, not closed.
    if (m_strokeEnd >= kStandStillAt) {
        NSTimerTJAddition::pause(m_timer);
        return;
    }
    m_strokeEnd += m_plusWidth;
    if (m_strokeEnd > kSlowFrom)
        m_plusWidth = kSlowPlusWidth;
    update();
}

void TJWebProgressLayer::startLoad()
{
    NSTimerTJAddition::resumeWithTimeInterval(m_timer, TickInterval);
}

void TJWebProgressLayer::finishedLoad()
{
    // Closed first, so no later tick can add to the full line.
    closeTimer();
    m_strokeEnd = 1;
    update();
    Dispatch::after(FinishDelayMs, this, [this] {
        hide();
        // Only a view that still has a parent detaches and deletes itself; one without a parent is
        // just hidden.
        if (parentWidget()) {
            setParent(nullptr);
            deleteLater();
        }
    });
}

// May run twice, from finishedLoad and again from the destructor: the pointer is cleared, so the
// second call finds nothing to invalidate.
void TJWebProgressLayer::closeTimer()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer = nullptr;
}

void TJWebProgressLayer::paintContent(QPaintEvent *)
{
    if (m_strokeEnd <= 0)
        return;
    QPainter painter(this);
    QPen pen(strokeColor());
    pen.setWidthF(LineWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // The fraction is capped at 1, so the line never runs past the path: on a path 400 wide, 0.5
    // draws to 200.
    painter.drawLine(QPointF(0, kPathY), QPointF(m_pathWidth * qMin(1.0, m_strokeEnd), kPathY));
}
