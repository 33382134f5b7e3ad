#include "NVPorGiftsMenuView.h"

#include "CollectionView.h"
#include "NVPorGiftMenuCell.h"

NVPorGiftsMenuView::NVPorGiftsMenuView() = default;

QWidget *NVPorGiftsMenuView::loadView()
{
    if (!m_collectionView)
        m_collectionView = new CollectionView;
    return m_collectionView;
}

void NVPorGiftsMenuView::setCollectionView(CollectionView *collectionView)
{
    m_collectionView = collectionView;
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
}

NVPorGiftMenuCell *NVPorGiftsMenuView::cellAt(int item) const
{
    return m_collectionView ? qobject_cast<NVPorGiftMenuCell *>(m_collectionView->cellForItemAt(IndexPath{0, item}))
                            : nullptr;
}

int NVPorGiftsMenuView::numberOfItemsInSection(CollectionView *, int)
{
    return int(menuArray().size());
}

CollectionViewCell *NVPorGiftsMenuView::cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath)
{
    auto *cell =
        qobject_cast<NVPorGiftMenuCell *>(collectionView->dequeueReusableCell(QStringLiteral("NVPorGiftMenuCell")));
    if (!cell)
        return nullptr;
    cell->setListArray(listArray());
    cell->bindDta(menuArray().at(indexPath.row), indexPath);
    return cell;
}

void NVPorGiftsMenuView::reloadTabs()
{
    if (!m_collectionView)
        return;
    m_collectionView->reloadData();
    m_collectionView->layoutIfNeeded();
}

void NVPorGiftsMenuView::showSelected(int index)
{
    if (m_collectionView)
        m_collectionView->selectItem(IndexPath{0, index}, false, CollectionView::None);
}

void NVPorGiftsMenuView::didSelectItemAt(CollectionView *collectionView, const IndexPath &indexPath)
{
    const int index = indexPath.row;
    if (index < 0 || index >= menuArray().size())
        return;
    refreshRedList();
    collectionView->scrollToItem(indexPath, CollectionView::CenteredHorizontally, true);
    setSelectedIndex(index);
    const NVJHMenuItem item = menuArray().at(index);
    reportSelection(item, index);
}
