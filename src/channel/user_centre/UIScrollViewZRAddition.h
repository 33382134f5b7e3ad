#pragma once

#include <QPointF>

class QAbstractScrollArea;

// How far a scrolling text view can scroll (a ScrollView answers maximumContentOffset()).
namespace UIScrollViewZRAddition {

QPointF zr_maximumContentOffset(const QAbstractScrollArea *scrollArea);

} // namespace UIScrollViewZRAddition
