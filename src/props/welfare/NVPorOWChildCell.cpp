/*
 * Hands the base row its portrait measurements, button art and two-line caption, and adds no
 * behaviour of its own.
 */
#include "NVPorOWChildCell.h"

NVPorOWChildCell::NVPorOWChildCell()
    : NVOWChildCell(QStringLiteral("NVPorOWChildCell"), false,
                    {325, 38, 38, 50, 36, 50, QRectF(287, 14, 36, 48), QStringLiteral("一键\n领取"),
                     QStringLiteral("NVFUNSDK.bundle/portrait/online_btn_normal"),
                     QStringLiteral("NVFUNSDK.bundle/portrait/online_btn_disabled"), QColor(85, 84, 84)})
{
}
