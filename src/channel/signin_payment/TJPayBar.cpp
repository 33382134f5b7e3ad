#include "TJPayBar.h"

#include "Button.h"
#include "ImageView.h"
#include "NSStringURLEncode.h"
#include "PointScale.h"
#include "TJPalette.h"

namespace {
// The picture's size and the least room it keeps above and below itself, in points.
constexpr double kBackdropWidth = 220;
constexpr double kBackdropHeight = 161;
constexpr double kBackdropRoom = 40;
} // namespace

TJPayBar::TJPayBar(QWidget *page)
    : View(page)
    , m_payBtn(new Button(this))
    , m_backdrop(new ImageView(NSStringURLEncode::getImagePath(QStringLiteral("tj_pay_backdrop")), page))
{
    setBackgroundColor(Qt::white);
    m_payBtn->setTitle(QStringLiteral("立即支付"));
    m_payBtn->setTitleColor(Qt::white);
    PointScale::setFont(m_payBtn, 17, QFont::Medium);
    m_payBtn->setBackgroundColorForState(TJPalette::purple, Button::Normal);
    m_payBtn->setBackgroundColorForState(TJPalette::inactiveFill, Button::Disabled);
    m_payBtn->setClipsToBounds(true);
    m_backdrop->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_backdrop->hide();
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

void TJPayBar::placeBackdrop(double blankTop, double k)
{
    const double blank = y() - blankTop;
    const bool fits = blank >= (kBackdropHeight + 2 * kBackdropRoom) * k;
    m_backdrop->setVisible(fits);
    if (!fits)
        return;
    const QSizeF size(kBackdropWidth * k, kBackdropHeight * k);
    // It stands over the band, low in the blank: a toast takes the page's lower third, above it.
    const double top = y() - kBackdropRoom * k - size.height();
    m_backdrop->setFrame(QRectF((parentWidget()->width() - size.width()) / 2, top, size.width(), size.height()));
}
