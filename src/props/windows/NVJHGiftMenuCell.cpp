/*
 * Draws one tab of a gift menu: a background, a name that may carry an expand arrow, and a hint
 * dot. bindDta() stores the item and refreshes name and dot, while showSelected() sets the
 * background, text colour and label width. Both paths go through fitName(), because the font size
 * depends on the name and on the label's width. The cover flags outlive a bind and win over the
 * red dot.
 */
#include "NVJHGiftMenuCell.h"

#include "AttributedText.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPropsPalette.h"
#include "NVPropsStyle.h"
#include "NVPropsTabMenu.h"

namespace {
QRect design(double x, double y, double width, double height)
{
    return NVPropsStyle::frame(true, x, y, width, height);
}

QFont nameFont()
{
    return NVPropsStyle::font(true, QStringLiteral("YouSheBiaoTiHei"), 16);
}

// Room kept clear inside each side of the tab (a name with its arrow ran to 3 units from the
// tab's left edge), and what the arrow after a name takes.
constexpr double kNameInset = 7;
// The sum of the 2 unit gap and the 10 unit picture that showName() appends; keep them in step.
constexpr double kArrowWidth = 12;
} // namespace

NVJHGiftMenuCell::NVJHGiftMenuCell(const QString &reuseIdentifier)
    : TableViewCell(reuseIdentifier)
    , m_bgImage(new ImageView(this))
    , m_menuLabel(new Label(this))
    , m_hintImage(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/menu_hint"), this))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    m_bgImage->setGeometry(design(0, 0, 96, 38));
    m_menuLabel->setGeometry(design(0, 0, 80, 38));
    m_menuLabel->setFont(nameFont());
    m_menuLabel->setAlignment(Qt::AlignCenter);
    m_hintImage->setGeometry(design(0, 0, 10, 10));
    m_hintImage->hide();
}

void NVJHGiftMenuCell::bindDta(const NVJHMenuItem &item, int)
{
    // Stored before showName(), which reads the id and name from it. m_listArray and
    // m_discountLook are read as they stand, so they must be set before binding.
    m_itemCell = item;
    m_isExpand = item.isExpand;
    showName();
    NVPropsTabMenu::applyRedDot(m_hintImage, m_listArray, item.menu_id);
    // applyRedDot() decides from the list alone, so the cover is applied after it.
    if (m_hintCovered)
        m_hintImage->hide();
}

void NVJHGiftMenuCell::setHintCovered(bool covered, bool tabCovered)
{
    // Covering the tab covers its dot too, whatever the first argument says.
    m_hintCovered = covered || tabCovered;
    m_tabCovered = tabCovered;
    m_bgImage->setHidden(tabCovered);
    m_menuLabel->setHidden(tabCovered);
    // Uncovering works the dot out again from the list instead of just showing it, since the tab
    // may have none.
    if (m_hintCovered)
        m_hintImage->hide();
    else
        NVPropsTabMenu::applyRedDot(m_hintImage, m_listArray, m_itemCell.menu_id);
}

void NVJHGiftMenuCell::showSelected(bool selected)
{
    const bool discount = m_discountLook;
    if (selected) {
        m_bgImage->setImageName(discount ? QStringLiteral("NVFUNSDK.bundle/gifts/page_discount_selected")
                                         : QStringLiteral("NVFUNSDK.bundle/gifts/page_menu_selected"));
        m_menuLabel->setTextColor(discount ? QColor(6, 60, 118) : QColor(85, 53, 61));
        m_menuLabel->setGeometry(design(0, 0, 96, 38));
    } else {
        m_bgImage->setImageName(discount ? QStringLiteral("NVFUNSDK.bundle/gifts/page_discount_unselected")
                                         : QStringLiteral("NVFUNSDK.bundle/gifts/page_menu_unselected"));
        m_menuLabel->setTextColor(discount ? QColor(87, 115, 130) : NVPropsPalette::Brown);
        m_menuLabel->setGeometry(design(0, 0, 80, 38));
    }
    // Must follow setGeometry(): the label is 96 wide when selected and 80 otherwise, and the font
    // is fitted to that width.
    fitName();
}

bool NVJHGiftMenuCell::showsSelected() const
{
    // The underscore matters: "page_menu_unselected" ends in "selected" but not in "_selected".
    return m_bgImage->imageName().endsWith(QLatin1String("_selected"));
}

void NVJHGiftMenuCell::changeExpandImg(bool expand)
{
    // Changes the cell's own flag and not m_itemCell, so the next bindDta() takes the state from
    // its item again.
    m_isExpand = expand;
    showName();
}

QString NVJHGiftMenuCell::arrowImage() const
{
    // Only these three ids get an arrow; an empty result tells showName() to set plain text.
    const QString &id = m_itemCell.menu_id;
    if (id != QLatin1String("3") && id != QLatin1String("4") && id != QLatin1String("5"))
        return QString();
    // The arrow in the art of the window's tabs.
    if (m_discountLook)
        return m_isExpand ? QStringLiteral("NVFUNSDK.bundle/gifts/page_dis_up")
                          : QStringLiteral("NVFUNSDK.bundle/gifts/page_dis_down");
    return m_isExpand ? QStringLiteral("NVFUNSDK.bundle/gifts/page_menu_up")
                      : QStringLiteral("NVFUNSDK.bundle/gifts/page_menu_down");
}

void NVJHGiftMenuCell::showName()
{
    const QString arrow = arrowImage();
    fitName();
    if (arrow.isEmpty()) {
        m_menuLabel->setText(m_itemCell.menu_name);
        return;
    }
    AttributedText text(m_itemCell.menu_name);
    text.appendImage(
        arrow, QRectF(NVPropsStyle::scale(true, 2), 0, NVPropsStyle::scale(true, 10), NVPropsStyle::scale(true, 6)));
    m_menuLabel->setAttributedText(text);
}

void NVJHGiftMenuCell::fitName()
{
    // Every name is fitted to the room a name with its arrow leaves, so names of one length
    // share one size down the column whether their tab has an arrow or not.
    const double arrow = NVPropsStyle::scale(true, kArrowWidth);
    // In design units a selected tab leaves 96 - 14 - 12 = 70 for the name, an unselected one 80 -
    // 14 - 12 = 54.
    const double room = m_menuLabel->width() - 2 * NVPropsStyle::scale(true, kNameInset) - arrow;
    m_menuLabel->setFont(NVPropsStyle::fittedFont(m_itemCell.menu_name, nameFont(), room));
}
