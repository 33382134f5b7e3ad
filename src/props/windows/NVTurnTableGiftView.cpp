#include "NVTurnTableGiftView.h"

#include "Button.h"
#include "CollectionView.h"
#include "Dispatch.h"
#include "ImageView.h"
#include "NVJHTurnTableGiftCell.h"
#include "NVPropsStyle.h"
#include "View.h"

#include <QPointer>
#include <algorithm>

NVTurnTableGiftView::NVTurnTableGiftView()
    : m_collectionView(nullptr)
    , m_sureBtn(new Button(this))
    , m_closeBtn(new Button(this))
{
    connect(m_sureBtn, &Button::clicked, this, &NVTurnTableGiftView::sureBtnClick);
    connect(m_closeBtn, &Button::clicked, this, &NVTurnTableGiftView::closeClick);
    drawIt();
}

void NVTurnTableGiftView::drawIt()
{
    // The art in three bands: the head (the ribbon and the top corners) and the foot (the
    // bottom corners) at their shape, and the plain band between them squeezed to the room
    // left, so its colours run on from the head into the foot without a seam.
    for (int band = 0; band < 3 && !m_artBands[band]; ++band) {
        m_artBands[band] = new View(this);
        m_artBands[band]->lower();
        m_bandArt[band] = new ImageView(m_artBands[band]);
        m_bandArt[band]->setUserInteractionEnabled(true);
    }

    delete m_collectionView;
    m_collectionView = NVJHTurnTableGiftCell::makeGrid(this, isLandscape(), QSizeF(s(56), s(65)), this);
    m_collectionView->stackUnder(m_sureBtn);
    m_collectionView->setShowsScrollIndicator(true);

    m_sureBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/pop_litime_btn"));

    dressCloseButton(m_closeBtn, 315, 20, backBg());
    fitToPrizes();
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
    fitToPrizes();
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
    const QString art = m_type == 15 ? QStringLiteral("NVFUNSDK.bundle/portrait/frame_tablebuggift")
                                     : QStringLiteral("NVFUNSDK.bundle/portrait/frame_tablegift");
    for (ImageView *part : m_bandArt)
        part->setImageName(art);
    centreRows();
}

void NVTurnTableGiftView::fitToPrizes()
{
    // Under the ribbon (its tails end at 52 units): the art's emblem heads the panel, which
    // has no words of its own. A tile draws its name well above its foot, so the row stands
    // as far below the tails as its names stand above the button.
    const double gridTop = 64;
    const double gridWidth = 300;
    const double tile = 56;
    const qsizetype perRow = std::max<qsizetype>(1, qsizetype((gridWidth + 1) / tile));
    const qsizetype rows = (m_dataArrM.size() + perRow - 1) / perRow;
    const double gridHeight = 65 * double(std::clamp<qsizetype>(rows, 1, ShownRows));
    m_collectionView->setFrame(designFrame(30, gridTop, gridWidth, gridHeight));
    const double buttonTop = gridTop + gridHeight + 6;
    m_sureBtn->setFrame(designFrame((PanelWidth - 75) / 2, buttonTop, 75, 26));
    m_panelHeight = std::min(ArtHeight, buttonTop + 26 + 22);
    const double middle = m_panelHeight - ArtTop - ArtFoot;
    const double tops[] = {0, ArtTop, m_panelHeight - ArtFoot};
    const double heights[] = {ArtTop, middle, ArtFoot};
    const double artTops[] = {0, ArtTop, ArtHeight - ArtFoot};
    const double artHeights[] = {ArtTop, ArtHeight - ArtTop - ArtFoot, ArtFoot};
    for (int band = 0; band < 3; ++band) {
        const double k = heights[band] / artHeights[band];
        m_artBands[band]->setFrame(designFrame(0, tops[band], PanelWidth, heights[band]));
        m_bandArt[band]->setFrame(designFrame(0, -artTops[band] * k, PanelWidth, ArtHeight * k));
    }
    // Bound again while shown: the panel keeps its centre.
    if (isVisible()) {
        QRectF box = frame();
        const QPointF centre = box.center();
        box.setSize(fittedSize());
        box.moveCenter(centre);
        setFrame(box);
    }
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
    presentCentred(fittedSize());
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
