/*
 * Holds the parts common to the portrait tabs and binds a menu entry to them, leaving the look to
 * the subclass's applyArt. That method is pure virtual and cannot be called from this constructor,
 * so the state's art first arrives with bindDta or a selection change.
 */
#include "NVPorMenuTabCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsTabMenu.h"

NVPorMenuTabCell::NVPorMenuTabCell(const QString &reuseIdentifier, const QString &bgImageName, Label *menuLabel)
    : CollectionViewCell(reuseIdentifier)
    , m_bgImage(new ImageView(bgImageName, this))
    , m_menuLabel(menuLabel)
    , m_hintImage(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/menu_hint"), this))
{
    setBackgroundColor(Qt::transparent);
    // The label comes from the subclass; taking it as a child makes the cell its owner.
    m_menuLabel->setParent(this);
    m_menuLabel->raise();
    m_hintImage->raise();
    m_hintImage->hide();
}

void NVPorMenuTabCell::bindDta(const NVJHMenuItem &item, const IndexPath &)
{
    m_itemCell = item;
    m_menuLabel->setText(item.menu_name);
    NVPropsTabMenu::applyRedDot(m_hintImage, m_listArray, item.menu_id);
    // Applied on each bind, because a reused cell may be given another entry or discount look
    // without its selection changing.
    applyArt(isSelected());
}
