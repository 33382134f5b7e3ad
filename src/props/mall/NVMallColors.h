#pragma once

#include "NVPropsStyle.h"

#include <QColor>

// Text colours of the mall panes that sit on the panes' art, from the window's own palette and
// chosen to stand at least 3:1 against what lies under them.
namespace NVMallColors {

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

} // namespace NVMallColors
