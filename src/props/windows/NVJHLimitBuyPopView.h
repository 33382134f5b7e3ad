#pragma once

#include "Items.h"
#include "NVPropsPopUp.h"

#include <QList>
#include <functional>

class Button;
class ImageView;
class NVJHPropsButton;
class ScrollView;

// The level gift: the reward's props in a strip and "前往", which hands over to closeBlock.
class NVJHLimitBuyPopView : public NVPropsPopUp
{
    Q_OBJECT
public:
    NVJHLimitBuyPopView();

    // Fills the strip: the first item at its right end, each further one 60 design units to
    // the left. A list longer than the strip starts scrolled to its right end and scrolls
    // left to the last item.
    void binData(const QList<Items> &items);
    // Puts the cover and the pop-up, centred, on the key window.
    void show();
    // "前往": queues the dismissal, then runs closeBlock at once when set.
    void toLimitBuyViewClick();

    std::function<void()> closeBlock;

    ImageView *backBg() const { return m_backBg; }
    Button *closeBtn() const { return m_closeBtn; }
    ImageView *titleBg() const { return m_titleBg; }
    ImageView *contentBg() const { return m_contentBg; }
    ScrollView *scrollView() const { return m_scrollView; }
    Button *toLimitBuyView() const { return m_toLimitBuyView; }
    // In the order of the items.
    QList<NVJHPropsButton *> tiles() const;

private:
    void drawIt() override;

    QList<Items> m_items;

    ImageView *m_backBg;
    Button *m_closeBtn;
    ImageView *m_titleBg;
    ImageView *m_contentBg;
    ScrollView *m_scrollView;
    Button *m_toLimitBuyView;
};
