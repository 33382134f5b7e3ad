#pragma once

#include "CollectionViewDataSource.h"
#include "CollectionViewDelegate.h"
#include "NVPropsTabMenu.h"

#include <QPointer>

#include "CollectionView.h"
class NVPorGiftMenuCell;

// The tab strip of the portrait gift and discount windows. Its collection view is built by
// the window that owns it; a tapped tab scrolls to the middle of the strip.
class NVPorGiftsMenuView : public NVPropsTabMenu, public CollectionViewDataSource, public CollectionViewDelegate
{
    Q_OBJECT
public:
    NVPorGiftsMenuView();

    void setCollectionView(CollectionView *collectionView);
    CollectionView *collectionView() const { return m_collectionView; }
    NVPorGiftMenuCell *cellAt(int item) const;

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItemAt(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    QWidget *loadView() override;
    void reloadTabs() override;
    void showSelected(int index) override;

private:
    QPointer<CollectionView> m_collectionView;
};
