#include "TJSuCouponCell.h"

#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "PointScale.h"
#include "TJPalette.h"

namespace {
constexpr double kPanelWidth = 82;
}

TJSuCouponCell::TJSuCouponCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_bgPic(new ImageView(this))
    , m_moneyL(new Label(this))
    , m_manL(new Label(this))
    , m_showL(new Label(this))
    , m_timeL(new Label(this))
    , m_getL(new Label(QStringLiteral("立即领取"), this))
{
    setSelectionStyle(SelectionStyle::None);
    m_bgPic->setImageName(NSStringURLEncode::getImagePath(QStringLiteral("tj_su_couponCellBg.png")));
    m_bgPic->setCapInsets(EdgeInsets{0, 36, 0, 179});
    m_moneyL->setFont(Font::systemFontOfSize(28, QFont::Bold));
    m_moneyL->setTextColor(Qt::white);
    m_moneyL->setAlignment(Qt::AlignCenter);
    m_getL->setFont(Font::systemFontOfSize(12));
    m_getL->setTextColor(Qt::white);
    m_getL->setAlignment(Qt::AlignCenter);
    m_showL->setFont(Font::systemFontOfSize(15, QFont::Medium));
    m_showL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_manL->setFont(Font::systemFontOfSize(13));
    m_manL->setTextColor(QColor(0x61, 0x37, 0xE7));
    m_timeL->setFont(Font::systemFontOfSize(11));
    m_timeL->setTextColor(TJPalette::secondaryText);
    setFrame(QRectF(0, 0, 375, kRowHeight));
}

void TJSuCouponCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // In points, at the window's point scale.
    const PointScale::Frames at(this);
    PointScale::applyToPage(this, at.scale());
    const QRectF card(15, 5, at.width() - 30, kRowHeight - 10);
    at(m_bgPic, card);
    m_bgPic->setCapScale(at.scale());
    const double panel = card.right() - kPanelWidth;
    at(m_moneyL, QRectF(panel, card.top() + 18, kPanelWidth, 36));
    at(m_getL, QRectF(panel, card.top() + 56, kPanelWidth, 20));
    const double textWidth = panel - card.left() - 30;
    at(m_showL, QRectF(card.left() + 20, card.top() + 14, textWidth, 22));
    at(m_manL, QRectF(card.left() + 20, card.top() + 40, textWidth, 18));
    at(m_timeL, QRectF(card.left() + 20, card.top() + 64, textWidth, 16));
}

void TJSuCouponCell::setModel(const TJSuCouponModel &model)
{
    m_model = model;
    m_moneyL->setText(model.coupon_money);
    m_manL->setText(QStringLiteral("满%1元可用").arg(model.pay_money));
    m_showL->setText(QStringLiteral("适用于《%1》").arg(model.gamename));
    m_timeL->setText(model.time);
}
