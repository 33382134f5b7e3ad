#include "TJSuCouponCell.h"

#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "PointScale.h"
#include "TJCouponTicket.h"
#include "TJPalette.h"

#include <QFontMetricsF>

using TJCouponTicket::kStubWidth;

TJSuCouponCell::TJSuCouponCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_bgPic(new ImageView(this))
    , m_stubPic(new ImageView(this))
    , m_signL(new Label(QStringLiteral("¥"), this))
    , m_moneyL(new Label(this))
    , m_manL(new Label(this))
    , m_showL(new Label(this))
    , m_timeL(new Label(this))
    , m_getL(new Label(QStringLiteral("立即领取"), this))
{
    setSelectionStyle(SelectionStyle::None);
    m_bgPic->setImageName(NSStringURLEncode::getImagePath(QStringLiteral("tj_su_couponCellBg.png")));
    m_bgPic->setCapInsets(EdgeInsets{0, 36, 0, 179});
    // The stub lies over the white card, so the offer wears the wallet's ticket; its notches are
    // drawn in the list's grey.
    m_stubPic->setImageName(NSStringURLEncode::getImagePath(QStringLiteral("tj_su_couponStub.png")));
    // The amount reads as on the player's own coupons: a small currency sign before it.
    m_signL->setFont(Font::systemFontOfSize(20));
    m_signL->setTextColor(Qt::white);
    m_signL->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_moneyL->setFont(Font::systemFontOfSize(30, QFont::Bold));
    m_moneyL->setTextColor(Qt::white);
    m_moneyL->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_getL->setFont(Font::systemFontOfSize(12));
    m_getL->setTextColor(Qt::white);
    m_getL->setAlignment(Qt::AlignCenter);
    m_showL->setFont(Font::systemFontOfSize(15, QFont::Medium));
    m_showL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_manL->setFont(Font::systemFontOfSize(13));
    m_manL->setTextColor(QColor(0x61, 0x37, 0xE7));
    m_timeL->setFont(Font::systemFontOfSize(12));
    m_timeL->setTextColor(TJPalette::secondaryText);
    setFrame(QRectF(0, 0, 375, kRowHeight));
}

void TJSuCouponCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layoutContent();
}

void TJSuCouponCell::layoutContent()
{
    // In points, at the window's point scale.
    const PointScale::Frames at(this);
    PointScale::applyToPage(this, at.scale());
    const QRectF card(15, 5, at.width() - 30, kRowHeight - 10);
    at(m_bgPic, card);
    m_bgPic->setCapScale(at.scale());
    // The stub's art reaches past the perforation by its notches' radius.
    at(m_stubPic, QRectF(card.left(), card.top(), kStubWidth + 6, card.height()));
    TJCouponTicket::layOut(at, card, {{m_moneyL, 12, 44}, {m_getL, 56, 20}},
                           {{m_showL, 14, 22}, {m_manL, 40, 18}, {m_timeL, 63, 17}});
    placeAmount(at);
}

// The sign and the amount, centred together on the stub, stand on one baseline.
void TJSuCouponCell::placeAmount(const PointScale::Frames &at)
{
    const QFontMetricsF sign(m_signL->font());
    const QFontMetricsF amount(m_moneyL->font());
    const double signW = at.pt(sign.horizontalAdvance(m_signL->text()));
    const double amountW = at.pt(amount.horizontalAdvance(m_moneyL->text())) + 2;
    const QRectF band = m_moneyL->frame();
    const double left = at.pt(band.left()) + (kStubWidth - signW - amountW) / 2;
    const double top = at.pt(band.top());
    const double height = at.pt(band.height());
    // Both labels set their text on the band's foot: the descents decide where the baselines fall.
    const double lift = at.pt(sign.descent() - amount.descent());
    at(m_signL, QRectF(left, top, signW + 1, height + lift));
    at(m_moneyL, QRectF(left + signW, top, amountW, height));
}

void TJSuCouponCell::setModel(const TJSuCouponModel &model)
{
    m_model = model;
    m_moneyL->setText(model.coupon_money);
    layoutContent();
    m_manL->setText(QStringLiteral("满%1元可用").arg(model.pay_money));
    m_showL->setText(QStringLiteral("适用于《%1》").arg(model.gamename));
    m_timeL->setText(model.time);
}
