/*
 * Hands the landscape gift window the discount panel art and a close button at (587, 38) instead
 * of (577, 28).
 */
#include "NVJHPropsDiscountView.h"

NVJHPropsDiscountView::NVJHPropsDiscountView()
    : NVJHPropsGiftsView(Art{QStringLiteral("NVFUNSDK.bundle/gifts/bg_superdiscount"),
                             QStringLiteral("NVFUNSDK.bundle/gifts/main_close"), QPointF(587, 38)})
{
}
