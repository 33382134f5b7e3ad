#pragma once

#include "CollectionView.h"
#include "Items.h"

// The props of a privilege tier as a grid of item tiles without spacing: 112 by 140 in the
// landscape pane, 130 by 154 (the tiles' portrait layout) in the portrait one. The tiles
// stand as one group centred in the grid while they fit it.
class NVPrivilegeGrid : public CollectionView, public CollectionViewDataSource
{
    Q_OBJECT
public:
    NVPrivilegeGrid(bool landscape, QWidget *parent);

    void setItems(const QList<Items> &items);
    // The least room above the tiles: the landscape cards stand as far below the plate's inner
    // border as they stand in from its side.
    static double leastTop(bool landscape);
    const QList<Items> &items() const { return m_items; }

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void centreTiles();

    bool m_landscape;
    QList<Items> m_items;
};
