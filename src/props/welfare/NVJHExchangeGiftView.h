#pragma once

#include "Clock.h"
#include "CollectionViewDataSource.h"
#include "NVJHShopGiftModel.h"
#include "NVPropsPopUp.h"

#include <QList>
#include <functional>

class Button;
class CollectionView;
class ImageView;

// The confirmation of a coin-shop exchange: the pack's props in a grid of tiles and a
// button with the price. A burst of taps on it confirms once, a second after the last tap.
class NVJHExchangeGiftView : public NVPropsPopUp, public CollectionViewDataSource
{
    Q_OBJECT
public:
    static constexpr qint64 ConfirmDelayMs = 1000;

    NVJHExchangeGiftView();

    // Fills the pop-up with the pack; call it before show().
    void binData(const NVJHShopGiftModel &pack);
    // Puts the cover and the pop-up, centred, on the key window.
    void show();
    // The confirm button: calls off a waiting confirmation and waits a second again.
    void sureBtnClick();
    // Runs exchangeBlock, unless an exchange is still unanswered or the pop-up is closing.
    void delayMethod();
    // The close button (and a successful exchange): calls off a waiting confirmation, runs
    // closeBlock, then removes the pop-up.
    void close();

    // The pane's answer to a confirmed exchange: the pop-up waits for it before it lets
    // another confirmation through.
    void exchangeAnswered() { m_exchanging = false; }
    bool isExchanging() const { return m_exchanging; }

    std::function<void()> closeBlock;
    std::function<void()> exchangeBlock;

    const QList<NVJHGiftItems> &dataArrM() const { return m_dataArrM; }
    ImageView *backBg() const { return m_backBg; }
    ImageView *titleBg() const { return m_titleBg; }
    CollectionView *collectionView() const { return m_collectionView; }
    Button *sureBtn() const { return m_sureBtn; }
    Button *closeBtn() const { return m_closeBtn; }

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath) override;

private:
    void drawIt() override;
    // The confirm button's title: the pack's price in coins, once a pack is bound.
    void showPrice();

    ImageView *m_backBg;
    CollectionView *m_collectionView;
    Button *m_sureBtn;
    ImageView *m_titleBg;
    Button *m_closeBtn;
    QList<NVJHGiftItems> m_dataArrM;
    QString m_coins;
    Clock::TimerId m_pendingConfirm = 0;
    bool m_exchanging = false;
};
