#include "TJCouponsCell.h"

#include "Button.h"
#include "Label.h"
#include "PointScale.h"
#include "TJPalette.h"

namespace {

Label *label(QWidget *parent, double size, const QColor &color, QFont::Weight weight = QFont::Normal)
{
    auto *l = new Label(parent);
    PointScale::setFont(l, size, weight);
    l->setTextColor(color);
    return l;
}
} // namespace

TJCouponsCell::TJCouponsCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_bgView(new View(this))
    , m_nameL(label(m_bgView, 15, QColor(0x33, 0x33, 0x33), QFont::Medium))
    , m_couponsL(label(m_bgView, 22, TJPalette::orange, QFont::Bold))
    , m_moneyL(label(m_bgView, 12, TJPalette::secondaryText))
    , m_timeL(label(m_bgView, 12, TJPalette::secondaryText))
    , m_showL(label(m_bgView, 11, Qt::white))
    , m_btn(new Button(m_bgView))
{
    setSelectionStyle(SelectionStyle::None);
    m_bgView->setBackgroundColor(QColor(0xf6, 0xf8, 0xfb));
    m_couponsL->setAlignment(Qt::AlignCenter);
    m_moneyL->setAlignment(Qt::AlignCenter);
    m_showL->setAlignment(Qt::AlignCenter);
    m_showL->setBackgroundColor(TJPalette::orange);
    m_btn->setTitle(QStringLiteral("立即使用"));
    PointScale::setFont(m_btn, 13);
    m_btn->setTitleColor(Qt::white);
    connect(m_btn, &Button::clicked, this, &TJCouponsCell::btnClick);
}

void TJCouponsCell::awakeFromNib()
{
    setBackgroundColor(Qt::transparent);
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
    const double inner = w - 20 * k;
    m_couponsL->setFrame(QRectF(0, 14 * k, 100 * k, 30 * k));
    m_moneyL->setFrame(QRectF(0, 48 * k, 100 * k, 20 * k));
    m_nameL->setFrame(QRectF(110 * k, 10 * k, inner - 210 * k, 22 * k));
    m_showL->setFrame(QRectF(110 * k, 38 * k, 46 * k, 18 * k));
    m_timeL->setFrame(QRectF(110 * k, 60 * k, inner - 210 * k, 18 * k));
    m_btn->setFrame(QRectF(inner - 90 * k, 27 * k, 78 * k, 30 * k));
}

void TJCouponsCell::setModel(const TJCouponsModel &model)
{
    m_model = model;
    m_btn->setEnabled(model.av == QLatin1String("1"));
    m_nameL->setText(model.coupon_name);
    m_couponsL->setText(QStringLiteral("%1元").arg(model.coupon_money));
    m_moneyL->setText(QStringLiteral("满%1元可用").arg(model.pay_money));
    m_timeL->setText(QStringLiteral("有效期:%1").arg(model.av_time));
    m_showL->setText(Value::integerValue(model.gid) == 0 ? QStringLiteral("通用券") : QStringLiteral("专用券"));
}

void TJCouponsCell::btnClick()
{
    if (m_couponsBlock) {
        const auto block = m_couponsBlock;
        block(m_model);
    }
}
