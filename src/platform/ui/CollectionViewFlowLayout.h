#pragma once

#include "EdgeInsets.h"

#include <QSizeF>

// How a collection view lays its items out: in lines along the scroll direction, each
// section inset by sectionInset. A vertical grid fills rows left to right and stacks them
// downwards; a horizontal strip fills columns top to bottom and sets them side by side.
// Items of a line are spaced at least minimumInteritemSpacing apart and spread over the
// line when it is full (no room for one more item); a last line with room keeps the
// spacing of the line before it, so columns stay aligned. Lines are minimumLineSpacing apart, and items smaller than
// their line are centred across it.
struct CollectionViewFlowLayout {
    enum class ScrollDirection { Vertical, Horizontal };

    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    QSizeF itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;

    bool operator==(const CollectionViewFlowLayout &other) const = default;
};
