/*
 * Names NVPorMallMenuCell as the class this strip dequeues its tabs by.
 */
#include "NVPorMallMenuView.h"

NVPorMallMenuView::NVPorMallMenuView()
    : NVPorMenuStrip(QStringLiteral("NVPorMallMenuCell"))
{
}
