#include "NVPrivilegeGrid.h"

#include "NVPrivilegeChildCell.h"
#include "NVPropsStyle.h"

namespace {

CollectionViewFlowLayout tileLayout(bool landscape)
{
    CollectionViewFlowLayout layout;
    layout.itemSize = landscape ? QSizeF(NVPropsStyle::scale(true, 112), NVPropsStyle::scale(true, 140))
                                : QSizeF(NVPropsStyle::scale(false, 130), NVPropsStyle::scale(false, 154));
    layout.minimumLineSpacing = 0;
    layout.minimumInteritemSpacing = 0;
    // The landscape tiles' cards stand as far below the plate's inner border as they stand
    // in from its side.
    if (landscape)
        layout.sectionInset.top = NVPropsStyle::scale(true, 5);
    return layout;
}

} // namespace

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
    reloadData();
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
    if (!m_landscape)
        cell->binType(1);
    return cell;
}
