#pragma once

#include <QColor>

// What the user centre's pages share beyond the channel's palette.
namespace TJSuLook {

// The page under the centre's white cards and rows: a list with few rows ends on it, so the
// room below its last row reads as the page, not as an empty card.
inline const QColor pageBackground(0xf5, 0xf5, 0xf7);

// A quiet action's title on a white card (logout): it reads as a choice, not as the page's goal.
inline const QColor quietText(0x66, 0x66, 0x66);

} // namespace TJSuLook
