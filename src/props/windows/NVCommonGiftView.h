#pragma once

#include "Items.h"
#include "NVPropsPopUp.h"

#include <QList>
#include <functional>

class Button;
class ImageView;
class Label;
class NVJHPropsButton;
class ScrollView;

// The reward pop-up after a daily-gift claim: the claimed items in a row of prop tiles,
// the notice that they went to the player's mail, a close and a confirm button.
class NVCommonGiftView : public NVPropsPopUp
{
    Q_OBJECT
public:
    NVCommonGiftView();

    // Fills the row: tiles 60 design units apart from the left edge, scrolling past five.
    void binData(const QList<Items> &items);
    // Puts the cover and the pop-up, centred, on the key window.
    void show();
    // The confirm button: dismisses, then runs closeBlock when set.
    void toLimitBuyViewClick();

    std::function<void()> closeBlock;

    ImageView *backBg() const { return m_backBg; }
    Button *closeBtn() const { return m_closeBtn; }
    View *contentBg() const { return m_contentBg; }
    Label *content() const { return m_content; }
    ScrollView *scrollView() const { return m_scrollView; }
    Button *sureBtn() const { return m_sureBtn; }
    QList<NVJHPropsButton *> tiles() const;

private:
    void drawIt() override;

    QList<Items> m_items;

    ImageView *m_backBg;
    Button *m_closeBtn;
    View *m_contentBg;
    Label *m_content;
    ScrollView *m_scrollView;
    Button *m_sureBtn;
};
