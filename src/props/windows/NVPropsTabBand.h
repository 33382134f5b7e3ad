#pragma once

#include "EdgeCue.h"

#include <QRectF>

class ScrollView;

// How the tab menus and the tile rows of the props windows say that they hold more than they
// show, with no scroll bar: the list shows only whole tabs (or tiles), between two blank
// bands at its ends, and a chevron in a band while some lie hidden past it. Tabs are pitch
// apart along the list (their length and the spacing after each), vertical in a column,
// horizontal in a strip or a row.
namespace NVPropsTabBand {

// The chevrons of the props windows, size pixels deep: the light gold of the art's
// highlights on the deep red of its rim.
EdgeCue::Look cueLook(int size);
// Design units deep: the chevrons of a tab menu or a tile row.
constexpr double CueDepth = 7;
// Design units deep: the chevrons of a pop-up's prize row, which stand alone beside a few
// large tiles rather than at the end of a band of tabs.
constexpr double PopUpCueDepth = 9;
// Turns the chevrons on for list, depth design units deep.
void showCues(ScrollView *list, bool landscape, double depth = CueDepth);
// Fits the whole tabs between the bands when the menu holds more than it shows (the bands
// share what the tabs leave, at least BandRoom design units each), or takes the bands away
// when every tab shows. trailing: blank the content holds after its last tab. axis: where in
// the list the whole tabs should stand centred, as near as the bands allow (the middle if
// negative).
void keepWholeTabs(ScrollView *list, bool landscape, bool vertical, double pitch, double spacing, double trailing = 0,
                   double axis = -1);
// Scrolls list so that tab (in content coordinates) stands near the middle, whole.
void centreTab(ScrollView *list, bool vertical, const QRectF &tab, double pitch, bool animated);

// The least blank band at each end of a menu that holds more tabs than it shows.
constexpr double BandRoom = 8;

} // namespace NVPropsTabBand
