#include "ToastLook.h"

#include "ViewLayer.h"

#include <cmath>

void ToastLook::dress(ViewLayer &box, double scale)
{
    box.setBackgroundColor(Background);
    box.setCornerRadius(CornerRadius * scale);
    box.setClipsToBounds(true);
    // A point wide in whole pixels, never under one: a rim, not a frame.
    box.setBorder(qMax(1.0, std::floor(scale)), QColor(255, 255, 255, 40));
    // A wide, low shadow: the box floats over the game rather than sitting on it.
    LayerShadow shadow;
    shadow.color = Qt::black;
    shadow.opacity = 0.45;
    shadow.radius = 12 * scale;
    shadow.offset = QPointF(0, 4 * scale);
    box.setShadow(shadow);
}
