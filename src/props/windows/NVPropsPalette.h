#pragma once

#include "NVPropsStyle.h"

#include <QColor>

// Colours the props windows share, taken from their art. A text colour here stands at least
// 3:1 against the art it is set on.
namespace NVPropsPalette {

// The brown of the art's outlines: the outline of a white title on a gold or orange button.
inline const QColor Outline(121, 94, 24);
// A title on the grey art of a button that takes no touches (claimed, bought): the outline
// brown at half its lightness, which the grey needs.
inline const QColor InactiveTitle(60, 47, 12);
// An unselected tab's name and a row's title on the beige art.
inline const QColor Brown(103, 81, 48);
// The orange-red of a welfare title on the cream art.
inline const QColor OrangeRed(191, 94, 29);
// The dark brown of a welfare step that is not open, on its grey plate.
inline const QColor DimBrown(95, 47, 14);

// The mall panes' texts on their art.
// A title on a red ribbon: the light gold of the art's highlights.
inline const QColor RibbonTitle(255, 240, 179);
// A one-line rule under a pane, on cream or lavender: the dark gold of the art's outlines.
inline const QColor RuleLine(140, 90, 20);
// A tier's name on its gold plate: the deep brown of the art's shadows, as the selected tab's.
inline const QColor OnGold = NVPropsStyle::SelectedMallTab;
// A gold button's title: the window's brown, deepened to read on the button's art at every size.
inline const QColor ButtonTitle(118, 50, 10);
// A rule box's title on its cream field: the window's orange-red, deepened to read there.
inline const QColor BoxTitle(168, 64, 28);

} // namespace NVPropsPalette
