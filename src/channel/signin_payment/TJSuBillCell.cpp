/*
 * Shows one wallet record as a table row, with texts from the record and a sign and colour from
 * the list it belongs to. The record has to be set first, since the amount is written from the
 * stored copy when the direction is set.
 */
#include "TJSuBillCell.h"

#include "Font.h"
#include "Label.h"
#include "PointScale.h"
#include "TJAPICommon.h"
#include "TJPalette.h"
#include "Value.h"

using TJAPICommon::shown;

TJSuBillCell::TJSuBillCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_timeL(new Label(this))
    , m_numL(new Label(this))
    , m_extL(new Label(this))
    , m_line(new View(this))
{
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
    m_extL->setFont(Font::systemFontOfSize(14));
    m_extL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_timeL->setFont(Font::systemFontOfSize(11));
    m_timeL->setTextColor(TJPalette::secondaryText);
    m_numL->setFont(Font::systemFontOfSize(15, QFont::DemiBold));
    m_numL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_line->setBackgroundColor(QColor(0xf0, 0xf0, 0xf0));
    setFrame(QRectF(0, 0, 343, kRowHeight));
}

void TJSuBillCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // In points, at the window's point scale.
    const PointScale::Frames at(this);
    PointScale::applyToPage(this, at.scale());
    // With a width of 343 the texts run from 12 to 219 and the amount from 221 to 331, which
    // leaves 12 free at the right edge.
    const double w = at.width();
    at(m_extL, QRectF(12, 5, w - 136, 20));
    at(m_timeL, QRectF(12, 25, w - 136, 15));
    at(m_numL, QRectF(w - 122, 0, 110, kRowHeight));
    at(m_line, QRectF(12, kRowHeight - 1, w - 24, 1));
}

void TJSuBillCell::setDic(const QVariantMap &dic)
{
    m_dic = dic;
    m_timeL->setText(shown(dic, QStringLiteral("time")));
    m_extL->setText(shown(dic, QStringLiteral("remark")));
}

void TJSuBillCell::setIsGet(bool isGet)
{
    m_isGet = isGet;
    // Both values go in with one arg() call, so a percent sign in the amount is not taken for a
    // place marker. Income of "5" reads "+5".
    m_numL->setText(QStringLiteral("%1%2").arg(isGet ? QStringLiteral("+") : QStringLiteral("-"),
                                                shown(m_dic, QStringLiteral("money"))));
    m_numL->setTextColor(isGet ? TJPalette::orange : QColor(0x33, 0x33, 0x33));
}

void TJSuBillCell::setShowsLine(bool shows)
{
    m_line->setVisible(shows);
}
