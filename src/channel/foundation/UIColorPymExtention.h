#pragma once

#include <QColor>
#include <QString>

// Colours from hexadecimal text.
namespace UIColorPymExtention {

// "#RRGGBB", "0XRRGGBB" or "RRGGBB" in any case, with white space around it allowed; any
// other text gives the clear colour.
QColor colorWithHexString(const QString &text);

// 0xRRGGBB with the given alpha (0 to 1).
QColor fromHexValue(quint32 value, double alpha);
// 0xAARRGGBB; without alpha bits (0x00RRGGBB) the colour is opaque.
QColor fromHexValue(quint32 value);
// 0xRGB, a hexadecimal digit a component, with the given alpha (0 to 1).
QColor fromShortHexValue(quint32 value, double alpha);
// 0xRGB, opaque.
QColor fromShortHexValue(quint32 value);

} // namespace UIColorPymExtention
