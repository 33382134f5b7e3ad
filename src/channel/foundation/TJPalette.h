#pragma once

#include <QColor>

// The channel screens' shared colours. Each reads at least 3:1 on the white and light grey
// (#f5f5f5, #f0f0f0) panels the screens lay text on, and under white text.
namespace TJPalette {

// Secondary text: times, hints, captions, balances, unselected tabs and placeholders.
inline const QColor secondaryText(0x88, 0x88, 0x88);
// The channel's orange: the sign-in look's accent, prices, discount tags.
inline const QColor orange(0xf0, 0x5a, 0x28);
// The cashier's blue: the pay button, the coupon link, a coupon that can be used.
inline const QColor blue(0x2b, 0x88, 0xec);
// A filled button or tag that is off (disabled, used, already open), under white text.
inline const QColor inactiveFill(0x8c, 0x8c, 0x8c);

} // namespace TJPalette
