/*
 * Draws one tier row in two steps: binData sets the title, with a lock in front when the tier is
 * closed, and showSelected picks the row art and text colour. Both choose between the menu and
 * discount looks by the menu id, which binData stores, so binding has to come first. Binding
 * leaves the art and colour alone, so a reused cell needs showSelected after it.
 */
#include "NVJHMenuSubViewCell.h"

#include "AttributedText.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"

NVJHMenuSubViewCell::NVJHMenuSubViewCell(const QString &reuseIdentifier)
    : TableViewCell(reuseIdentifier)
    , m_bgImage(new ImageView(this))
    , m_label(new Label(this))
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    m_label->setFont(NVPropsStyle::font(true, QStringLiteral("YouSheBiaoTiHei"), 12));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setTextColor(QColor(85, 53, 61));
}

void NVJHMenuSubViewCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // The height is the fixed row height in whole pixels, not the cell's own: a scaled 37.5 gives
    // 37.
    const QRect row(0, 0, width(), int(NVPropsStyle::scale(true, 30)));
    m_bgImage->setGeometry(row);
    m_label->setGeometry(row);
}

void NVJHMenuSubViewCell::binData(const List &row, const QString &menuId)
{
    m_menuId = menuId;
    // Any non-zero is_open counts as open; clearing the name also drops the lock a reused cell had
    // from its last row.
    if (row.is_open != 0)
        m_lockImage.clear();
    else
        m_lockImage = NVPropsStyle::usesDiscountArt(menuId) ? QStringLiteral("NVFUNSDK.bundle/gifts/image_blue_lock")
                                                            : QStringLiteral("NVFUNSDK.bundle/gifts/image_lock");
    if (m_lockImage.isEmpty()) {
        m_label->setText(row.title);
        return;
    }
    AttributedText text;
    // The lock is 10 units square and set 2 units to the left; it goes in before the title so that
    // it leads the text.
    text.appendImage(m_lockImage, QRectF(NVPropsStyle::scale(true, -2), 0, NVPropsStyle::scale(true, 10),
                                         NVPropsStyle::scale(true, 10)));
    text.append(row.title);
    m_label->setAttributedText(text);
}

void NVJHMenuSubViewCell::showSelected(bool selected)
{
    // Read from the stored id at each call, so a cell bound to another menu changes its look the
    // next time this runs.
    const bool discount = NVPropsStyle::usesDiscountArt(m_menuId);
    if (selected) {
        m_bgImage->setImageName(discount ? QStringLiteral("NVFUNSDK.bundle/gifts/page_subdis_selected")
                                         : QStringLiteral("NVFUNSDK.bundle/gifts/page_submenu_selected"));
        m_label->setTextColor(discount ? QColor(6, 60, 118) : QColor(85, 53, 61));
    } else {
        m_bgImage->setImageName(discount ? QStringLiteral("NVFUNSDK.bundle/gifts/page_subdis_unselected")
                                         : QStringLiteral("NVFUNSDK.bundle/gifts/page_submenu_unselected"));
        m_label->setTextColor(discount ? QColor(113, 142, 158) : QColor(157, 132, 78));
    }
}
