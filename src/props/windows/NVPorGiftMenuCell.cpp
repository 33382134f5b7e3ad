#include "NVPorGiftMenuCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsPalette.h"
#include "NVPropsStyle.h"

namespace {
// Design units between the tab's sides and its name: 3 inside the art's rim (at 3 and 52), so
// a fitted name sits on the beige with room around it.
constexpr double TabInset = 6;

QRect design(double x, double y, double width, double height)
{
    return NVPropsStyle::frame(false, x, y, width, height);
}
} // namespace

NVPorGiftMenuCell::NVPorGiftMenuCell(const QString &reuseIdentifier)
    : NVPorMenuTabCell(
          reuseIdentifier, QString(),
          NVPropsStyle::label(nullptr, false, QStringLiteral("YouSheBiaoTiHei"), 12, Qt::black, Qt::AlignCenter))
{
    bgImage()->setGeometry(design(0, 0, 55, 36));
    // The name keeps clear of the tab art's rounded sides.
    menuLabel()->setGeometry(design(TabInset, 15, 55 - 2 * TabInset, 18));
    hintImage()->setGeometry(design(45, 5, 10, 10));
}

void NVPorGiftMenuCell::bindDta(const NVJHMenuItem &item, const IndexPath &indexPath)
{
    const QFont font =
        NVPropsStyle::font(false, QStringLiteral("YouSheBiaoTiHei"), item.menu_id == QLatin1String("9") ? 11 : 12);
    menuLabel()->setFont(font);
    NVPorMenuTabCell::bindDta(item, indexPath);
    NVPropsStyle::fitOnOneLine(menuLabel(), font);
}

void NVPorGiftMenuCell::applyArt(bool selected)
{
    const bool discount = discountLook();
    if (selected) {
        bgImage()->setImageName(discount ? QStringLiteral("NVFUNSDK.bundle/portrait/pagedis_menu_selected")
                                         : QStringLiteral("NVFUNSDK.bundle/portrait/page_menu_selected"));
        menuLabel()->setTextColor(discount ? QColor(6, 60, 118) : QColor(114, 68, 11));
    } else {
        bgImage()->setImageName(discount ? QStringLiteral("NVFUNSDK.bundle/portrait/pagedis_menu_unselected")
                                         : QStringLiteral("NVFUNSDK.bundle/portrait/page_menu_unselected"));
        menuLabel()->setTextColor(discount ? QColor(87, 115, 130) : NVPropsPalette::Brown);
    }
}
