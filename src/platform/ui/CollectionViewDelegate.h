#pragma once

#include "IndexPath.h"

#include <QSizeF>

class CollectionView;

// Sizes items and hears about selection. A delegate that is also a QObject is checked for
// being alive before every call.
class CollectionViewDelegate
{
public:
    virtual ~CollectionViewDelegate() = default;
    // An item's size; an invalid size leaves it at the layout's itemSize.
    virtual QSizeF sizeForItemAt(CollectionView *collectionView, const IndexPath &indexPath)
    {
        (void)collectionView;
        (void)indexPath;
        return {};
    }
    // A tap selected the item (again, when it was selected already).
    virtual void didSelectItemAt(CollectionView *collectionView, const IndexPath &indexPath)
    {
        (void)collectionView;
        (void)indexPath;
    }
    // A tap on another item took the selection from this one.
    virtual void didDeselectItemAt(CollectionView *collectionView, const IndexPath &indexPath)
    {
        (void)collectionView;
        (void)indexPath;
    }
};
