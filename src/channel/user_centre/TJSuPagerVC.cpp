/*
 * Shows several page controllers side by side under a segmented bar. m_segments and m_pages run in
 * parallel, so one index names a segment and its page, and m_nowBtn is the selected segment. A
 * page's view is put in the scroll view only when scrolling comes to rest on it. A tap selects the
 * segment first and then scrolls, whereas a swipe scrolls first and the segment follows. Both end
 * in scrollViewDidEndScrollingAnimation, which installs the page's view if needed.
 */
#include "TJSuPagerVC.h"

#include "Button.h"
#include "NavigationItem.h"
#include "PointScale.h"
#include "ScrollView.h"
#include "TJNavigationController.h"
#include "TamHelperBtn.h"
#include "UIColorPymExtention.h"
#include "View.h"

#include <cmath>

namespace {
// The view starts under the navigation bar and ends above the tab bar, so the bar sits 21
// points below its top and the pages reach its bottom.
constexpr double kBarTop = 21;
constexpr double kBarHeight = 36;
// The pages start at 21 + 36 + 21 = 78 points from the top.
constexpr double kPagesGap = 21;

QColor hex(const char *text)
{
    return UIColorPymExtention::colorWithHexString(QString::fromLatin1(text));
}
} // namespace

// Only stores its arguments; the bar, the page controllers and the scroll view are made in
// _initUI.
TJSuPagerVC::TJSuPagerVC(const QString &title, QList<Page> pages, std::function<double(double)> barWidth,
                         QObject *parent)
    : ViewController(parent)
    , m_title(title)
    , m_pageList(std::move(pages))
    , m_barWidth(std::move(barWidth))
{
}

void TJSuPagerVC::viewDidLoad()
{
    ViewController::viewDidLoad();
    _initUI();
}

void TJSuPagerVC::_initUI()
{
    setTitle(m_title);
    navigationItem()->setLeftView(backBtn());
    static_cast<View *>(view())->setBackgroundColor(hex("#F9F9F9"));
    topView()->setParent(view());
    topView()->show();
    addVcs();
    scrollView()->setParent(view());
    scrollView()->show();
    // Layout needs the bar, the pages and the scroll view, so it comes after all three. It also
    // gives the scroll view the width from which the next call frames the first page, which no
    // scroll would otherwise install.
    viewWillLayoutSubviews();
    scrollViewDidEndScrollingAnimation();
}

void TJSuPagerVC::addVcs()
{
    for (const Page &page : std::as_const(m_pageList)) {
        ViewController *child = page.make ? page.make() : nullptr;
        if (child)
            addChildViewController(child);
        // A null is stored as well, to keep indexes in step with the segments: if the second of
        // three pages has no maker, the third is still at index 2.
        m_pages.append(child);
    }
}

Button *TJSuPagerVC::nowBtn() const
{
    return m_nowBtn;
}

// The list keeps its gaps: an entry is null if its page was never made or has been destroyed.
QList<ViewController *> TJSuPagerVC::pages() const
{
    QList<ViewController *> pages;
    for (const QPointer<ViewController> &page : m_pages)
        pages << page.data();
    return pages;
}

Button *TJSuPagerVC::backBtn()
{
    if (!m_backBtn) {
        m_backBtn = TJNavigationController::backButton();
        connect(m_backBtn, &QAbstractButton::clicked, this, &TJSuPagerVC::goBack);
    }
    return m_backBtn;
}

View *TJSuPagerVC::topView()
{
    if (m_topView)
        return m_topView;
    auto *bar = new View;
    bar->setBackgroundColor(Qt::white);
    bar->setBorder(1, hex("6137E7"));
    bar->setClipsToBounds(true);
    for (int i = 0; i < m_pageList.size(); ++i) {
        auto *segment = new Button(bar);
        // currentIndex turns this tag back into an index by subtracting kFirstTag.
        segment->setProperty("tag", kFirstTag + i);
        segment->setTitle(m_pageList.at(i).title);
        PointScale::setFont(segment, 14);
        segment->setTitleColor(hex("#333333"));
        segment->setTitleColor(Qt::white, Button::Selected);
        // The white of an unselected segment is the bar's own, so its border stays in sight.
        segment->setBackgroundColorForState(Qt::transparent, Button::Normal);
        segment->setBackgroundColorForState(hex("6137E7"), Button::Selected);
        connect(segment, &QAbstractButton::clicked, this, [this, segment] { doBtnClick(segment); });
        m_segments << segment;
    }
    if (!m_segments.isEmpty()) {
        // The first segment is selected directly, without a scroll, to match the starting offset
        // of 0.
        m_segments.first()->setSelected(true);
        m_nowBtn = m_segments.first();
    }
    m_topView = bar;
    return bar;
}

ScrollView *TJSuPagerVC::scrollView()
{
    if (m_scrollView)
        return m_scrollView;
    auto *scroll = new ScrollView;
    scroll->setBackgroundColor(Qt::transparent);
    scroll->setPagingEnabled(true);
    scroll->setBounces(false);
    // A scroll can end in two ways: an animated move started by a segment, or a swipe slowing
    // down. Only the second has to update the segment.
    connect(scroll, &ScrollView::didEndScrollingAnimation, this, &TJSuPagerVC::scrollViewDidEndScrollingAnimation);
    connect(scroll, &ScrollView::didEndDecelerating, this, &TJSuPagerVC::scrollViewDidEndDecelerating);
    m_scrollView = scroll;
    return scroll;
}

