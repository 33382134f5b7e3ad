#include "Font.h"

#include <QtMath>

namespace Font {

QFont systemFontOfSize(double size, QFont::Weight weight)
{
    QFont font;
    // Pixel sizes, not point sizes: point sizes follow the display's DPI.
    font.setPixelSize(qMax(1, qRound(size)));
    font.setWeight(weight);
    return font;
}

} // namespace Font
