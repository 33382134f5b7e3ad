/*
 * Pages through an open-ended row of views with three slots, left, centre and right, in a content
 * three widths wide. At rest the centre page shows at an offset of one width. When scrolling comes
 * to rest on a side page, the slots shift by one, the delegate supplies the new neighbour, and the
 * offset moves back a width so that the same page stays in view. Pages that leave a slot are
 * hidden and, if reusable, kept by identifier for the delegate to take again. The page nearest the
 * view holds the focus.
 */
#include "ZRQueuingScrollView.h"

#include "ZRReusablePage.h"

namespace {

ZRReusablePage *pageOf(QWidget *view)
{
    return dynamic_cast<ZRReusablePage *>(view);
}

} // namespace

ZRQueuingScrollView::ZRQueuingScrollView(QWidget *parent)
    : ScrollView(parent)
{
    setPagingEnabled(true);
    setBounces(false);
    setContentSize(QSizeF(3 * width(), height()));
    connect(this, &ScrollView::didScroll, this, &ZRQueuingScrollView::onScroll);
    // The slots move along once the content rests on a page, never under the finger.
    connect(this, &ScrollView::didEndDecelerating, this, &ZRQueuingScrollView::layoutSubviews);
    connect(this, &ScrollView::didEndScrollingAnimation, this, &ZRQueuingScrollView::layoutSubviews);
}

ZRQueuingScrollView::~ZRQueuingScrollView() = default;

QRectF ZRQueuingScrollView::bounds() const
{
    return QRectF(contentOffset(), QSizeF(size()));
}

void ZRQueuingScrollView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    setNeedsLayout();
}

void ZRQueuingScrollView::layoutContent()
{
    layoutSubviews();
}

// While the finger or its momentum moves the content, just the focus follows; any other change of
// offset may also shift the slots.
void ZRQueuingScrollView::onScroll()
{
    if (m_laying)
        return;
    if (isDragging() || isDecelerating())
        setFocusView(calculateFocusView());
    else
        layoutSubviews();
}

void ZRQueuingScrollView::layoutSubviews()
{
    if (m_laying)
        return;
    // Setting the content size and the offset can report a scroll, which would lead back here; the
    // flag stops that.
    m_laying = true;
    setContentSize(QSizeF(3 * width(), height()));
    updateForBounds(bounds());
    setFocusView(calculateFocusView());
    m_laying = false;
}

// With a width of 300 and a padding of 10, the centre page starts at 310 and is 280 wide; its
// neighbours start at 10 and 610.
QRectF ZRQueuingScrollView::centerViewFrameForBounds(const QRectF &bounds) const
{
    const double width = bounds.width();
    return QRectF(width + m_pagePadding, 0, width - 2 * m_pagePadding, bounds.height());
}

QRectF ZRQueuingScrollView::leftViewFrameForBounds(const QRectF &bounds, const QRectF &centerFrame) const
{
    return centerFrame.translated(-bounds.width(), 0);
}

QRectF ZRQueuingScrollView::rightViewFrameForBounds(const QRectF &bounds, const QRectF &centerFrame) const
{
    return centerFrame.translated(bounds.width(), 0);
}

void ZRQueuingScrollView::addPage(QWidget *view)
{
    if (!view)
        return;
    if (view->parentWidget() != contentView())
        view->setParent(contentView());
    // Qt hides a widget when its parent changes, and removePage hides it too, so it must be shown
    // after both.
    view->show();
}

// The page stays a child of the content, ready to be shown again.
void ZRQueuingScrollView::removePage(QWidget *view)
{
    if (view)
        view->hide();
}

void ZRQueuingScrollView::updateForBounds(const QRectF &bounds)
{
    if (!m_center)
        return;
    const double width = bounds.width();
    const double x = bounds.x();
    double translation = 0;
    bool initialize = false;
    bool changed = true;
    QWidget *left = m_left;
    QWidget *center = m_center;
    QWidget *right = m_right;
    // -1 marks a centre page set by displayView whose neighbours have not been asked for yet.
    if (m_location == -1) {
        m_left = viewBeforeCenterView();
        m_right = viewAfterCenterView();
        addPage(m_left);
        addPage(m_right);
        initialize = true;
    } else if (width > 0 && x >= 2 * width && right) {
        // The leaving page is recycled and hidden, and the slots are moved, before the delegate is
        // asked. It can then hand out that very page: reusableViewWithIdentifer refuses a page
        // still in a slot, and addPage shows it again.
        recycleView(left);
        // One widget can stand on both sides; hiding it here would hide the new centre page.
        if (left != right)
            removePage(left);
        m_center = right;
        m_left = center;
        m_right = viewAfterCenterView();
        addPage(m_right);
        // With a width of 300, an offset of 600 becomes 300 just as the page there moves from the
        // right slot to the centre.
        translation = -width;
    } else if (width > 0 && x <= 0 && left) {
        // The mirror image of the step forward: an offset of 0 becomes one width.
        recycleView(right);
        if (right != left)
            removePage(right);
        m_center = left;
        m_right = center;
        m_left = viewBeforeCenterView();
        addPage(m_left);
        translation = width;
    } else {
        changed = false;
    }

    const QRectF centerFrame = centerViewFrameForBounds(bounds);
    if (m_center)
        m_center->setGeometry(centerFrame.toRect());
    if (m_left)
        m_left->setGeometry(leftViewFrameForBounds(bounds, centerFrame).toRect());
    if (m_right)
        m_right->setGeometry(rightViewFrameForBounds(bounds, centerFrame).toRect());
    if (changed)
        updateInsets(bounds, translation, initialize);
}

