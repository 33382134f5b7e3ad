/*
 * Joins a paging scroll view, a page indicator and a send button into an emoji keyboard. The
 * scroll view asks for the neighbours of a page, and pageViewForStickerAtIndex answers with a
 * recycled or new page filled from the shared emoji list. When the focused page changes, the
 * indicator follows its index. Taps travel from the page views through this class to its own
 * delegate, as does the send button.
 */
#include "TJStickerKeyboard.h"

#include "Log.h"
#include "PageControl.h"
#include "PointScale.h"
#include "TJStickerDataManager.h"
#include "TJStickerPageView.h"
#include "UIColorPymExtention.h"
#include "UIColorZRAdditions.h"
#include "ZRQueuingScrollView.h"
#include "ZRSlideLineButton.h"

using UIColorZRAdditions::zr_colorWithRGBString;

TJStickerKeyboard::TJStickerKeyboard(QWidget *parent)
    : TJStickerKeyboard(QRectF(), parent)
{
}

TJStickerKeyboard::TJStickerKeyboard(const QRectF &frame, QWidget *parent)
    : View(parent)
    , m_emojis(TJStickerDataManager::sharedInstance().allEmojis())
{
    setFrame(frame);
    setBackgroundColor(zr_colorWithRGBString(QStringLiteral("#F4F4F4")));

    m_queuingScrollView = new ZRQueuingScrollView(this);
    m_queuingScrollView->setDelegate(this);
    m_queuingScrollView->setPagePadding(0);

    m_pageControl = new PageControl(this);
    m_pageControl->setHidesForSinglePage(true);
    m_pageControl->setCurrentPageIndicatorTintColor(UIColorPymExtention::colorWithHexString(QStringLiteral("#F5A623")));
    m_pageControl->setPageIndicatorTintColor(UIColorPymExtention::colorWithHexString(QStringLiteral("#BCBCBC")));

    // Created before the send button, so it is stacked beneath it; both occupy the bottom strip.
    m_bottomBGView = new View(this);
    m_bottomBGView->setBackgroundColor(Qt::white);

    m_sendButton = new ZRSlideLineButton(this);
    m_sendButton->setTitle(QStringLiteral("发送"));
    // The kit's title size for a button given none, in points like the keyboard.
    PointScale::setFont(m_sendButton, 15);
    m_sendButton->setTitleColor(UIColorPymExtention::colorWithHexString(QStringLiteral("#2196F3")));
    m_sendButton->setLinePosition(ZRSlideLineButton::Left);
    m_sendButton->setLineColor(UIColorPymExtention::colorWithHexString(QStringLiteral("#D1D1D1")));
    connect(m_sendButton, &QAbstractButton::clicked, this, &TJStickerKeyboard::sendAction);

    // The frames are set before the first page is shown, so the scroll view already has its size
    // when page 0 goes in.
    layoutSubviews();
    m_queuingScrollView->displayView(pageViewForStickerAtIndex(0));
}

double TJStickerKeyboard::heightThatFits() const
{
    // The fixed rows need 12 + 132 + 10 + 7 = 161 points and the bottom strip 44, which leaves 6
    // points between them at a height of 211.
    return 211 * PointScale::of(this);
}

int TJStickerKeyboard::numberOfPages() const
{
    const int count = int(m_emojis.size());
    // Division rounded up: 37 emoji give (37 + 19) / 20 = 2 pages, 40 also give 2, and an empty
    // list gives 0.
    return (count + TJStickerPageView::EmojisPerPage - 1) / TJStickerPageView::EmojisPerPage;
}

void TJStickerKeyboard::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutSubviews();
}

void TJStickerKeyboard::layoutSubviews()
{
    // In points, at the window's point scale.
    const PointScale::Frames at(this);
    // Fonts are rescaled along with the frames, since the point scale can differ from one layout
    // to the next.
    PointScale::applyToPage(m_sendButton, at.scale());
    const double width = at.width();
    const double height = at.height();
    const double bottomInset = 0;
    at(m_queuingScrollView, QRectF(0, 12, width, 132));
    at(m_pageControl, QRectF(0, 12 + 132 + 10, width, 7));
    // The strip is measured from the bottom edge, so extra height opens up between the indicator
    // and the strip.
    at(m_sendButton, QRectF(width - 50, height - 44 - bottomInset, 50, 44));
    at(m_bottomBGView, QRectF(0, height - 44 - bottomInset, width, bottomInset + 44));
}

TJStickerPageView *TJStickerKeyboard::pageViewForStickerAtIndex(int index)
{
    const int pages = numberOfPages();
    // Set before the range check, so the indicator has the right count even when the call returns
    // null.
    m_pageControl->setNumberOfPages(pages);
    if (index < 0 || index >= pages)
        return nullptr;
    // The cast also gives null when the pool has no free page, and a new one is then made. A
    // recycled page keeps the delegate it was given when created.
    auto *pageView = qobject_cast<TJStickerPageView *>(m_queuingScrollView->reusableViewWithIdentifer(PageIdentifier));
    if (!pageView) {
        pageView = new TJStickerPageView(PageIdentifier, m_queuingScrollView->contentView());
        pageView->setDelegate(this);
    }
    // The index must be set first, because configureWithEmojis uses it to pick the page's slice.
    pageView->setPageIndex(index);
    pageView->configureWithEmojis(m_emojis);
    return pageView;
}

QWidget *TJStickerKeyboard::queuingScrollViewViewBeforeView(ZRQueuingScrollView *, QWidget *view)
{
    auto *page = qobject_cast<TJStickerPageView *>(view);
    // Page 0 asks for index -1 and gets null, which marks the edge; the last page does the same in
    // queuingScrollViewViewAfterView.
    return page ? pageViewForStickerAtIndex(page->pageIndex() - 1) : nullptr;
}

QWidget *TJStickerKeyboard::queuingScrollViewViewAfterView(ZRQueuingScrollView *, QWidget *view)
{
    auto *page = qobject_cast<TJStickerPageView *>(view);
    return page ? pageViewForStickerAtIndex(page->pageIndex() + 1) : nullptr;
}

void TJStickerKeyboard::queuingScrollViewChangedFocusView(ZRQueuingScrollView *scrollView, QWidget *)
{
    // Reads the page now in focus from the scroll view; the unnamed argument is the page that was
    // in focus before.
    if (auto *page = qobject_cast<TJStickerPageView *>(scrollView->focusView()))
        m_pageControl->setCurrentPage(page->pageIndex());
}

void TJStickerKeyboard::stickerPageViewDidClickEmoji(TJStickerPageView *, const TJEmoji &emoji)
{
    if (TJStickerKeyboardDelegate *delegate = m_delegate.get())
        delegate->stickerKeyboardDidClickEmoji(this, emoji);
}

void TJStickerKeyboard::stickerPageViewDidClickDeleteButton(TJStickerPageView *)
{
    if (TJStickerKeyboardDelegate *delegate = m_delegate.get())
        delegate->stickerKeyboardDidClickDeleteButton(this);
}

void TJStickerKeyboard::sendAction()
{
    qCInfo(lcChannel) << "发送点击";
    if (TJStickerKeyboardDelegate *delegate = m_delegate.get())
        delegate->stickerKeyboardDidClickSendButton(this);
}
