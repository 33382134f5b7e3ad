#pragma once

#include "NoticePalette.h"

#include <QColor>

// The channel screens' shared colours. Each reads at least 3:1 on the white and light grey
// (#f5f5f5, #f0f0f0) panels the screens lay text on, and under white text.
namespace TJPalette {

// Secondary text: times, hints, captions, balances, unselected tabs and placeholders.
inline const QColor secondaryText(0x88, 0x88, 0x88);
// The channel's orange: the sign-in look's accent, prices, discount tags.
inline const QColor orange(0xf0, 0x5a, 0x28);
// The channel's accent: the user centre, the wallet and the cashier (pay button, links, the
// chosen way), one colour across the screens that handle the player's money.
inline const QColor purple(0x61, 0x37, 0xe7);
// A coupon that can be used, in the coupon picker.
inline const QColor blue(48, 146, 246);
// A filled button or tag that is off (disabled, used, already open), under white text.
inline const QColor inactiveFill(0x8c, 0x8c, 0x8c);

// The notices' family (the cream card with its coloured title band, the brown text and the
// orange pill of the start-up notice), shared with the alerts.
namespace notice = ::NoticePalette;

} // namespace TJPalette
