#pragma once

#include <QRect>

// Screen sizes by the phones they belong to.
namespace UIScreenZRAddition {

// From the bounds' shorter and longer side: 320 × 480 -> 0, 320 × 568 -> 1, 375 × 667 -> 2,
// 414 × 736 -> 3, 375 × 812 -> 4, anything else -> -1.
int mek_physicalSize(const QRect &bounds);
// The main screen is of size 4, worked out once.
bool zr_isIPhoneX();

} // namespace UIScreenZRAddition
