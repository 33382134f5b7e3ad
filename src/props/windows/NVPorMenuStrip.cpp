#include "NVPorMenuStrip.h"

#include "CollectionView.h"
#include "NVPorMenuTabCell.h"

#include <algorithm>
#include <cmath>

NVPorMenuStrip::NVPorMenuStrip(const QString &tabClass)
    : m_tabClass(tabClass)
{
}

QWidget *NVPorMenuStrip::loadView()
{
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
    auto *cell = qobject_cast<NVPorMenuTabCell *>(collectionView->dequeueReusableCell(m_tabClass));
    if (!cell)
        return nullptr;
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
    m_collectionView->layoutIfNeeded();
    showWholeTabs();
}

void NVPorMenuStrip::showWholeTabs()
{
    CollectionView *strip = m_collectionView;
    const double spacing = strip->collectionViewLayout().minimumLineSpacing;
    const double pitch = strip->collectionViewLayout().itemSize.width() + spacing;
    if (pitch <= 0)
        return;
    // A strip that holds more tabs than it shows ends on its last whole tab, its scroll bar
    // telling of the tabs beyond; the room past that tab shows the plate, not half a name.
    const double whole = std::floor((strip->width() + spacing) / pitch) * pitch - spacing;
    const double room = strip->contentSize().width() > strip->width() + 1 ? std::max(0.0, strip->width() - whole) : 0;
    EdgeInsets clip = strip->contentClipInsets();
    if (clip.right == room)
        return;
    clip.right = room;
    strip->setContentClipInsets(clip);
    EdgeInsets inset = strip->contentInset();
    inset.right = room;
    strip->setContentInset(inset);
}

void NVPorMenuStrip::showSelected(int index)
{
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
    const NVJHMenuItem item = menuArray().at(index);
    reportSelection(item, index);
}

void NVPorMenuStrip::scrollToTab(int index, bool animated)
{
    CollectionView *strip = m_collectionView;
    if (!strip || index < 0 || index >= strip->numberOfItemsInSection(0))
        return;
    // Near the middle, starting on a whole tab and so ending on one.
    strip->layoutIfNeeded();
    showWholeTabs();
    const QRectF tab = strip->frameForItem(IndexPath{0, index});
    const double pitch = tab.width() + strip->collectionViewLayout().minimumLineSpacing;
    if (pitch <= 0)
        return;
    const double centred = tab.center().x() - strip->width() / 2.0;
    const double x = std::clamp(std::round(centred / pitch) * pitch, strip->minimumContentOffset().x(),
                                strip->maximumContentOffset().x());
    strip->setContentOffset(QPointF(x, strip->contentOffset().y()), animated);
}
