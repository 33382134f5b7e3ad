#pragma once

#include <QColor>

// The colours of the notices and alerts the program shows over the game: a cream card with
// a terracotta title band, brown text and an orange pill, so every notice and every alert
// reads as one set whichever layer shows it.
namespace NoticePalette {
inline const QColor card(0xfb, 0xf1, 0xdf);
inline const QColor band(0xa9, 0x51, 0x29);
inline const QColor rim(0xe6, 0xcf, 0xa8);
inline const QColor text(130, 89, 73);
inline const QColor button(0xd0, 0x69, 0x3c);
inline const QColor buttonRim(0xb9, 0x5c, 0x25);
} // namespace NoticePalette
