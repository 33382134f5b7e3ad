#pragma once

#include "Clock.h"
#include "CollectionViewDataSource.h"
#include "Items.h"
#include "NVPropsPopUp.h"

#include <QList>
#include <functional>

class Button;
class CollectionView;
class ImageView;

// The prizes of a turntable draw: a grid of prop tiles centred on the frame art's plate, a
// close button and one action button, "再抽一次" (draw again, debounced) for the online-time
// turntable (type 15) and "确定" for the others.
class NVTurnTableGiftView : public NVPropsPopUp, public CollectionViewDataSource
{
    Q_OBJECT
public:
    // The largest count of one prize that is shown as that many single tiles.
    static constexpr qint64 MaxTilesPerPrize = 10;
    // Debounce of the draw-again button.
    static constexpr qint64 DrawAgainDelayMs = 1000;

    NVTurnTableGiftView();

    // One tile per single prize of a draw reply, each with amount 1, in reply order; counts of
    // 0 or less are dropped. A count above MaxTilesPerPrize stays one tile with its amount.
    static QList<Items> singlePrizes(const QList<Items> &reply);

    // Fills the pop-up; call it before show().
    void binData(const QList<Items> &items, qint64 type);
    // Puts the cover and the pop-up, centred, on the key window.
    void show();
    // The action button: closes at once, or for type 15 one second after the last tap.
    void sureBtnClick();
    // Queues the close by the action button: moreBlock, then the removal.
    void delayMethod();
    // The close button: calls off a waiting draw-again, runs closeBlock, then the removal.
    void closeClick();

    std::function<void()> closeBlock;
    std::function<void()> moreBlock;

    qint64 type() const { return m_type; }
    const QList<Items> &dataArrM() const { return m_dataArrM; }
    ImageView *backBg() const { return m_backBg; }
    CollectionView *collectionView() const { return m_collectionView; }
    Button *sureBtn() const { return m_sureBtn; }
    Button *closeBtn() const { return m_closeBtn; }

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath) override;

private:
    void drawIt() override;
    // The action's title, the frame art and the tiles of the bound draw, at the current scale.
    void showData();
    void centreRows();
    void closeWith(const std::function<void()> &block);

    ImageView *m_backBg;
    CollectionView *m_collectionView;
    Button *m_sureBtn;
    Button *m_closeBtn;
    QList<Items> m_dataArrM;
    qint64 m_type = 0;
    bool m_bound = false;
    Clock::TimerId m_pendingMore = 0;
};
