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
    // Landscape units in either orientation: in portrait the tile sits smaller at the top left
    // of its cell.
    m_cellBtn->setFrame(QRectF(0, 0, NVScaleLandscape(56), NVScaleLandscape(65)));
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
