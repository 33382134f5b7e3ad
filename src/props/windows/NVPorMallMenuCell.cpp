/*
 * Lays out a mall tab and switches its art, font size, colour and text position between the
 * selected and unselected look. Each call of applyArt sets all of these, so a reused tab keeps
 * nothing of its former state.
 */
#include "NVPorMallMenuCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"

namespace {
QRect design(double x, double y, double width, double height)
{
    return NVPropsStyle::frame(false, x, y, width, height);
}
} // namespace

NVPorMallMenuCell::NVPorMallMenuCell(const QString &reuseIdentifier)
    : NVPorMenuTabCell(reuseIdentifier, QStringLiteral("NVFUNSDK.bundle/portrait/pagemall_menu_selected"),
                       NVPropsStyle::label(nullptr, false, QStringLiteral("FZLanTingHeiS-H-GB"), 18,
                                           QColor(113, 51, 39), Qt::AlignCenter))
{
    bgImage()->setGeometry(design(0, 0, 96, 41));
    menuLabel()->setGeometry(design(0, 2, 96, 38));
    // The dot's box ends at 86 + 10 = 96, flush with the tab's right edge.
    hintImage()->setGeometry(design(86, 5, 10, 10));
}

void NVPorMallMenuCell::applyArt(bool selected)
{
    bgImage()->setImageName(selected ? QStringLiteral("NVFUNSDK.bundle/portrait/pagemall_menu_selected")
                                     : QStringLiteral("NVFUNSDK.bundle/portrait/pagemall_menu_unselected"));
    menuLabel()->setFont(NVPropsStyle::font(false, QStringLiteral("FZLanTingHeiS-H-GB"), selected ? 19 : 17));
    menuLabel()->setTextColor(selected ? NVPropsStyle::SelectedMallTab : NVPropsStyle::MallTab);
    // The height stays 38 while the top goes from 2 to 0, so the centred name rises by 2 units
    // when selected.
    menuLabel()->setGeometry(design(0, selected ? 0 : 2, 96, 38));
}
