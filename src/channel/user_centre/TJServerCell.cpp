/*
 * Draws one row of a server list: a point icon, the server's name, its day and hour, and a label
 * telling whether it has opened. The constructor sets the fixed looks, resizeEvent places the
 * parts in points, and setDic fills in the texts and the label's colour from a map.
 */
#include "TJServerCell.h"

#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "PointScale.h"
#include "TJAPICommon.h"
#include "NSStringURLEncode.h"
#include "TJPalette.h"
#include "Value.h"

namespace {
const QColor kAccent(0x61, 0x37, 0xE7);

} // namespace

TJServerCell::TJServerCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_statusL(new Label(this))
    , m_timeL(new Label(this))
    , m_serverL(new Label(this))
    // The point is drawn in the accent colour.
    , m_pointIcon(new ImageView(NSStringURLEncode::getImagePath(QStringLiteral("tj_tab_serverPoint.png")), this))
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(SelectionStyle::None);
    m_serverL->setFont(Font::systemFontOfSize(14, QFont::Medium));
    m_serverL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_timeL->setFont(Font::systemFontOfSize(13));
    m_timeL->setTextColor(QColor(0x66, 0x66, 0x66));
    m_statusL->setFont(Font::systemFontOfSize(12));
    m_statusL->setTextColor(Qt::white);
    m_statusL->setAlignment(Qt::AlignCenter);
    setFrame(QRectF(0, 0, 375, kRowHeight));
}

void TJServerCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // In points, at the window's point scale.
    const PointScale::Frames at(this);
    PointScale::applyToPage(this, at.scale());
    const double w = at.width();
    at(m_pointIcon, QRectF(16, (kRowHeight - 12) / 2, 12, 12));
    // The name and time columns meet at 38% of the width. At 375 points the name runs from 38 to
    // 142.5, the time from 142.5 to 285 and the status from 295 to 359, leaving 10 points before
    // the status and 16 after it.
    at(m_serverL, QRectF(38, 0, w * 0.38 - 38, kRowHeight));
    at(m_timeL, QRectF(w * 0.38, 0, w * 0.62 - 90, kRowHeight));
    at(m_statusL, QRectF(w - 80, (kRowHeight - 22) / 2, 64, 22));
    // Half the label's height of 22, which rounds its ends fully; the radius is given in pixels,
    // hence the conversion.
    m_statusL->setCornerRadius(at.px(11));
}

void TJServerCell::setDic(const QVariantMap &dic)
{
    // Text and colour are set on both outcomes, so a reused cell keeps nothing of its former row.
    m_dic = dic;
    m_serverL->setText(TJAPICommon::shown(dic, QStringLiteral("servername")));
    m_timeL->setText(QStringLiteral("%1 %2").arg(TJAPICommon::shown(dic, QStringLiteral("day")), TJAPICommon::shown(dic, QStringLiteral("hour"))));
    const bool opened = Value::boolValue(TJAPICommon::shown(dic, QStringLiteral("status")));
    m_statusL->setText(opened ? QStringLiteral("已开服") : QStringLiteral("未开服"));
    m_statusL->setBackgroundColor(opened ? TJPalette::inactiveFill : kAccent);
}
