/*
 * Draws a ring of pulsing dots whose sizes are computed from the clock at each paint, so no
 * per-dot state is kept. One timer asks for repaints, and paintContent() gets each dot's place and
 * scale from dotCenter() and dotScale(). A second timer steps the title label, which usually lives
 * in the superview and so has to be removed by hand.
 */
#include "TJProgressDP.h"

#include "Animation.h"
#include "Animator.h"
#include "Font.h"
#include "Label.h"
#include "Timer.h"

#include <QPainter>
#include <QtMath>
#include <cmath>

namespace {
const char *const kTagProperty = "tag";
// The platform's grey: half white.
const QColor kGrey = QColor::fromRgbF(0.5, 0.5, 0.5);
// The distance from the top edge to the first dot's centre: at full size 13 that dot spans 3.5 to
// 16.5.
constexpr double kDotTop = 10;
} // namespace

TJProgressDP::TJProgressDP(QWidget *parent)
    : View(parent)
{
    initLoadView();
}

TJProgressDP::TJProgressDP(const QRectF &frame, QWidget *parent)
    : View(parent)
{
    setFrame(frame);
    initLoadView();
}

TJProgressDP::~TJProgressDP()
{
    if (m_timer)
        m_timer->invalidate();
    // The label may belong to the superview, which would keep it on show after the indicator is
    // gone.
    removeLabel();
}

void TJProgressDP::initLoadView()
{
    // Until shown the dots stand at scale 0: nothing is drawn.
    m_dotsShown = true;
    m_animating = false;
}

void TJProgressDP::show()
{
    // Showing the dots shows the indicator too: a new child view stays hidden until then.
    setVisible(true);
    m_animating = true;
    m_startMs = Clock::current().nowMs();
    m_frames.start(Animator::FrameMs, [this] { update(); });
    update();
}

void TJProgressDP::showWithTitle(const QString &title)
{
    m_title = title;
    show();
    // The earlier timer has to stop before m_timer is replaced, or it would go on stepping the new
    // label as well.
    if (m_timer)
        m_timer->invalidate();
    removeLabel();

    // The label stands below the indicator, outside its bounds: a sibling in the superview
    // shows it there, as a child would be clipped away.
    QWidget *host = parentWidget() ? parentWidget() : this;
    const QPointF origin = host == this ? QPointF() : QPointF(pos());
    auto *label = new Label(host);
    label->setFont(Font::systemFontOfSize(15));
    label->setTextColor(kGrey);
    label->setText(QStringLiteral("%1...").arg(m_title));
    label->sizeToFit();
    // Measured with three dots, the longest form, so the shorter ones fit the same frame. An
    // indicator at (40, 30) sized 100 by 100 puts a label 60 wide at (60, 138).
    const QSizeF size = label->boundsSize();
    const QSizeF bounds = boundsSize();
    label->setFrame(QRectF(origin.x() + (bounds.width() - size.width()) / 2, origin.y() + bounds.height() + 8,
                           size.width(), size.height()));
    label->setProperty(kTagProperty, 0);
    label->QWidget::show();
    m_label = label;

    m_timer = Timer::scheduledTimer(TitleInterval, true, [this](Timer *) { changeLable(); }, this);
}

void TJProgressDP::changeLable()
{
    if (!m_label)
        return;
    // The tag names the form on show: 0 for three dots, 1 for one, 2 for two. A full cycle takes
    // three ticks, 0.6 seconds.
    switch (m_label->property(kTagProperty).toInt()) {
    case 0:
        m_label->setText(QStringLiteral("%1.").arg(m_title));
        m_label->setProperty(kTagProperty, 1);
        break;
    case 1:
        m_label->setText(QStringLiteral("%1..").arg(m_title));
        m_label->setProperty(kTagProperty, 2);
        break;
    default:
        m_label->setText(QStringLiteral("%1...").arg(m_title));
        m_label->setProperty(kTagProperty, 0);
        break;
    }
}

void TJProgressDP::dismiss()
{
    m_animating = false;
    m_dotsShown = false;
    m_frames.cancel();
    removeLabel();
    if (m_timer)
        m_timer->invalidate();
    m_timer = nullptr;
    // The frame timer has stopped, so this last repaint is what clears the dots.
    update();
}

void TJProgressDP::removeLabel()
{
    if (m_label) {
        m_label->hide();
        m_label->deleteLater();
    }
    m_label = nullptr;
}

double TJProgressDP::dotScale(int instance) const
{
    if (!m_animating || !m_dotsShown)
        return 0;
    // Starts lie 700 / 9, about 77.8 ms, apart. At 400 ms dot 2 has run for 400 - 155.6 = 244.4
    // ms, a progress of about 0.35.
    const double instanceDelay = double(DotDurationMs) / DotCount;
    const double local = double(Clock::current().nowMs() - m_startMs) - instance * instanceDelay;
    // An instance whose delay has not passed shows the dot as it stands: scaled to 0.
    if (local < 0)
        return 0;
    const double progress = std::fmod(local, double(DotDurationMs)) / DotDurationMs;
    return 1.0 - Animation::easeInOut().valueForProgress(progress);
}

QPointF TJProgressDP::dotCenter(int instance) const
{
    const QSizeF bounds = boundsSize();
    const QPointF middle(bounds.width() / 2, bounds.height() / 2);
    QTransform turn;
    turn.translate(middle.x(), middle.y());
    // Each dot is 40 degrees further clockwise from the top. The calls apply to the point in
    // reverse order: middle to origin, turn, then back. In bounds of 100 by 100 dot 0 is at (50,
    // 10) on a circle of radius 40.
    turn.rotateRadians(2 * M_PI / DotCount * instance);
    turn.translate(-middle.x(), -middle.y());
    return turn.map(QPointF(bounds.width() / 2, kDotTop));
}

void TJProgressDP::paintContent(QPaintEvent *)
{
    if (!m_animating || !m_dotsShown)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kGrey);
    for (int i = 0; i < DotCount; ++i) {
        const double radius = DotSize / 2 * dotScale(i);
        if (radius > 0)
            painter.drawEllipse(dotCenter(i), radius, radius);
    }
}
