/*
 * Shows one coupon as a ticket row. The constructor builds the parts, awakeFromNib dresses them,
 * setModel fills them from a coupon and resizeEvent places them at the current scale. The amount
 * is written by showAmount from both setModel and resizeEvent, since it depends on the coupon as
 * well as the scale. A press of the button hands the stored model to the block given by
 * setCouponsBlock.
 */
#include "TJCouponsCell.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "PointScale.h"
#include "TJCouponTicket.h"
#include "TJPalette.h"

namespace {

Label *label(QWidget *parent, double size, const QColor &color, QFont::Weight weight = QFont::Normal)
{
    auto *l = new Label(parent);
    PointScale::setFont(l, size, weight);
    l->setTextColor(color);
    return l;
}
using TJCouponTicket::kStubWidth;
} // namespace

// m_bgView has to stay declared ahead of the other parts in the class: it is initialised first and
// passed to them as parent.
TJCouponsCell::TJCouponsCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_bgView(new View(this))
    , m_ticket(new ImageView(m_bgView))
    , m_nameL(label(m_bgView, 15, QColor(0x33, 0x33, 0x33), QFont::Medium))
    , m_couponsL(label(m_bgView, 24, Qt::white, QFont::Bold))
    , m_moneyL(label(m_bgView, 12, Qt::white))
    , m_timeL(label(m_bgView, 12, TJPalette::secondaryText))
    , m_showL(label(m_bgView, 11, TJPalette::purple))
    , m_btn(new Button(m_bgView))
{
    setSelectionStyle(SelectionStyle::None);
    // The wallet's ticket: the value on a coloured stub, the rest on white, the stub grey for
    // a coupon this order cannot use.
    m_ticket->setCapInsets(EdgeInsets{0, 226, 0, 18});
    m_couponsL->setAlignment(Qt::AlignCenter);
    m_moneyL->setAlignment(Qt::AlignCenter);
    m_showL->setAlignment(Qt::AlignCenter);
    m_showL->setBackgroundColor(QColor(0xef, 0xea, 0xfd));
    m_showL->setCornerRadius(3);
    m_btn->setTitle(QStringLiteral("立即使用"));
    PointScale::setFont(m_btn, 13);
    m_btn->setTitleColor(Qt::white);
    connect(m_btn, &Button::clicked, this, &TJCouponsCell::btnClick);
}

void TJCouponsCell::awakeFromNib()
{
    setBackgroundColor(Qt::transparent);
    // The ticket's notches show the picker's grey through the card.
    m_bgView->setBackgroundColor(Qt::transparent);
    m_bgView->setCornerRadius(5);
    m_bgView->setClipsToBounds(true);
    m_btn->setCornerRadius(5);
    m_btn->setClipsToBounds(true);
    m_btn->setBackgroundColorForState(TJPalette::blue, Button::Normal);
    m_btn->setBackgroundColorForState(TJPalette::inactiveFill, Button::Disabled);
}

void TJCouponsCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // In points at the scale of the picker that holds the row.
    const double k = PointScale::of(this);
    PointScale::applyFonts(this, k);
    const double w = width();
    m_bgView->setFrame(QRectF(10 * k, 8 * k, w - 20 * k, height() - 16 * k));
    // At scale 1 a row 400 wide has a ticket of 380. Texts start at 126, the name is 154 wide and
    // ends at 280, and the button runs from 290 to 368.
    const double inner = w - 20 * k;
    m_ticket->setFrame(QRectF(0, 0, inner, height() - 16 * k));
    m_ticket->setCapScale(k);
    m_couponsL->setFrame(QRectF(0, 14 * k, kStubWidth * k, 30 * k));
    m_moneyL->setFrame(QRectF(0, 48 * k, kStubWidth * k, 20 * k));
    const double left = (kStubWidth + 14) * k;
    m_nameL->setFrame(QRectF(left, 10 * k, inner - left - 100 * k, 22 * k));
    m_showL->setFrame(QRectF(left, 38 * k, 46 * k, 18 * k));
    m_timeL->setFrame(QRectF(left, 60 * k, inner - left - 100 * k, 18 * k));
    m_btn->setFrame(QRectF(inner - 90 * k, 27 * k, 78 * k, 30 * k));
    // The unit's font size is fixed when the text is built, so a new scale needs the text built
    // again.
    showAmount(k);
}

void TJCouponsCell::showAmount(double scale)
{
    // The unit is smaller than the amount, as the currency sign is on the player's own coupons.
    const QString text = QStringLiteral("%1元").arg(m_model.coupon_money);
    AttributedText amount(text);
    // Covers the last character alone, the unit: for "20元" that is position 2, length 1.
    amount.addAttributes(TextAttributes{.font = Font::systemFontOfSize(14 * scale)}, int(text.size()) - 1, 1);
    m_couponsL->setAttributedText(amount);
}

void TJCouponsCell::setModel(const TJCouponsModel &model)
{
    m_model = model;
    // Set before the picture is chosen, as that reads the button's state. Any text other than "1",
    // empty included, disables it.
    m_btn->setEnabled(model.av == QLatin1String("1"));
    m_ticket->setImageName(NSStringURLEncode::getImagePath(m_btn->isEnabled() ? QStringLiteral("tj_tab_myCouponBg1.png")
                                                                               : QStringLiteral("tj_tab_myCouponBg0.png")));
    m_nameL->setText(model.coupon_name);
    showAmount(PointScale::of(this));
    m_moneyL->setText(QStringLiteral("满%1元可用").arg(model.pay_money));
    m_timeL->setText(QStringLiteral("有效期:%1").arg(model.av_time));
    // A gid of 0 gets the label for every game, other numbers the one for particular games.
    m_showL->setText(Value::integerValue(model.gid) == 0 ? QStringLiteral("通用券") : QStringLiteral("专用券"));
}

void TJCouponsCell::btnClick()
{
    if (m_couponsBlock) {
        // A copy is called, so the function stays alive even if the block is replaced while it
        // runs.
        const auto block = m_couponsBlock;
        block(m_model);
    }
}
