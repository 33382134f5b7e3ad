#pragma once

#include <QColor>
#include <QString>

// Colours written as RGB hexadecimal numbers.
namespace UIColorZRAdditions {

// "#RRGGBB" or "RRGGBB"; an invalid colour (none) for a missing text or one shorter than six
// characters. Reading stops at the first character that is not a hexadecimal digit.
QColor zr_colorWithRGBString(const QString &text, double alpha = 1);
// Red from bits 16 to 23, green from 8 to 15, blue from 0 to 7.
QColor zr_colorWithRGBHex(quint32 hex, double alpha = 1);

} // namespace UIColorZRAdditions
