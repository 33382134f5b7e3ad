/*
 * Draws one coupon as a ticket: a stretched background picture under five labels. The constructor
 * sets the look that does not depend on data, setModel() fills in the texts, and setStatus() picks
 * one of two backgrounds. Geometry is worked out in resizeEvent(), in points that are scaled to
 * the window. The amount depends on both the model and the scale, so setModel() and resizeEvent()
 * each rebuild it through showMoney().
 */
#include "TJSuMyCouponCell.h"

#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "PointScale.h"
#include "TJCouponTicket.h"
#include "TJPalette.h"
#include "Value.h"

TJSuMyCouponCell::TJSuMyCouponCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_bgPic(new ImageView(this))
    , m_moneyL(new Label(this))
    , m_manL(new Label(this))
    , m_showL(new Label(this))
    , m_nameL(new Label(this))
    , m_timeL(new Label(this))
    , m_image0(NSStringURLEncode::getImagePath(QStringLiteral("tj_tab_myCouponBg0.png")))
    , m_image1(NSStringURLEncode::getImagePath(QStringLiteral("tj_tab_myCouponBg1.png")))
{
    setSelectionStyle(SelectionStyle::None);
    m_bgPic->setCapInsets(EdgeInsets{0, 226, 0, 18});
    m_bgPic->setImageName(m_image0);
    m_moneyL->setFont(Font::systemFontOfSize(30, QFont::Bold));
    m_moneyL->setTextColor(Qt::white);
    m_moneyL->setAlignment(Qt::AlignCenter);
    m_manL->setFont(Font::systemFontOfSize(12));
    m_manL->setTextColor(Qt::white);
    m_manL->setAlignment(Qt::AlignCenter);
    m_showL->setFont(Font::systemFontOfSize(15, QFont::Medium));
    m_showL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_nameL->setFont(Font::systemFontOfSize(13));
    m_nameL->setTextColor(QColor(0x66, 0x66, 0x66));
    m_timeL->setFont(Font::systemFontOfSize(12));
    m_timeL->setTextColor(TJPalette::secondaryText);
    setFrame(QRectF(0, 0, 375, kRowHeight));
}

void TJSuMyCouponCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // In points, at the window's point scale.
    const PointScale::Frames at(this);
    PointScale::applyToPage(this, at.scale());
    // At a width of 375 points the card is 345 by 90. The 5 points left above and below make a gap
    // of 10 between neighbouring tickets.
    const QRectF card(15, 5, at.width() - 30, kRowHeight - 10);
    at(m_bgPic, card);
    m_bgPic->setCapScale(at.scale());
    TJCouponTicket::layOut(at, card, {{m_moneyL, 16, 34}, {m_manL, 52, 18}},
                           {{m_showL, 12, 22}, {m_nameL, 37, 19}, {m_timeL, 59, 17}});
    // The size of the currency sign is fixed in the attributed text when that is built, so a new
    // scale needs the text built again.
    showMoney(at.scale());
}

void TJSuMyCouponCell::setModel(const TJSuCouponModel &model)
{
    m_model = model;
    // Must follow the assignment above, because showMoney() reads the amount from m_model.
    showMoney(PointScale::of(this));
    m_manL->setText(QStringLiteral("满%1可用").arg(model.pay_money));
    // With pay_money 100 and coupon_money 10 this reads "满100减10".
    m_showL->setText(QStringLiteral("满%1减%2").arg(model.pay_money, model.coupon_money));
    m_nameL->setText(QStringLiteral("%1可用").arg(model.gamename));
    m_timeL->setText(QStringLiteral("%1到期").arg(model.end_time));
}

void TJSuMyCouponCell::showMoney(double scale)
{
    // The currency sign is smaller than the amount, at the same scale.
    m_moneyL->setAttributedText(NSStringURLEncode::getPriceAttribute(QStringLiteral("¥%1").arg(m_model.coupon_money),
                                                                     Font::systemFontOfSize(20 * scale)));
}

void TJSuMyCouponCell::setStatus(const QString &status)
{
    m_status = status;
    m_bgPic->setImageName(Value::boolValue(status) ? m_image1 : m_image0);
}
