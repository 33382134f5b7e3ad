/*
 * Runs a horizontal tab strip as both data source and delegate of a collection view that is handed
 * in through setCollectionView. A reload asks cellForItemAt for tabs bound to the menu entries,
 * then fits the strip so that it shows whole tabs. A tap goes through didSelectItemAt, which
 * scrolls, stores the index and reports the entry. The view is held by a guarded pointer, so the
 * methods that may run without one check it first.
 */
#include "NVPorMenuStrip.h"

#include "CollectionView.h"
#include "NVPorMenuTabCell.h"
#include "NVPropsTabBand.h"

NVPorMenuStrip::NVPorMenuStrip(const QString &tabClass)
    : m_tabClass(tabClass)
{
}

QWidget *NVPorMenuStrip::loadView()
{
    // A view made here is not connected to this strip; setCollectionView has to come first for the
    // loaded view to be the connected one.
    if (!m_collectionView)
        m_collectionView = new CollectionView;
    return m_collectionView;
}

void NVPorMenuStrip::setCollectionView(CollectionView *collectionView)
{
    m_collectionView = collectionView;
    collectionView->setDataSource(this);
    collectionView->setDelegate(this);
}

NVPorMenuTabCell *NVPorMenuStrip::cellAt(int item) const
{
    return m_collectionView ? qobject_cast<NVPorMenuTabCell *>(m_collectionView->cellForItemAt(IndexPath{0, item}))
                            : nullptr;
}

QList<NVPropsTabMenu::ShownTab> NVPorMenuStrip::shownTabs() const
{
    QList<ShownTab> tabs;
    if (!m_collectionView)
        return tabs;
    // Tabs scrolled out of sight have no entry in the result.
    for (CollectionViewCell *view : m_collectionView->visibleCells()) {
        if (const auto *cell = qobject_cast<const NVPorMenuTabCell *>(view))
            tabs.append({cell->itemCell(), cell->isSelected(), cell});
    }
    return tabs;
}

int NVPorMenuStrip::numberOfItemsInSection(CollectionView *, int)
{
    return int(menuArray().size());
}

CollectionViewCell *NVPorMenuStrip::cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath)
{
    // Works only if the window registered a cell under this name on the view.
    auto *cell = qobject_cast<NVPorMenuTabCell *>(collectionView->dequeueReusableCell(m_tabClass));
    if (!cell)
        return nullptr;
    // The red-dot list and the discount look go in before bindDta, which reads both to set the dot
    // and the art.
    cell->setListArray(listArray());
    cell->setDiscountLook(discountLook());
    cell->bindDta(menuArray().at(indexPath.row), indexPath);
    return cell;
}

void NVPorMenuStrip::reloadTabs()
{
    if (!m_collectionView)
        return;
    m_collectionView->reloadData();
    // Forces the pending layout now, so the fitting below works on the new tabs and not on the old
    // ones.
    m_collectionView->layoutIfNeeded();
    showWholeTabs();
}

void NVPorMenuStrip::showWholeTabs()
{
    const CollectionViewFlowLayout &layout = m_collectionView->collectionViewLayout();
    // The step handed over is one tab plus the gap after it, the distance from one tab's left edge
    // to the next.
    NVPropsTabBand::keepWholeTabs(m_collectionView, false, false, layout.itemSize.width() + layout.minimumLineSpacing,
                                  layout.minimumLineSpacing);
}

void NVPorMenuStrip::showSelected(int index)
{
    // Marks the tab without scrolling; bringIntoView does that separately.
    if (m_collectionView)
        m_collectionView->selectItem(IndexPath{0, index}, false, CollectionView::None);
}

void NVPorMenuStrip::bringIntoView(int index)
{
    scrollToTab(index, false);
}

void NVPorMenuStrip::didSelectItemAt(CollectionView *, const IndexPath &indexPath)
{
    const int index = indexPath.row;
    if (index < 0 || index >= menuArray().size())
        return;
    refreshRedList();
    scrollToTab(index, true);
    setSelectedIndex(index);
    // Held as a copy, so the entry stays intact if a listener replaces the menu while it is being
    // reported.
    const NVJHMenuItem item = menuArray().at(index);
    reportSelection(item, index);
}

void NVPorMenuStrip::scrollToTab(int index, bool animated)
{
    CollectionView *strip = m_collectionView;
    // Checked against the view's own count, since the frame asked for below is the view's and not
    // the menu array's.
    if (!strip || index < 0 || index >= strip->numberOfItemsInSection(0))
        return;
    // The tab's frame is read only after layout and fitting, so that the centring starts from
    // current positions.
    strip->layoutIfNeeded();
    showWholeTabs();
    const CollectionViewFlowLayout &layout = strip->collectionViewLayout();
    NVPropsTabBand::centreTab(strip, false, strip->frameForItem(IndexPath{0, index}),
                              layout.itemSize.width() + layout.minimumLineSpacing, animated);
}
