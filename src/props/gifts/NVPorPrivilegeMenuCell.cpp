/*
 * Draws one row of the tier menu from three kinds of data. The two tier bindings go through
 * showTitle, which keeps the title and lock state so that layoutTitle can break the text again at
 * each resize; a role's name goes to the label directly. Selection works apart from this and
 * changes the art and the label's text colour.
 */
#include "NVPorPrivilegeMenuCell.h"

#include "AttributedText.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"

namespace {
const QColor kSelectedColor(85, 53, 61);
// Dark enough to read at 3:1 on the tab's cream art.
const QColor kUnselectedColor(141, 119, 70);
} // namespace

NVPorPrivilegeMenuCell::NVPorPrivilegeMenuCell(const QString &reuseIdentifier)
    : TableViewCell(reuseIdentifier)
    , m_bgImage(new ImageView(this))
    , m_label(NVPropsStyle::label(this, false, QStringLiteral("YouSheBiaoTiHei"), 12, kSelectedColor,
                                  Qt::AlignCenter, 0))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    // A new row has no art yet; this call gives it the look of its initial state.
    selectedChanged();
}

void NVPorPrivilegeMenuCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    m_bgImage->setGeometry(rect());
    // These insets are plain pixels, not scaled units. The label starts at 2 and is 2 smaller each
    // way, so its right and bottom edges meet the cell's.
    m_label->setGeometry(2, 2, width() - 2, height() - 2);
    layoutTitle();
}

void NVPorPrivilegeMenuCell::selectedChanged()
{
    if (isSelected()) {
        m_bgImage->setImageName(QStringLiteral("NVFUNSDK.bundle/portrait/page_submenu_selected"));
        m_label->setTextColor(kSelectedColor);
    } else {
        m_bgImage->setImageName(QStringLiteral("NVFUNSDK.bundle/portrait/page_submenu_unselected"));
        m_label->setTextColor(kUnselectedColor);
    }
}

void NVPorPrivilegeMenuCell::binData(const List &tier, const QString &menuId)
{
    m_menuId = menuId;
    const bool privilege = menuId == QLatin1String("3") || menuId == QLatin1String("4") || menuId == QLatin1String("5");
    // Just the value 0 locks a tier; with any other value, or in another menu, the title stands
    // alone.
    showTitle(tier.title, privilege && tier.is_open == 0);
}

void NVPorPrivilegeMenuCell::binData(const TCList &tier, const QString &menuId)
{
    m_menuId = menuId;
    showTitle(tier.title, false);
}

void NVPorPrivilegeMenuCell::binData(const NVJHVoucherRoleModel &role)
{
    // A reused cell may still hold a tier's title. Clearing the flag keeps the next resize from
    // writing that title over the role's name.
    m_hasTitle = false;
    m_label->setText(role.roleName);
}

void NVPorPrivilegeMenuCell::showTitle(const QString &title, bool locked)
{
    m_title = title;
    m_locked = locked;
    m_hasTitle = true;
    layoutTitle();
}

void NVPorPrivilegeMenuCell::layoutTitle()
{
    if (!m_hasTitle)
        return;
    const auto s = [](double length) { return NVPropsStyle::scale(false, length); };
    // The lock takes 10 scaled units of the line, so the title is balanced in what is left beside
    // it.
    const double lock = m_locked ? s(10) : 0;
    // A tier name broken by the column's width breaks in its middle, not before its last character.
    const QString title = NVPropsStyle::balancedLines(m_title, m_label->font(), m_label->width() - lock);
    if (!m_locked) {
        m_label->setText(title);
        return;
    }
    AttributedText text;
    text.appendImage(QStringLiteral("NVFUNSDK.bundle/gifts/image_lock"), QRectF(s(-2), 0, s(10), s(10)));
    text.append(title);
    m_label->setAttributedText(text);
}
