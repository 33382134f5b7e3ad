/*
 * Shows a tier's props in a collection view that is its own data source: setItems stores the list,
 * recomputes the inset that centres the tiles and reloads, and the base view asks back for the
 * count and the cells. The inset depends on the grid's size as well as on the number of items, so
 * a resize recomputes it too.
 */
#include "NVPrivilegeGrid.h"

#include "NVPrivilegeChildCell.h"
#include "NVPropsStyle.h"

#include <algorithm>
#include <cmath>

namespace {

CollectionViewFlowLayout tileLayout(bool landscape)
{
    CollectionViewFlowLayout layout;
    layout.itemSize = landscape ? QSizeF(NVPropsStyle::scale(true, 112), NVPropsStyle::scale(true, 140))
                                : QSizeF(NVPropsStyle::scale(false, 130), NVPropsStyle::scale(false, 154));
    layout.minimumLineSpacing = 0;
    layout.minimumInteritemSpacing = 0;
    return layout;
}

} // namespace

double NVPrivilegeGrid::leastTop(bool landscape)
{
    return landscape ? NVPropsStyle::scale(true, 5) : 0;
}

NVPrivilegeGrid::NVPrivilegeGrid(bool landscape, QWidget *parent)
    : CollectionView(tileLayout(landscape), parent)
    , m_landscape(landscape)
{
    setBackgroundColor(Qt::transparent);
    setAllowsSelection(false);
    registerCell(NVPrivilegeChildCell::reuseIdentifier(), [] { return new NVPrivilegeChildCell; });
    setDataSource(this);
}

void NVPrivilegeGrid::setItems(const QList<Items> &items)
{
    m_items = items;
    centreTiles();
    reloadData();
}

void NVPrivilegeGrid::centreTiles()
{
    // A tier of few props stands as one group in the middle of the pane, not in its top-left
    // corner; a tier of more rows than the pane shows starts at its top and scrolls.
    CollectionViewFlowLayout layout = collectionViewLayout();
    const QSizeF tile = layout.itemSize;
    const int count = int(m_items.size());
    // Keeps the division and the clamp below valid: with no items the clamp's upper bound would be
    // 0, under its lower bound of 1.
    if (tile.isEmpty() || count == 0)
        return;
    // Capping the columns at the item count centres a short row by its own width. With tiles 112
    // wide in a width of 400, two items give 2 columns and a side of 88; five give 3 columns, 2
    // rows and a side of 32.
    const int columns = std::clamp(int(width() / tile.width()), 1, count);
    const int rows = (count + columns - 1) / columns;
    const double side = std::max(0.0, std::floor((width() - columns * tile.width()) / 2));
    const double spare = height() - rows * tile.height();
    EdgeInsets inset{std::max(leastTop(m_landscape), std::floor(spare / 2)), side, 0, side};
    if (spare < 2 * leastTop(m_landscape))
        inset.top = leastTop(m_landscape);
    if (inset == layout.sectionInset)
        return;
    layout.sectionInset = inset;
    setCollectionViewLayout(layout);
}

void NVPrivilegeGrid::resizeEvent(QResizeEvent *event)
{
    CollectionView::resizeEvent(event);
    centreTiles();
}

int NVPrivilegeGrid::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_items.size());
}

CollectionViewCell *NVPrivilegeGrid::cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<NVPrivilegeChildCell *>(collectionView->dequeueReusableCell(NVPrivilegeChildCell::reuseIdentifier()));
    if (!cell || indexPath.row < 0 || indexPath.row >= m_items.size())
        return cell;
    cell->binData(m_items.at(indexPath.row));
    // A cell is built in the landscape layout, so the portrait grid has to switch it; repeating
    // this on a reused cell sets the same frames again.
    if (!m_landscape)
        cell->binType(1);
    return cell;
}
