#pragma once

#include "DelegateRef.h"
#include "TJEmoji.h"
#include "TJStickerKeyboardDelegate.h"
#include "TJStickerPageViewDelegate.h"
#include "View.h"
#include "ZRQueuingScrollViewDelegate.h"

#include <QList>

class PageControl;
class TJStickerPageView;
class ZRQueuingScrollView;
class ZRSlideLineButton;

// The emoji keyboard: the process's emoji on swipeable pages of 20 with a delete key, a page
// indicator and a send button. Every key goes to the delegate.
class TJStickerKeyboard : public View, public TJStickerPageViewDelegate, public ZRQueuingScrollViewDelegate
{
    Q_OBJECT
public:
    static inline const QString PageIdentifier = QStringLiteral("TJStickerPageView");

    explicit TJStickerKeyboard(QWidget *parent = nullptr);
    TJStickerKeyboard(const QRectF &frame, QWidget *parent = nullptr);

    void setDelegate(TJStickerKeyboardDelegate *delegate) { m_delegate.reset(delegate); }
    TJStickerKeyboardDelegate *delegate() const { return m_delegate.get(); }

    // 211 pt plus the application window's bottom safe-area inset (none on this platform).
    double heightThatFits() const;
    QList<TJEmoji> emojis() const { return m_emojis; }
    int numberOfPages() const;

    ZRQueuingScrollView *queuingScrollView() const { return m_queuingScrollView; }
    PageControl *pageControl() const { return m_pageControl; }
    ZRSlideLineButton *sendButton() const { return m_sendButton; }
    View *bottomBGView() const { return m_bottomBGView; }

    // The page view for page index (reused where one is free), nullptr past either edge.
    TJStickerPageView *pageViewForStickerAtIndex(int index);

    void sendAction();
    void layoutSubviews();

    QWidget *queuingScrollViewViewBeforeView(ZRQueuingScrollView *scrollView, QWidget *view) override;
    QWidget *queuingScrollViewViewAfterView(ZRQueuingScrollView *scrollView, QWidget *view) override;
    void queuingScrollViewChangedFocusView(ZRQueuingScrollView *scrollView, QWidget *previousFocusView) override;
    void stickerPageViewDidClickEmoji(TJStickerPageView *pageView, const TJEmoji &emoji) override;
    void stickerPageViewDidClickDeleteButton(TJStickerPageView *pageView) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    DelegateRef<TJStickerKeyboardDelegate> m_delegate;
    QList<TJEmoji> m_emojis;
    ZRQueuingScrollView *m_queuingScrollView = nullptr;
    PageControl *m_pageControl = nullptr;
    View *m_bottomBGView = nullptr;
    ZRSlideLineButton *m_sendButton = nullptr;
};
