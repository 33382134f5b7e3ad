#pragma once

#include "DelegateRef.h"
#include "TJEmoji.h"
#include "TJStickerPageViewDelegate.h"
#include "View.h"
#include "ZRReusablePage.h"

#include <QList>
#include <QPointer>

class Button;
class Timer;
class ZRButton;

// One page of the emoji keyboard: 20 emoji keys in a 7 by 3 grid whose 21st cell is the
// delete key. Holding the delete key deletes again every 0.1 s until it is released.
class TJStickerPageView : public View, public ZRReusablePage
{
    Q_OBJECT
public:
    static constexpr int EmojisPerPage = 20;
    static constexpr double RepeatInterval = 0.1;

    explicit TJStickerPageView(QWidget *parent = nullptr);
    explicit TJStickerPageView(const QString &reuseIdentifier, QWidget *parent = nullptr);
    TJStickerPageView(const QRectF &frame, const QString &reuseIdentifier, QWidget *parent = nullptr);

    void setDelegate(TJStickerPageViewDelegate *delegate) { m_delegate.reset(delegate); }
    TJStickerPageViewDelegate *delegate() const { return m_delegate.get(); }

    // All emoji of the keyboard; the page shows the slice of its pageIndex.
    void configureWithEmojis(const QList<TJEmoji> &emojis);
    QList<TJEmoji> emojis() const { return m_emojis; }
    // The slice of page; empty past the last page.
    static QList<TJEmoji> emojisForEmoji(const QList<TJEmoji> &emojis, int page);

    void setPageIndex(int index) { m_pageIndex = index; }
    int pageIndex() const { return m_pageIndex; }

    QList<ZRButton *> emojiButtons() const { return m_emojiButtons; }
    Button *deleteButton() const { return m_deleteButton; }
    bool isDeleteRepeating() const;

    void didClickEmojiButton(ZRButton *button);
    void didTouchDownDeleteButton();
    void didTouchUpInsideDeleteButton();
    void didTouchUpOutsideDeleteButton();
    void delegateDeleteEmoji();

    void prepareForReuse() override;
    QString reuseIdentifier() const override { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString &identifier) override { m_reuseIdentifier = identifier; }
    bool nonreusable() const override { return m_nonreusable; }
    void setNonreusable(bool nonreusable) override { m_nonreusable = nonreusable; }
    bool focused() const override { return m_focused; }
    void setFocused(bool focused) override { m_focused = focused; }

    void layoutSubviews();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stopDeleteTimer();

    DelegateRef<TJStickerPageViewDelegate> m_delegate;
    QList<ZRButton *> m_emojiButtons;
    Button *m_deleteButton = nullptr;
    QPointer<Timer> m_deleteEmojiTimer;
    QList<TJEmoji> m_emojis;
    int m_pageIndex = 0;
    QString m_reuseIdentifier;
    bool m_nonreusable = false;
    bool m_focused = false;
};
