#include "NVPorGiftMenuCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "NVPropsTabMenu.h"

namespace {
QRect design(double x, double y, double width, double height)
{
    return NVPropsStyle::frame(false, x, y, width, height);
}
} // namespace

NVPorGiftMenuCell::NVPorGiftMenuCell(const QString &reuseIdentifier)
    : CollectionViewCell(reuseIdentifier)
    , m_bgImage(new ImageView(this))
    , m_menuLabel(NVPropsStyle::label(this, false, QStringLiteral("YouSheBiaoTiHei"), 12, Qt::black, Qt::AlignCenter))
    , m_hintImage(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/menu_hint"), this))
{
    setBackgroundColor(Qt::transparent);
    m_bgImage->setGeometry(design(0, 0, 55, 36));
    m_menuLabel->setGeometry(design(0, 15, 55, 18));
    m_hintImage->setGeometry(design(45, 5, 10, 10));
    m_hintImage->hide();
}

void NVPorGiftMenuCell::bindDta(const NVJHMenuItem &item, const IndexPath &)
{
    m_itemCell = item;
    m_menuLabel->setText(item.menu_name);
    m_menuLabel->setFont(
        NVPropsStyle::font(false, QStringLiteral("YouSheBiaoTiHei"), item.menu_id == QLatin1String("9") ? 11 : 12));
    NVPropsTabMenu::applyRedDot(m_hintImage, m_listArray, item.menu_id);
    selectedChanged();
}

void NVPorGiftMenuCell::selectedChanged()
{
    const bool discount = NVPropsStyle::usesDiscountArt(m_itemCell.menu_id);
    if (isSelected()) {
        m_bgImage->setImageName(discount ? QStringLiteral("NVFUNSDK.bundle/portrait/pagedis_menu_selected")
                                         : QStringLiteral("NVFUNSDK.bundle/portrait/page_menu_selected"));
        m_menuLabel->setTextColor(discount ? QColor(6, 60, 118) : QColor(114, 68, 11));
    } else {
        m_bgImage->setImageName(discount ? QStringLiteral("NVFUNSDK.bundle/portrait/pagedis_menu_unselected")
                                         : QStringLiteral("NVFUNSDK.bundle/portrait/page_menu_unselected"));
        m_menuLabel->setTextColor(discount ? QColor(87, 115, 130) : QColor(103, 81, 48));
    }
}
