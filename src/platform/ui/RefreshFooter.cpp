#include "RefreshFooter.h"

#include "ScrollView.h"

#include <QWheelEvent>

RefreshFooter::RefreshFooter(std::function<void()> block, QWidget *parent)
    : RefreshComponent(parent)
{
    setRefreshingBlock(std::move(block));
    setTitle(QStringLiteral("上拉加载更多"), Idle);
    setTitle(QStringLiteral("正在加载…"), Refreshing);
    setTitle(QStringLiteral("没有更多数据了"), NoMoreData);
}

void RefreshFooter::attached()
{
    ScrollView *scroll = scrollView();
    EdgeInsets inset = scroll->contentInset();
    m_insetAdded = height();
    inset.bottom += m_insetAdded;
    scroll->setContentInset(inset);
    m_lastOffset = scroll->contentOffset().y();
    // A list shorter than its view has nothing to scroll: it still gives way to a drag, as under
    // a pull-down header, so that pushing it up can ask for more.
    scroll->setAlwaysBounceVertical(true);
    connect(scroll, &ScrollView::didScroll, this, &RefreshFooter::scrolled);
    connect(scroll, &ScrollView::willEndDragging, this, [this] {
        // A short list has no end to scroll to: pushing it up is the ask for more.
        if (state() == Idle && !contentFillsView()
            && scrollView()->contentOffset().y() > -scrollView()->contentInset().top)
            beginRefreshing();
    });
}

void RefreshFooter::detached()
{
    if (m_insetAdded == 0)
        return;
    EdgeInsets inset = scrollView()->contentInset();
    inset.bottom -= m_insetAdded;
    scrollView()->setContentInset(inset);
    m_insetAdded = 0;
}

void RefreshFooter::heightChanged(int delta)
{
    if (m_insetAdded == 0)
        return;
    EdgeInsets inset = scrollView()->contentInset();
    inset.bottom += delta;
    scrollView()->setContentInset(inset);
    m_insetAdded += delta;
}

bool RefreshFooter::contentFillsView() const
{
    const ScrollView *scroll = scrollView();
    return scroll->contentInset().top + scroll->contentSize().height() > scroll->height();
}

// A wheel turned towards the end of a list shorter than its view moves nothing: it is the ask
// for more, as a drag up is.
bool RefreshFooter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && watched == parent() && state() == Idle && !isHidden()
        && scrollView()->isScrollEnabled() && !contentFillsView()) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const int towardsEnd = wheel->pixelDelta().isNull() ? wheel->angleDelta().y() : wheel->pixelDelta().y();
        if (towardsEnd < 0)
            beginRefreshing();
    }
    return RefreshComponent::eventFilter(watched, event);
}

void RefreshFooter::place()
{
    ScrollView *scroll = scrollView();
    setGeometry(0, int(scroll->contentSize().height() - scroll->contentOffset().y()), scroll->width(), height());
}

void RefreshFooter::scrolled()
{
    ScrollView *scroll = scrollView();
    const double y = scroll->contentOffset().y();
    const bool towardsEnd = y > m_lastOffset;
    m_lastOffset = y;
    if (state() != Idle || isHidden() || !towardsEnd || !contentFillsView())
        return;
    // The whole footer is in sight.
    if (y + scroll->height() >= scroll->contentSize().height() + height())
        beginRefreshing();
}

void RefreshFooter::beginRefreshing()
{
    if (state() == Refreshing)
        return;
    setState(Refreshing);
    runBlock();
}

void RefreshFooter::endRefreshing()
{
    if (state() == Refreshing)
        setState(Idle);
}

void RefreshFooter::endRefreshingWithNoMoreData()
{
    setState(NoMoreData);
}

void RefreshFooter::resetNoMoreData()
{
    if (state() == NoMoreData)
        setState(Idle);
}
