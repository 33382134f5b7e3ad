/*
 * Shows two centred texts side by side in a table row and colours them as a header or a plain row.
 * The table's owner sets the header state and the row's map on a dequeued cell, in either order,
 * since the two touch different properties of the labels. Resizing places the labels and scales
 * their fonts again.
 */
#include "TJWelfareVipCell.h"

#include "Label.h"
#include "PointScale.h"
#include "TJAPICommon.h"
#include "UIColorPymExtention.h"

TJWelfareVipCell::TJWelfareVipCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_item1(new Label(this))
    , m_item2(new Label(this))
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    for (Label *label : {m_item1, m_item2})
        label->setAlignment(Qt::AlignCenter);
    // m_isFirst is already false, but the call is needed to give the labels their plain colours
    // and font.
    setIsFirst(false);
    setFrame(QRectF(0, 0, 311, kRowHeight));
}

Label *TJWelfareVipCell::labelWithTag(int tag) const
{
    return tag == 10 ? m_item1 : tag == 11 ? m_item2 : nullptr;
}

void TJWelfareVipCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // Two columns with a hairline between them and under each row.
    const PointScale::Frames at(this);
    PointScale::applyFonts(this, at.scale());
    // A width of 311 gives a half of 155.5: the columns run from 0 to 155 and from 156 to 311, and
    // the transparent cell shows through the gap.
    const double half = at.width() / 2;
    at(m_item1, QRectF(0, 0, half - 0.5, kRowHeight - 1));
    at(m_item2, QRectF(half + 0.5, 0, at.width() - half - 0.5, kRowHeight - 1));
}

void TJWelfareVipCell::setDic(const QVariantMap &dic)
{
    m_dic = dic;
    // Tag 10 takes "item1" and tag 11 takes "item2".
    for (int i = 1; i <= 2; ++i)
        labelWithTag(9 + i)->setText(TJAPICommon::shown(dic, QStringLiteral("item%1").arg(i)));
}

void TJWelfareVipCell::setIsFirst(bool isFirst)
{
    // Both states set every property they differ in, so a reused header cell turns fully plain
    // again.
    m_isFirst = isFirst;
    const QColor background = UIColorPymExtention::colorWithHexString(isFirst ? QStringLiteral("#E2EAFD")
                                                                               : QStringLiteral("#F2F3F1"));
    const QColor text = UIColorPymExtention::colorWithHexString(isFirst ? QStringLiteral("#4816CA")
                                                                         : QStringLiteral("#666666"));
    for (Label *label : {m_item1, m_item2}) {
        label->setBackgroundColor(background);
        label->setTextColor(text);
        PointScale::setFont(label, 16, isFirst ? QFont::DemiBold : QFont::Normal, PointScale::of(this));
    }
}
