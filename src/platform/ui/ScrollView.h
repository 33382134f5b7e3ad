#pragma once

#include "Animation.h"
#include "EdgeCue.h"
#include "EdgeInsets.h"
#include "View.h"

#include <QPointer>

class DragTracker;
class RefreshFooter;
class RefreshHeader;
class ScrollIndicator;

// A view that shows a part of a larger content: subviews go into contentView(), placed in
// content coordinates, and the content offset says which point of the content sits at the
// view's top-left corner. A drag (past the platform's drag distance, along an axis the
// content can move on) scrolls it and cancels the press of whatever was under the finger;
// a touch that does not become a drag is a tap for the subview under it. On release the
// content settles: onto the nearest page (or the next one, after a flick) when paging, else
// gliding on after a flick; back inside its limits when it was pulled past them.
class ScrollView : public View
{
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);

    QWidget *contentView() const { return m_content; }
    // Subviews may lie outside it; it only sets how far the content scrolls.
    void setContentSize(const QSizeF &size);
    QSizeF contentSize() const { return m_contentSize; }
    // Stops any scrolling in progress. Animated: didEndScrollingAnimation at the end.
    void setContentOffset(const QPointF &offset, bool animated = false);
    QPointF contentOffset() const { return m_offset; }
    // Room around the content: the offset may go from (-left, -top) on.
    void setContentInset(const EdgeInsets &insets);
    EdgeInsets contentInset() const { return m_inset; }
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

    void setPagingEnabled(bool enabled) { m_paging = enabled; }
    bool isPagingEnabled() const { return m_paging; }
    // With bouncing off, a drag stops at the content's edges instead of pulling past them.
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool bounces() const { return m_bounces; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    // A vertical drag pulls the content even when it fits (a short list can still be pulled down).
    void setAlwaysBounceVertical(bool always) { m_alwaysBounceVertical = always; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    // A thin bar along the right edge that shows, while the content is higher than the view,
    // that it scrolls and how far down it is: the cue a list cut at its foot needs.
    void setShowsScrollIndicator(bool shows);
    bool showsScrollIndicator() const { return m_indicator != nullptr; }
    // Moves the bar's track in from the view's edges: onto the card drawn under the view
    // when the card's border lies inside the view's frame.
    void setScrollIndicatorInsets(const EdgeInsets &insets);
    EdgeInsets scrollIndicatorInsets() const { return m_indicatorInsets; }
    // A chevron at each end of the scrolling axis that shows while content lies hidden past
    // that end: the cue where a scroll bar is not wanted (menus of tabs, rows of tiles). It
    // sits in the blank band the clip insets leave at that end when the band holds it.
    void setShowsEdgeCues(bool shows, const EdgeCue::Look &look = {});
    bool showsEdgeCues() const { return m_edgeCues[0] != nullptr; }
    // The content shows only this far inside the view's edges: rows scroll out of sight short
    // of a rim drawn under the view's foot. The content's end always scrolls up to the clip's
    // foot, however much less the content inset leaves.
    void setContentClipInsets(const EdgeInsets &insets);
    EdgeInsets contentClipInsets() const { return m_clipInsets; }
    // Where the content shows, in the view's coordinates.
    QRect contentClipRect() const;

    // The pull-down refresh header and the load-more footer. The scroll view owns each; a
    // replaced one (or nullptr) removes the previous one and gives back the room it took.
    void setRefreshHeader(RefreshHeader *header);
    RefreshHeader *refreshHeader() const;
    void setRefreshFooter(RefreshFooter *footer);
    RefreshFooter *refreshFooter() const;

    // Runs the pending layout of the content now (a subclass that places cells has one
    // after a reload or a resize); geometry questions ask for it first.
    void layoutIfNeeded();

    bool isDragging() const;
    bool isDecelerating() const { return m_settling; }
    DragTracker *dragTracker() const { return m_tracker; }

    static constexpr qint64 PagingMs = 300;
    static constexpr qint64 ScrollAnimationMs = 300;
    // Pixels per millisecond: a release faster than this is a flick.
    static constexpr double FlickSpeed = 0.2;

signals:
    void didScroll();
    void willBeginDragging();
    // The finger lifts off a drag, before the content settles (it settles within the
    // limits and insets as they are after this signal).
    void willEndDragging();
    void didEndDragging(bool willDecelerate);
    // The content came to rest after a drag.
    void didEndDecelerating();
    // An animated setContentOffset() arrived.
    void didEndScrollingAnimation();
    void contentSizeChanged();

protected:
    // Marks the content's layout as needed: it runs on the main queue, or at once in
    // layoutIfNeeded(), whichever comes first.
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    // Lays the content out; called by layoutIfNeeded() with the mark cleared.
    virtual void layoutContent() {}
    // Where the clip ends at the foot, for the line its insets draw there (in the view's
    // coordinates): a list may raise it to keep what it would slice out of sight.
    virtual double contentClipFoot(double line) const { return line; }
    // The content's clip is read again (what contentClipFoot() answers has changed).
    void updateContentClip() { updateContentGeometry(); }
    bool event(QEvent *event) override;

    // The offset changed (before didScroll).
    virtual void contentOffsetChanged() {}
    // A touch began at a content point; touchEnded() follows when it ends or becomes a drag.
    virtual void touchBegan(const QPointF &contentPoint) { Q_UNUSED(contentPoint); }
    virtual void touchEnded() {}
    // A touch ended without dragging; receiver is the widget that took its press.
    virtual void tapped(QWidget *receiver, const QPointF &contentPoint)
    {
        Q_UNUSED(receiver);
        Q_UNUSED(contentPoint);
    }

    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void applyOffset(const QPointF &offset);
    void updateContentGeometry();
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    double footRoom() const;
    QPointF clamped(const QPointF &offset) const;
    QPointF pageSize() const;
    QPointF pageTarget(const QPointF &from, const QPointF &velocity) const;
    void stopScrolling();
    void scrollTo(const QPointF &target, qint64 durationMs, const QEasingCurve &curve, bool settling);
    void onPressed();
    void onDragBegan();
    void onDragMoved();
    void onReleased(bool dragged);

    void placeIndicator();
    void placeEdgeCues();

    QWidget *m_content;
    ScrollIndicator *m_indicator = nullptr;
    // Before and after the shown part, on the axis that scrolls.
    EdgeCue *m_edgeCues[2] = {nullptr, nullptr};
    EdgeCue::Look m_edgeCueLook;
    DragTracker *m_tracker;
    QSizeF m_contentSize;
    QPointF m_offset;
    EdgeInsets m_inset;
    EdgeInsets m_indicatorInsets;
    EdgeInsets m_clipInsets;
    bool m_paging = false;
    bool m_bounces = true;
    bool m_scrollEnabled = true;
    bool m_alwaysBounceVertical = false;
    QPointer<RefreshHeader> m_refreshHeader;
    QPointer<RefreshFooter> m_refreshFooter;
    bool m_settling = false;
    bool m_touchStoppedScrolling = false;
    Animation::Id m_scrollAnimation = 0;
    bool m_needsLayout = false;
    bool m_layoutPosted = false;
    QPointF m_dragStartOffset;
};
