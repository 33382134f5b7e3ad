#pragma once

#include "IndexPath.h"

class CollectionView;
class CollectionViewCell;

// Answers what a collection view shows. A data source that is also a QObject is checked for
// being alive before every call. IndexPath::row is the item's number in its section.
class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView *collectionView)
    {
        (void)collectionView;
        return 1;
    }
    virtual int numberOfItemsInSection(CollectionView *collectionView, int section) = 0;
    // The cell for a visible item, usually from collectionView->dequeueReusableCell().
    virtual CollectionViewCell *cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath) = 0;
};
