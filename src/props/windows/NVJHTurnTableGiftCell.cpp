#include "NVJHTurnTableGiftCell.h"

#include "CollectionView.h"
#include "NVJHPropsButton.h"
#include "NVPropsStyle.h"

NVJHTurnTableGiftCell::NVJHTurnTableGiftCell(bool landscape, QWidget *parent)
    : CollectionViewCell(reuseIdentifier(), parent)
    , m_cellBtn(new NVJHPropsButton(this, landscape))
{
    drawIt(landscape);
}

void NVJHTurnTableGiftCell::drawIt(bool landscape)
{
    // The tile takes the scale of the form its grid is laid out in: its art is sized in that
    // form's units, so a tile in landscape units would cut its art in half in portrait.
    m_cellBtn->setFrame(NVPropsStyle::frame(landscape, 0, 0, 56, 65));
    // Taps go to the grid, which does nothing with them.
    m_cellBtn->setUserInteractionEnabled(false);
}

void NVJHTurnTableGiftCell::binModel(const Items &item)
{
    m_cellBtn->setModel(item);
}

CollectionView *NVJHTurnTableGiftCell::makeGrid(QWidget *parent, bool landscape, const QSizeF &itemSize,
                                                CollectionViewDataSource *dataSource)
{
    auto *grid = new CollectionView(parent);
    CollectionViewFlowLayout layout;
    layout.itemSize = itemSize;
    layout.minimumLineSpacing = 0;
    layout.minimumInteritemSpacing = 0;
    grid->setCollectionViewLayout(layout);
    grid->setBackgroundColor(Qt::transparent);
    grid->setAllowsSelection(false);
    grid->registerCell(reuseIdentifier(), [landscape] { return new NVJHTurnTableGiftCell(landscape); });
    grid->setDataSource(dataSource);
    grid->show();
    return grid;
}

NVJHTurnTableGiftCell *NVJHTurnTableGiftCell::dequeue(CollectionView *grid, const Items &item)
{
    auto *cell = static_cast<NVJHTurnTableGiftCell *>(grid->dequeueReusableCell(reuseIdentifier()));
    cell->binModel(item);
    return cell;
}