void TJSuPagerVC::viewWillLayoutSubviews()
{
    // A layout pass may come before _initUI has made both views.
    if (!m_topView || !m_scrollView)
        return;
    // The segment bar in points, at the window's point scale; the pages fill the rest.
    const PointScale::Frames at(view());
    PointScale::applyFonts(m_topView, at.scale());
    const double width = view()->width();
    // m_barWidth maps the width in points to the bar's width; without it the bar takes the full
    // width. A result of 300 in 375 puts the bar at 37.5, and two segments get 150 each.
    const double barWidth = std::max(0.0, m_barWidth ? m_barWidth(at.width()) : at.width());
    at(m_topView, QRectF((at.width() - barWidth) / 2, kBarTop, barWidth, kBarHeight));
    m_topView->setCornerRadius(at.px(kBarHeight / 2));
    const double segmentWidth = m_segments.isEmpty() ? 0 : barWidth / m_segments.size();
    for (int i = 0; i < m_segments.size(); ++i)
        at(m_segments.at(i), QRectF(segmentWidth * i, 0, segmentWidth, kBarHeight));

    // A new size keeps the page on show; the offset of the old size says which it is.
    const int index = currentIndex();
    // The index has to be read before setFrame. At width 375 an offset of 375 is page 1, but
    // measured against a new width of 500 it would be 0.75 and count as page 0.
    const QSizeF before = m_scrollView->size();
    const double top = at.px(kBarTop + kBarHeight + kPagesGap);
    m_scrollView->setFrame(QRectF(0, top, width, std::max(0.0, view()->height() - top)));
    m_scrollView->setContentSize(QSizeF(width * m_pages.size(), m_scrollView->height()));
    for (int i = 0; i < m_pages.size(); ++i) {
        // Pages not yet installed are skipped, so layout does not load their views; they get their
        // frame when they are first shown.
        if (isPageShown(i))
            static_cast<View *>(m_pages.at(i)->view())->setFrame(pageFrame(i));
    }
    // The offset is reset only when the size changed, so an ordinary layout pass does not cut a
    // running scroll short.
    if (m_scrollView->size() != before)
        m_scrollView->setContentOffset(QPointF(pageFrame(index).x(), 0));
}

// The frame is in pixels within the scroll content: at width 375, page 2 starts at 750. The scroll
// view must exist.
QRectF TJSuPagerVC::pageFrame(int index) const
{
    return QRectF(m_scrollView->width() * index, 0, m_scrollView->width(), m_scrollView->height());
}

int TJSuPagerVC::indexAtOffset() const
{
    // An offset outside the pages (or a pager not laid out yet) stands for the nearest page.
    const double width = m_scrollView ? m_scrollView->width() : 0;
    if (width <= 0 || m_pages.isEmpty())
        return 0;
    // The small addition absorbs rounding: an offset a hair under 750 at width 375 would otherwise
    // floor to page 1 instead of 2.
    const int index = int(std::floor(m_scrollView->contentOffset().x() / width + 1e-6));
    return std::clamp(index, 0, int(m_pages.size()) - 1);
}

int TJSuPagerVC::currentIndex() const
{
    // During a swipe the offset lies between pages, so the selected segment decides. Dragged back
    // from page 1 to offset 200 at width 375, the offset alone would give page 0.
    if (m_scrollView && (m_scrollView->isDragging() || m_scrollView->isDecelerating()) && m_nowBtn)
        return m_nowBtn->property("tag").toInt() - kFirstTag;
    return indexAtOffset();
}

// True once the page's view is in the scroll content, even if it is scrolled out of sight.
// isViewLoaded is tested before view(), so that asking does not load the view; an index out of
// range gives false.
bool TJSuPagerVC::isPageShown(int index) const
{
    ViewController *page = m_pages.value(index);
    return page && page->isViewLoaded() && m_scrollView && page->view()->parentWidget() == m_scrollView->contentView();
}

// Changes only the highlight and m_nowBtn, never the scroll position; null or the current segment
// is ignored.
void TJSuPagerVC::select(Button *button)
{
    if (!button || button == m_nowBtn)
        return;
    button->setSelected(true);
    if (m_nowBtn)
        m_nowBtn->setSelected(false);
    m_nowBtn = button;
}

void TJSuPagerVC::doBtnClick(Button *button)
{
    const int index = m_segments.indexOf(button);
    if (index < 0 || button == m_nowBtn)
        return;
    // Selecting before the scroll makes a second tap on the same segment return early while the
    // animation runs.
    select(button);
    m_scrollView->setContentOffset(QPointF(pageFrame(index).x(), m_scrollView->contentOffset().y()), true);
}

void TJSuPagerVC::scrollViewDidEndScrollingAnimation()
{
    const int index = indexAtOffset();
    ViewController *page = m_pages.value(index);
    // Safe to repeat: a missing page or one already installed is left alone.
    if (!page || isPageShown(index))
        return;
    // Asking for the view loads it if needed, so a page's view work waits until the pager first
    // rests there.
    QWidget *pageView = page->view();
    pageView->setParent(m_scrollView->contentView());
    static_cast<View *>(pageView)->setFrame(pageFrame(index));
    // setParent hides the view, so it must be shown explicitly.
    pageView->show();
}

void TJSuPagerVC::scrollViewDidEndDecelerating()
{
    // The page is installed before its segment is selected, and both use the same resting offset.
    scrollViewDidEndScrollingAnimation();
    // The segment follows the page; it is already there, so nothing scrolls.
    select(m_segments.value(indexAtOffset()));
}

void TJSuPagerVC::goBack()
{
    TamHelperBtn::dismissShowingButton(this);
}
