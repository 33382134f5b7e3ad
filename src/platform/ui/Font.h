#pragma once

#include <QFont>

// Fonts as the system asks for them: sizes in points, which are the kit's logical pixels.
namespace Font {

QFont systemFontOfSize(double size, QFont::Weight weight = QFont::Normal);

} // namespace Font
