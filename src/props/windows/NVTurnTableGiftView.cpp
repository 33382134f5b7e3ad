#include "NVTurnTableGiftView.h"

#include "Button.h"
#include "CollectionView.h"
#include "Dispatch.h"
#include "ImageView.h"
#include "NVJHTurnTableGiftCell.h"
#include "NVPropsStyle.h"

#include <QPointer>
#include <algorithm>

NVTurnTableGiftView::NVTurnTableGiftView()
    : m_backBg(new ImageView(this))
    , m_collectionView(nullptr)
    , m_sureBtn(new Button(this))
    , m_closeBtn(new Button(this))
{
    m_backBg->setUserInteractionEnabled(true);
    connect(m_sureBtn, &Button::clicked, this, &NVTurnTableGiftView::sureBtnClick);
    connect(m_closeBtn, &Button::clicked, this, &NVTurnTableGiftView::closeClick);
    drawIt();
}

void NVTurnTableGiftView::drawIt()
{
    m_backBg->setFrame(designFrame(0, 0, 360, 286));

    delete m_collectionView;
    m_collectionView = NVJHTurnTableGiftCell::makeGrid(this, isLandscape(), QSizeF(s(56), s(65)), this);
    m_collectionView->stackUnder(m_sureBtn);
    // More rows than the grid holds scroll; the cue tells so.
    m_collectionView->setShowsScrollIndicator(true);
    m_collectionView->setFrame(designFrame(30, 70, 300, 165));

    m_sureBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/pop_litime_btn"));
    m_sureBtn->setFrame(designFrame(145, 248, 75, 26));

    dressCloseButton(m_closeBtn, 315, 20, m_backBg);
    showData();
}

QList<Items> NVTurnTableGiftView::singlePrizes(const QList<Items> &reply)
{
    QList<Items> tiles;
    for (Items prize : reply) {
        if (prize.amount < 1)
            continue;
        if (prize.amount > MaxTilesPerPrize) {
            tiles << prize;
            continue;
        }
        const qint64 count = prize.amount;
        prize.amount = 1;
        for (qint64 i = 0; i < count; ++i)
            tiles << prize;
    }
    return tiles;
}

void NVTurnTableGiftView::binData(const QList<Items> &items, qint64 type)
{
    m_type = type;
    m_dataArrM = items;
    m_bound = true;
    showData();
}

void NVTurnTableGiftView::showData()
{
    if (!m_bound)
        return;
    TextAttributes title;
    title.font = font(QStringLiteral("FZZhengHeiS-B-GB"), 14);
    title.color = QColor(143, 62, 13);
    // A light edge under the text, as the pop-ups' other buttons have: a shadow 3 points above
    // it stands clear of the glyphs on a label this size, a ghost copy of the title.
    title.shadow = NVPropsStyle::shadow(isLandscape(), QColor(252, 232, 109), QPointF(0, 1));
    m_sureBtn->setAttributedTitle(AttributedText(m_type == 15 ? QStringLiteral("再抽一次") : QStringLiteral("确定"), title));
    m_backBg->setImageName(m_type == 15 ? QStringLiteral("NVFUNSDK.bundle/portrait/frame_tablebuggift")
                                        : QStringLiteral("NVFUNSDK.bundle/portrait/frame_tablegift"));
    centreRows();
}

void NVTurnTableGiftView::centreRows()
{
    // Rows that leave the grid partly empty stand in its middle, not along its top and left.
    CollectionViewFlowLayout layout = m_collectionView->collectionViewLayout();
    const double width = m_collectionView->width();
    const double item = layout.itemSize.width();
    const qsizetype perRow = std::max<qsizetype>(1, qsizetype((width + 1) / item));
    const double side = std::max(0.0, (width - std::min(perRow, m_dataArrM.size()) * item) / 2);
    layout.sectionInset.left = side;
    layout.sectionInset.right = side;
    layout.sectionInset.top = 0;
    m_collectionView->setCollectionViewLayout(layout);
    m_collectionView->reloadData();
    m_collectionView->layoutIfNeeded();
    const double spare = m_collectionView->height() - m_collectionView->contentSize().height();
    if (spare > 0) {
        layout.sectionInset.top = spare / 2;
        m_collectionView->setCollectionViewLayout(layout);
        m_collectionView->layoutIfNeeded();
    }
}

void NVTurnTableGiftView::show()
{
    presentCentred(QSizeF(s(360), s(286)));
}

void NVTurnTableGiftView::sureBtnClick()
{
    if (m_type != 15) {
        delayMethod();
        return;
    }
    // A burst of taps draws again once, a second after the last tap. Closing the pop-up
    // calls it off, so no draw is spent after the player has closed it.
    Dispatch::cancel(m_pendingMore);
    QPointer<NVTurnTableGiftView> self(this);
    m_pendingMore = Dispatch::after(DrawAgainDelayMs, [self] {
        if (self)
            self->delayMethod();
    });
}

void NVTurnTableGiftView::delayMethod()
{
    closeWith(moreBlock);
}

void NVTurnTableGiftView::closeClick()
{
    Dispatch::cancel(m_pendingMore);
    m_pendingMore = 0;
    closeWith(closeBlock);
}

void NVTurnTableGiftView::closeWith(const std::function<void()> &block)
{
    QPointer<NVTurnTableGiftView> self(this);
    Dispatch::mainAsync([self, block] {
        if (block)
            block();
        if (self)
            self->dissmiss();
    });
}

int NVTurnTableGiftView::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_dataArrM.size());
}

CollectionViewCell *NVTurnTableGiftView::cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath)
{
    return NVJHTurnTableGiftCell::dequeue(collectionView, m_dataArrM.value(indexPath.row));
}
