/*
 * Names NVPorGiftMenuCell as the class this strip dequeues its tabs by.
 */
#include "NVPorGiftsMenuView.h"

NVPorGiftsMenuView::NVPorGiftsMenuView()
    : NVPorMenuStrip(QStringLiteral("NVPorGiftMenuCell"))
{
}
