#pragma once

#include <QColor>

// Text colours of the mall panes that sit on the panes' art, from the window's own palette and
// chosen to stand at least 3:1 against what lies under them.
namespace NVMallColors {

// A title on a red ribbon: the light gold of the art's highlights.
inline const QColor RibbonTitle(255, 240, 179);
// A one-line rule under a pane, on cream or lavender: the dark gold of the art's outlines.
inline const QColor RuleLine(140, 90, 20);

} // namespace NVMallColors
