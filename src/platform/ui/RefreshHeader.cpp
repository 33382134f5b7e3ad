/*
 * Keeps a refresh header just above the content and drives it from the scroll view's offset.
 * During a drag, place() switches between Idle and Pulling at pullThreshold(); letting go while
 * Pulling calls beginRefreshing(). That adds the header's height to the top inset and runs the
 * action, and endRefreshing() takes the room back through detached(). A non-zero m_insetAdded
 * marks that the room is held.
 */
#include "RefreshHeader.h"

#include "ScrollView.h"

RefreshHeader::RefreshHeader(std::function<void()> block, QWidget *parent)
    : RefreshComponent(parent)
{
    setRefreshingBlock(std::move(block));
    setTitle(QStringLiteral("下拉刷新"), Idle);
    setTitle(QStringLiteral("松开刷新"), Pulling);
    setTitle(QStringLiteral("正在刷新…"), Refreshing);
}

void RefreshHeader::attached()
{
    scrollView()->setAlwaysBounceVertical(true);
    connect(scrollView(), &ScrollView::willEndDragging, this, [this] {
        if (state() == Pulling)
            beginRefreshing();
    });
}

void RefreshHeader::detached()
{
    if (m_insetAdded == 0)
        return;
    EdgeInsets inset = scrollView()->contentInset();
    inset.top -= m_insetAdded;
    m_insetAdded = 0;
    scrollView()->setContentInset(inset);
}

// While refreshing, the room it holds above the content follows its height.
void RefreshHeader::heightChanged(int delta)
{
    if (m_insetAdded == 0)
        return;
    EdgeInsets inset = scrollView()->contentInset();
    inset.top += delta;
    m_insetAdded += delta;
    scrollView()->setContentInset(inset);
}

// The offset at which the whole header has come into sight.
double RefreshHeader::pullThreshold() const
{
    // With a top inset of 20 and a height of 54 this is -74: an offset of -80 is past it, -74
    // itself is not.
    return -(scrollView()->contentInset().top + height());
}

void RefreshHeader::place()
{
    ScrollView *scroll = scrollView();
    const double y = scroll->contentOffset().y();
    setGeometry(0, int(-y) - height(), scroll->width(), height());
    if (!scroll->isDragging())
        return;
    if (state() == Idle && y < pullThreshold())
        setState(Pulling);
    else if (state() == Pulling && y >= pullThreshold())
        setState(Idle);
}

void RefreshHeader::beginRefreshing()
{
    // A second call would add the room twice and run the action again.
    if (state() == Refreshing)
        return;
    setState(Refreshing);
    ScrollView *scroll = scrollView();
    if (scroll) {
        EdgeInsets inset = scroll->contentInset();
        m_insetAdded = height();
        inset.top += m_insetAdded;
        scroll->setContentInset(inset);
        // A finger that lets go settles within the new inset by itself.
        if (!scroll->isDragging())
            scroll->setContentOffset(QPointF(scroll->contentOffset().x(), -inset.top), true);
    }
    runBlock();
}

void RefreshHeader::endRefreshing()
{
    if (state() != Refreshing)
        return;
    setState(Idle);
    ScrollView *scroll = scrollView();
    if (!scroll)
        return;
    detached();
    // Read after detached(), so this is the resting offset without the header's room. Content
    // pulled less far than that is left where it is.
    const double top = -scroll->contentInset().top;
    if (!scroll->isDragging() && scroll->contentOffset().y() < top)
        scroll->setContentOffset(QPointF(scroll->contentOffset().x(), top), true);
}
