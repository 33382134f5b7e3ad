#include "NVJHTurnTableGiftCell.h"

#include "CollectionView.h"
#include "NVJHPropsButton.h"
#include "NVScale.h"

NVJHTurnTableGiftCell::NVJHTurnTableGiftCell(QWidget *parent)
    : CollectionViewCell(reuseIdentifier(), parent)
    , m_cellBtn(new NVJHPropsButton(this))
{
    drawIt();
}

void NVJHTurnTableGiftCell::drawIt()
{
    // The tile takes the scale of the orientation its grid is laid out in: its art is sized in
    // that orientation's units, so a tile in landscape units would cut its art in half in portrait.
    m_cellBtn->setFrame(QRectF(0, 0, NVScaleCurrent(56), NVScaleCurrent(65)));
    // Taps go to the grid, which does nothing with them.
    m_cellBtn->setUserInteractionEnabled(false);
}

void NVJHTurnTableGiftCell::binModel(const Items &item)
{
    m_cellBtn->setModel(item);
}

void NVJHTurnTableGiftCell::prepareGrid(CollectionView *grid, const QSizeF &itemSize)
{
    CollectionViewFlowLayout layout;
    layout.itemSize = itemSize;
    layout.minimumLineSpacing = 0;
    layout.minimumInteritemSpacing = 0;
    grid->setCollectionViewLayout(layout);
    grid->setBackgroundColor(Qt::transparent);
    grid->setAllowsSelection(false);
    grid->registerCell(reuseIdentifier(), [] { return new NVJHTurnTableGiftCell; });
}

NVJHTurnTableGiftCell *NVJHTurnTableGiftCell::dequeue(CollectionView *grid, const Items &item)
{
    auto *cell = static_cast<NVJHTurnTableGiftCell *>(grid->dequeueReusableCell(reuseIdentifier()));
    cell->binModel(item);
    return cell;
}
