#include "ScrollView.h"

#include "Animator.h"
#include "DragTracker.h"
#include "RefreshFooter.h"
#include "RefreshHeader.h"
#include "ScrollIndicator.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
// Pixels a wheel notch scrolls.
constexpr double WheelStep = 60;
// How far a flick carries: the platform's normal deceleration, per pixel-per-millisecond.
constexpr double FlickCarryMs = 499;
// Past an edge, the content follows the finger at half its pace.
constexpr double Resistance = 0.5;
} // namespace

ScrollView::ScrollView(QWidget *parent)
    : View(parent)
    , m_content(new View(this))
    , m_tracker(new DragTracker(this))
{
    m_tracker->setCancelsPress(true);
    m_tracker->setShouldBegin([this](const QPointF &moved) {
        const double distance = m_tracker->threshold();
        return m_scrollEnabled && ((canScrollHorizontally() && qAbs(moved.x()) >= distance)
                                   || (canScrollVertically() && qAbs(moved.y()) >= distance));
    });
    connect(m_tracker, &DragTracker::pressed, this, &ScrollView::onPressed);
    connect(m_tracker, &DragTracker::dragBegan, this, &ScrollView::onDragBegan);
    connect(m_tracker, &DragTracker::dragMoved, this, &ScrollView::onDragMoved);
    connect(m_tracker, &DragTracker::released, this, &ScrollView::onReleased);
    updateContentGeometry();
}

void ScrollView::setNeedsLayout()
{
    m_needsLayout = true;
    if (!m_layoutPosted) {
        m_layoutPosted = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
}

void ScrollView::layoutIfNeeded()
{
    if (!m_needsLayout)
        return;
    m_needsLayout = false;
    layoutContent();
}

bool ScrollView::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        m_layoutPosted = false;
        layoutIfNeeded();
    }
    return View::event(event);
}

bool ScrollView::isDragging() const
{
    return m_tracker->isDragging();
}

void ScrollView::setContentSize(const QSizeF &size)
{
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    updateContentGeometry();
    emit contentSizeChanged();
}

void ScrollView::setRefreshHeader(RefreshHeader *header)
{
    if (header == m_refreshHeader)
        return;
    if (m_refreshHeader) {
        static_cast<RefreshComponent *>(m_refreshHeader.data())->detached();
        delete m_refreshHeader.data();
    }
    m_refreshHeader = header;
    if (header)
        header->attach(this);
}

RefreshHeader *ScrollView::refreshHeader() const
{
    return m_refreshHeader;
}

void ScrollView::setRefreshFooter(RefreshFooter *footer)
{
    if (footer == m_refreshFooter)
        return;
    if (m_refreshFooter) {
        static_cast<RefreshComponent *>(m_refreshFooter.data())->detached();
        delete m_refreshFooter.data();
    }
    m_refreshFooter = footer;
    if (footer)
        footer->attach(this);
}

RefreshFooter *ScrollView::refreshFooter() const
{
    return m_refreshFooter;
}

void ScrollView::setContentInset(const EdgeInsets &insets)
{
    m_inset = insets;
    placeEdgeCues();
}

QPointF ScrollView::minimumContentOffset() const
{
    return QPointF(-m_inset.left, -m_inset.top);
}

QPointF ScrollView::maximumContentOffset() const
{
    const QPointF least = minimumContentOffset();
    return QPointF(qMax(least.x(), m_contentSize.width() + m_inset.right - width()),
                   qMax(least.y(), m_contentSize.height() + footRoom() - height()));
}

// The room under the content's end: the inset, or the band under the clip's foot when that
// is higher, so the end scrolls into the clip rather than under its foot.
double ScrollView::footRoom() const
{
    if (m_clipInsets.isZero())
        return m_inset.bottom;
    const QRect clip = contentClipRect();
    return qMax(m_inset.bottom, double(height() - (clip.y() + clip.height())));
}

bool ScrollView::canScrollHorizontally() const
{
    return m_contentSize.width() + m_inset.left + m_inset.right > width();
}

bool ScrollView::canScrollVertically() const
{
    return m_alwaysBounceVertical || m_contentSize.height() + m_inset.top + footRoom() > height();
}

QPointF ScrollView::clamped(const QPointF &offset) const
{
    const QPointF least = minimumContentOffset();
    const QPointF most = maximumContentOffset();
    return QPointF(qBound(least.x(), offset.x(), most.x()), qBound(least.y(), offset.y(), most.y()));
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    if (animated) {
        scrollTo(offset, ScrollAnimationMs, Animation::easeInOut(), false);
        return;
    }
    stopScrolling();
    applyOffset(offset);
}

void ScrollView::applyOffset(const QPointF &offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    updateContentGeometry();
    contentOffsetChanged();
    emit didScroll();
}

