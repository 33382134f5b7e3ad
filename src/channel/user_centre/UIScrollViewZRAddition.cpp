/*
 * Reads the furthest scroll position from the maximum of both scroll bars, in their own units.
 */
#include "UIScrollViewZRAddition.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace UIScrollViewZRAddition {

QPointF zr_maximumContentOffset(const QAbstractScrollArea *scrollArea)
{
    return QPointF(scrollArea->horizontalScrollBar()->maximum(), scrollArea->verticalScrollBar()->maximum());
}

} // namespace UIScrollViewZRAddition
