/*
 * Opens the portrait gift window with the discount panel's art.
 */
#include "NVPorPropsDiscountView.h"

NVPorPropsDiscountView::NVPorPropsDiscountView()
    : NVJHPorPropsGiftsView(Art{QStringLiteral("NVFUNSDK.bundle/portrait/bg_supergifts_dis"), 75})
{
}