// The content view always covers the visible part, so subviews beyond the content size
// (a pager of height 0) still show.
void ScrollView::updateContentGeometry()
{
    const QSizeF size(qMax(m_contentSize.width(), width() + qMax(0.0, m_offset.x())),
                      qMax(m_contentSize.height(), height() + qMax(0.0, m_offset.y())));
    const QSizeF capped = size.boundedTo(QSizeF(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    m_content->setGeometry(ViewLayer::snapped(QRectF(-m_offset, capped)));
    // The content's mask also cuts what it holds.
    if (m_clipInsets.isZero()) {
        if (!m_content->mask().isEmpty())
            m_content->clearMask();
    } else {
        // An empty mask would show everything: insets larger than the view hide it all.
        const QRect shown = contentClipRect().translated(-m_content->pos());
        m_content->setMask(shown.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(shown));
    }
    placeIndicator();
    placeEdgeCues();
}

void ScrollView::setContentClipInsets(const EdgeInsets &insets)
{
    if (insets == m_clipInsets)
        return;
    m_clipInsets = insets;
    updateContentGeometry();
}

QRect ScrollView::contentClipRect() const
{
    QRectF clip = m_clipInsets.inset(QRectF(rect()));
    if (m_clipInsets.bottom > 0)
        clip.setBottom(qMax(clip.top(), contentClipFoot(clip.bottom())));
    return ViewLayer::snapped(clip);
}

void ScrollView::setShowsScrollIndicator(bool shows)
{
    if (shows == showsScrollIndicator())
        return;
    delete m_indicator;
    m_indicator = shows ? new ScrollIndicator(this) : nullptr;
    placeIndicator();
}

void ScrollView::setScrollIndicatorInsets(const EdgeInsets &insets)
{
    m_indicatorInsets = insets;
    placeIndicator();
}

void ScrollView::placeIndicator()
{
    // Read from the sizes, not from isVisible(): a scroll view not on screen yet still places it.
    if (m_indicator)
        m_indicator->place(rect(), m_contentSize, m_offset, m_indicatorInsets.inset(QRectF(rect())).toRect());
}

void ScrollView::setShowsEdgeCues(bool shows, const EdgeCue::Look &look)
{
    for (EdgeCue *&cue : m_edgeCues) {
        delete cue;
        cue = nullptr;
    }
    if (!shows)
        return;
    // Made for a vertical axis and turned to a horizontal one when the content runs sideways.
    m_edgeCues[0] = new EdgeCue(EdgeCue::Edge::Top, look, this);
    m_edgeCues[1] = new EdgeCue(EdgeCue::Edge::Bottom, look, this);
    m_edgeCueLook = look;
    placeEdgeCues();
}

void ScrollView::placeEdgeCues()
{
    if (!m_edgeCues[0])
        return;
    // Content hides past an end of what shows (the clip), not past the insets' blank room.
    const QRect clip = contentClipRect();
    const bool vertical = m_contentSize.height() > clip.height() + 1;
    const bool across = !vertical && m_contentSize.width() > clip.width() + 1;
    const EdgeCue::Edge before = across ? EdgeCue::Edge::Left : EdgeCue::Edge::Top;
    if (m_edgeCues[0]->edge() != before) {
        for (EdgeCue *&cue : m_edgeCues)
            delete cue;
        m_edgeCues[0] = new EdgeCue(before, m_edgeCueLook, this);
        m_edgeCues[1] = new EdgeCue(across ? EdgeCue::Edge::Right : EdgeCue::Edge::Bottom, m_edgeCueLook, this);
    }
    const double start = across ? -m_offset.x() : -m_offset.y();
    const double end = start + (across ? m_contentSize.width() : m_contentSize.height());
    const double from = across ? clip.left() : clip.top();
    const double to = across ? clip.right() + 1 : clip.bottom() + 1;
    const bool scrolls = vertical || across;
    // Bands of two widths (content set off the middle) keep both cues as far from the content,
    // the distance that centres a cue in the narrower band, so the pair frames the content. A
    // cue centres itself in the room it is given from its edge: the room that puts it there.
    const int bandBefore = qRound(from);
    const int bandAfter = qRound((across ? width() : height()) - to);
    const int narrower = std::min(bandBefore, bandAfter);
    const int depth = m_edgeCueLook.size;
    const auto room = [&](int band) {
        if (narrower < depth)
            return band;
        const int in = band - narrower + (narrower - depth) / 2;
        return 2 * in + depth;
    };
    m_edgeCues[0]->place(rect(), scrolls && start < from - 1, room(bandBefore));
    m_edgeCues[1]->place(rect(), scrolls && end > to + 1, room(bandAfter));
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    updateContentGeometry();
    // Made larger, the view shows no gap past the content's end where the content would fit.
    if (!isDragging() && !isDecelerating() && clamped(m_offset) != m_offset)
        setContentOffset(clamped(m_offset), false);
}

void ScrollView::mousePressEvent(QMouseEvent *event)
{
    // Keeps the touch when it lands on empty content.
    event->accept();
}

void ScrollView::stopScrolling()
{
    if (const Animation::Id running = m_scrollAnimation) {
        m_scrollAnimation = 0;
        Animator::shared().stop(running);
    }
    m_settling = false;
}

void ScrollView::scrollTo(const QPointF &target, qint64 durationMs, const QEasingCurve &curve, bool settling)
{
    stopScrolling();
    m_settling = settling;
    const QPointF from = m_offset;
    m_scrollAnimation =
        Animation(durationMs)
            .curve(curve)
            .value(this, 0, 1, [this, from, target](double t) { applyOffset(from + (target - from) * t); },
                   QStringLiteral("contentOffset"))
            .completion(this, [this, settling](bool finished) {
                m_scrollAnimation = 0;
                if (settling)
                    m_settling = false;
                if (!finished)
                    return;
                if (settling)
                    emit didEndDecelerating();
                else
                    emit didEndScrollingAnimation();
            })
            .start();
}

QPointF ScrollView::pageSize() const
{
    return QPointF(width(), height());
}

// The nearest page, or after a flick the next one its way; never more than one page from
// where the drag began.
QPointF ScrollView::pageTarget(const QPointF &from, const QPointF &velocity) const
{
    const QPointF page = pageSize();
    const QPointF least = minimumContentOffset();
    const QPointF most = maximumContentOffset();
    // A negative inset takes pages off the start of the content.
    const auto axis = [](double offset, double start, double speed, double size, double first, double limit) {
        if (size <= 0)
            return offset;
        const double current = offset / size;
        const double startIndex = std::round(start / size);
        double index = std::round(current);
        if (speed > FlickSpeed)
            index = std::floor(current) + 1;
        else if (speed < -FlickSpeed)
            index = std::ceil(current) - 1;
        index = qBound(startIndex - 1, index, startIndex + 1);
        const double lowest = qMax(0.0, first);
        return qBound(lowest, index * size, qMax(lowest, limit));
    };
    return QPointF(canScrollHorizontally() ? axis(m_offset.x(), from.x(), velocity.x(), page.x(), least.x(), most.x()) : m_offset.x(),
                   canScrollVertically() ? axis(m_offset.y(), from.y(), velocity.y(), page.y(), least.y(), most.y()) : m_offset.y());
}

void ScrollView::onPressed()
{
    // A touch on moving content stops it, and is not a tap.
    m_touchStoppedScrolling = m_settling || m_scrollAnimation;
    stopScrolling();
    if (m_touchStoppedScrolling)
        m_tracker->claimTouch();
    touchBegan(m_tracker->locationIn(m_content));
}

void ScrollView::onDragBegan()
{
    touchEnded();
    m_dragStartOffset = m_offset;
    emit willBeginDragging();
}

void ScrollView::onDragMoved()
{
    const QPointF moved = m_tracker->translation();
    QPointF wanted = m_dragStartOffset - QPointF(canScrollHorizontally() ? moved.x() : 0,
                                                 canScrollVertically() ? moved.y() : 0);
    const QPointF inside = clamped(wanted);
    wanted = m_bounces ? inside + (wanted - inside) * Resistance : inside;
    applyOffset(wanted);
}

void ScrollView::onReleased(bool dragged)
{
    if (!dragged) {
        touchEnded();
        if (!m_touchStoppedScrolling)
            tapped(m_tracker->pressReceiver(), m_tracker->locationIn(m_content));
        return;
    }
    emit willEndDragging();
    QPointF velocity = -m_tracker->velocity();
    if (!canScrollHorizontally())
        velocity.setX(0);
    if (!canScrollVertically())
        velocity.setY(0);
    const double speed = std::hypot(velocity.x(), velocity.y());

    QPointF target = clamped(m_offset);
    qint64 duration = ScrollAnimationMs;
    if (m_paging) {
        target = pageTarget(m_dragStartOffset, velocity);
        duration = PagingMs;
    } else if (target == m_offset && speed > FlickSpeed) {
        target = clamped(m_offset + velocity * FlickCarryMs);
        const double distance = std::hypot(target.x() - m_offset.x(), target.y() - m_offset.y());
        // An ease-out cubic starts at three times its average speed: start at the flick's.
        duration = std::clamp(qint64(3 * distance / speed), qint64(200), qint64(2500));
    }
    const bool settles = target != m_offset;
    emit didEndDragging(settles);
    if (settles)
        scrollTo(target, duration, QEasingCurve(QEasingCurve::OutCubic), true);
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    QPointF delta = !event->pixelDelta().isNull() ? QPointF(event->pixelDelta())
                                                  : QPointF(event->angleDelta()) / 120.0 * WheelStep;
    // A plain wheel turns a sideways pager.
    if (!canScrollVertically() && canScrollHorizontally() && delta.x() == 0)
        delta = QPointF(delta.y(), 0);
    if (!canScrollHorizontally())
        delta.setX(0);
    if (!canScrollVertically())
        delta.setY(0);
    if (!m_scrollEnabled || delta.isNull()) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_paging) {
        const QPointF page = pageSize();
        const auto next = [](double offset, double d, double size) {
            return size <= 0 || d == 0 ? offset : (std::round(offset / size) + (d < 0 ? 1 : -1)) * size;
        };
        const QPointF target = clamped(QPointF(next(m_offset.x(), delta.x(), page.x()), next(m_offset.y(), delta.y(), page.y())));
        if (target != m_offset)
            scrollTo(target, PagingMs, Animation::easeOut(), true);
        return;
    }
    stopScrolling();
    applyOffset(clamped(m_offset - delta));
}
