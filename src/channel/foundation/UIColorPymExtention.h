#pragma once

#include <QColor>
#include <QString>

// Colours from hexadecimal text.
namespace UIColorPymExtention {

// "#RRGGBB", "0XRRGGBB" or "RRGGBB" in any case, with white space around it allowed; any
// other text gives the clear colour.
QColor colorWithHexString(const QString &text);

} // namespace UIColorPymExtention
