#pragma once

#include <QColor>

// The platform's named colours where Qt's colour of the same name differs.
namespace SystemColor {

// One-third white; Qt::darkGray is #808080.
inline constexpr QColor darkGray(0x55, 0x55, 0x55);

} // namespace SystemColor
