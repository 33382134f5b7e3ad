/*
 * Draws one mall tab and switches it between its selected and unselected looks. The red-dot list
 * has to be set before bindDta(), which reads it while filling in the row. The constructor leaves
 * the selected art with the small font, so showSelected() must follow before the look is
 * consistent.
 */
#include "NVJHPropsMenuCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "NVPropsTabMenu.h"

namespace {
QRect design(double x, double y, double width, double height)
{
    return NVPropsStyle::frame(true, x, y, width, height);
}
} // namespace

NVJHPropsMenuCell::NVJHPropsMenuCell(const QString &reuseIdentifier)
    : TableViewCell(reuseIdentifier)
    , m_bgImage(new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/page_menu_selected"), this))
    , m_menuLabel(
          NVPropsStyle::label(this, true, QStringLiteral("FZCuYuan-M03S"), 10, QColor(113, 51, 39), Qt::AlignCenter))
    , m_hintImage(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/menu_hint"), this))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    m_bgImage->setGeometry(design(0, 0, 75, 52));
    m_menuLabel->setGeometry(design(0, 0, 75, 52));
    m_hintImage->setGeometry(design(0, 0, 12, 12));
    m_hintImage->hide();
}

void NVJHPropsMenuCell::bindDta(const NVJHMenuItem &item, int row)
{
    m_menuLabel->setText(item.menu_name);
    NVPropsTabMenu::applyRedDot(m_hintImage, m_listArray, item.menu_id);
    // Rows from 5 on keep the frames they have.
    static const double shift[] = {0, 0, 1, 3, 5};
    if (row >= 0 && row < int(std::size(shift))) {
        m_bgImage->setGeometry(design(shift[row], 0, 75, 52));
        m_hintImage->setGeometry(design(shift[row], 0, 12, 12));
    }
}

void NVJHPropsMenuCell::showSelected(bool selected)
{
    m_bgImage->setImageName(selected ? QStringLiteral("NVFUNSDK.bundle/mall/page_menu_selected")
                                     : QStringLiteral("NVFUNSDK.bundle/mall/page_menu_unselected"));
    m_menuLabel->setFont(NVPropsStyle::font(true, QStringLiteral("FZCuYuan-M03S"), selected ? 12 : 10));
    m_menuLabel->setTextColor(selected ? NVPropsStyle::SelectedMallTab : NVPropsStyle::MallTab);
}

bool NVJHPropsMenuCell::showsSelected() const
{
    // No flag is kept: the art's name is the state. Renaming the selected art in showSelected()
    // without changing it here would make this answer false for every tab.
    return m_bgImage->imageName() == QLatin1String("NVFUNSDK.bundle/mall/page_menu_selected");
}