void ZRQueuingScrollView::updateInsets(const QRectF &bounds, double translation, bool initialize)
{
    const double width = bounds.width();
    EdgeInsets insets;
    // A missing neighbour gets a negative inset of one width, which takes its empty slot out of
    // the scroll range.
    insets.left = m_left ? 10 * width : -width;
    insets.right = m_right ? 10 * width : -width;
    setContentInset(insets);
    // Location is 2 with both neighbours, 1 with just a right one, 3 with just a left one and 0
    // with none.
    if (m_left && m_right)
        m_location = 2;
    else if (m_right)
        m_location = 1;
    else if (m_left)
        m_location = 3;
    else
        m_location = 0;
    setContentOffset(QPointF(initialize ? width : bounds.x() + translation, 0));
}

QWidget *ZRQueuingScrollView::viewBeforeCenterView()
{
    ZRQueuingScrollViewDelegate *delegate = m_delegate.get();
    return delegate ? delegate->queuingScrollViewViewBeforeView(this, m_center) : nullptr;
}

QWidget *ZRQueuingScrollView::viewAfterCenterView()
{
    ZRQueuingScrollViewDelegate *delegate = m_delegate.get();
    return delegate ? delegate->queuingScrollViewViewAfterView(this, m_center) : nullptr;
}

// The halfway points decide: with a width of 300, below 150 is left and above 450 is right. An
// empty slot falls back to the centre page.
QWidget *ZRQueuingScrollView::calculateFocusView() const
{
    const double x = contentOffset().x();
    const double width = this->width();
    QWidget *view = m_center;
    if (x < width / 2)
        view = m_left;
    else if (x > 1.5 * width)
        view = m_right;
    return view ? view : m_center.data();
}

// The old page resigns before the new one takes over, and the delegate hears last, when m_focus
// already holds the new page. Views that are not a ZRReusablePage get no calls of their own, but
// the delegate is still told.
void ZRQueuingScrollView::setFocusView(QWidget *view)
{
    if (view == m_focus)
        return;
    QPointer<QWidget> previous = m_focus;
    if (ZRReusablePage *page = pageOf(previous)) {
        page->setFocused(false);
        page->didResignFocusPage();
    }
    if (ZRReusablePage *page = pageOf(view)) {
        page->setFocused(true);
        page->didBecomeFocusPage();
    }
    m_focus = view;
    if (ZRQueuingScrollViewDelegate *delegate = m_delegate.get())
        delegate->queuingScrollViewChangedFocusView(this, previous);
}

// Makes the view the centre page and empties the other slots. The old pages are recycled and
// hidden, except the view itself if it was among them.
void ZRQueuingScrollView::displayView(QWidget *view)
{
    for (QPointer<QWidget> *slot : {&m_left, &m_right, &m_center}) {
        QWidget *old = *slot;
        *slot = nullptr;
        if (old && old != view) {
            recycleView(old);
            removePage(old);
        }
    }
    // Location and centre are set before the offset, since moving it can run a layout that reads
    // both.
    m_location = -1;
    m_center = view;
    addPage(view);
    setFocusView(view);
    setContentOffset(QPointF(width(), 0));
    setNeedsLayout();
}

void ZRQueuingScrollView::recycleView(QWidget *view)
{
    ZRReusablePage *page = pageOf(view);
    if (!page || page->reuseIdentifier().isEmpty() || page->nonreusable())
        return;
    // The guarded pointers turn null when a page is deleted; the test below keeps a page from
    // being listed twice.
    QList<QPointer<QWidget>> &set = m_reusableViewSets[page->reuseIdentifier()];
    if (!set.contains(view))
        set.append(view);
}

// Hands out the page recycled last, still hidden, or nullptr when none is free. Entries skipped on
// the way are removed for good; a page in a slot is listed again when it next leaves.
QWidget *ZRQueuingScrollView::reusableViewWithIdentifer(const QString &identifier)
{
    auto it = m_reusableViewSets.find(identifier);
    if (it == m_reusableViewSets.end())
        return nullptr;
    while (!it->isEmpty()) {
        QPointer<QWidget> view = it->takeLast();
        // A recycled page may have been taken back into a slot since; it is not free then.
        if (!view || view == m_left || view == m_center || view == m_right)
            continue;
        if (ZRReusablePage *page = pageOf(view))
            page->prepareForReuse();
        return view;
    }
    return nullptr;
}

QList<QWidget *> ZRQueuingScrollView::allViews() const
{
    QList<QWidget *> views;
    for (QWidget *view : {m_left.data(), m_center.data(), m_right.data()}) {
        if (view)
            views.append(view);
    }
    return views;
}

// The comparison is exact, so the two scroll methods below ignore calls made while the content
// lies between pages.
bool ZRQueuingScrollView::contentOffsetIsValid() const
{
    const double x = contentOffset().x();
    const double width = this->width();
    return x == 0 || x == width || x == 2 * width;
}

void ZRQueuingScrollView::scrollToNextPageAnimated(bool animated)
{
    if (!contentOffsetIsValid())
        return;
    // The target is kept so that locateTargetContentOffset can jump to it without animation.
    m_targetContentOffset = contentOffset() + QPointF(width(), 0);
    setContentOffset(m_targetContentOffset, animated);
}

void ZRQueuingScrollView::scrollToPreviousPageAnimated(bool animated)
{
    if (!contentOffsetIsValid())
        return;
    m_targetContentOffset = contentOffset() - QPointF(width(), 0);
    setContentOffset(m_targetContentOffset, animated);
}

void ZRQueuingScrollView::locateTargetContentOffset()
{
    setContentOffset(m_targetContentOffset);
}

// The size of a page without its padding, measured from its own corner.
QRectF ZRQueuingScrollView::contentBounds() const
{
    return QRectF(0, 0, width() - 2 * m_pagePadding, height());
}
