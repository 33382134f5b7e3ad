#pragma once

#include "Items.h"
#include "NVPropsPopUp.h"

#include <QList>
#include <functional>

class Button;
class ImageView;
class NVJHFixButton;
class ScrollView;

// The optional-prop chooser: the props still free for a pack's optional slots in a grid of
// three a row over a dimmed cover. A tapped prop is handed to chooseBlock once and the
// chooser closes; the close button closes it without a choice.
class NVJHOptionalGiftView : public NVPropsPopUp
{
    Q_OBJECT
public:
    NVJHOptionalGiftView();
    ~NVJHOptionalGiftView() override;

    // Fills the grid with the props, each shown as offered (state 2).
    void setGiftArray(const QList<Optional_Gift> &giftArray);
    const QList<Optional_Gift> &giftArray() const { return m_giftArray; }
    // Puts the cover, the chooser and its close button, centred, on the key window.
    void show();
    // A grid tile's tap: closes and hands its prop to chooseBlock (once, however often tapped).
    void ClickFixView(NVJHFixButton *tile);

    std::function<void(const Optional_Gift &)> chooseBlock;

    ImageView *giftView() const { return m_giftView; }
    ScrollView *scrollView() const { return m_scrollView; }
    Button *closeBtn() const { return m_closeBtn; }
    // In the order of the props.
    QList<NVJHFixButton *> tiles() const;

private:
    void drawIt() override;

    QList<Optional_Gift> m_giftArray;
    ImageView *m_giftView;
    ScrollView *m_scrollView;
    Button *m_closeBtn;
};
