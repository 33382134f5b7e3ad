#include "TJPayBar.h"

#include "Button.h"
#include "PointScale.h"
#include "TJPalette.h"

TJPayBar::TJPayBar(QWidget *page)
    : View(page)
    , m_payBtn(new Button(this))
{
    setBackgroundColor(Qt::white);
    m_payBtn->setTitle(QStringLiteral("立即支付"));
    m_payBtn->setTitleColor(Qt::white);
    PointScale::setFont(m_payBtn, 17, QFont::Medium);
    m_payBtn->setBackgroundColorForState(TJPalette::purple, Button::Normal);
    m_payBtn->setBackgroundColorForState(TJPalette::inactiveFill, Button::Disabled);
    m_payBtn->setClipsToBounds(true);
}

double TJPayBar::place(double left, double width, double k, bool compact)
{
    // The pill's title in points at the page's scale, whatever the page sizes its own fonts.
    PointScale::applyFonts(this, k);
    const QRect page = parentWidget()->rect();
    const double height = (compact ? kCompactHeight : kHeight) * k;
    const double top = qMax(0.0, page.height() - height);
    setFrame(QRectF(0, top, page.width(), height));
    // In the low band the pill is a little lower itself, so it keeps a margin over the foot.
    const double pill = (compact ? kCompactPill : kPill) * k;
    m_payBtn->setFrame(QRectF(left, (height - pill) / 2, width, pill));
    m_payBtn->setCornerRadius(pill / 2);
    raise();
    return top;
}
