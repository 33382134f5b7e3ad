#include "TJPayNoticeView.h"

#include "Button.h"
#include "Font.h"
#include "KeyFocus.h"
#include "NVScale.h"
#include "PointScale.h"
#include "Label.h"
#include "TJPalette.h"
#include "View.h"

#include <QPointer>

namespace {

namespace notice = TJPalette::notice;

// In the notices' design units (drawn at their scale, see scaleFor): their band, title, text,
// pills and inner rule, on a card as wide as an alert's.
constexpr double kWidth = 330;
constexpr double kBandHeight = 34;
// The rule's distance from the band and from the card's sides and foot.
constexpr double kRimGap = 10;
constexpr double kInset = 24;
constexpr double kStatusTop = kBandHeight + kRimGap + 14;
constexpr double kStatusHeight = 48;
constexpr double kButtonTop = kStatusTop + kStatusHeight + 14;
// The pills as an alert's two: side by side across the status's column, as high, as far
// apart and titled at the same size, the card's foot as far under them.
constexpr double kButtonHeight = 35;
constexpr double kButtonGap = 12;
constexpr double kButtonWidth = (kWidth - 2 * kInset - kButtonGap) / 2;
constexpr double kButtonLeft = kInset;
constexpr double kHeight = kButtonTop + kButtonHeight + 16 + kRimGap;
// The card's corners (rounded and clipped when the nib wakes), which the band's top follows.
constexpr double kCornerRadius = 5;
// The pills' titles a step under the status, as an alert's: the status is what the card says.
constexpr double kActionSize = 15;

} // namespace

// The notices' card: the cream card under its orange title band, a light rule round the
// brown status and the two pills, the one that goes on filled in orange, the way back
// outlined beside it.
TJPayNoticeView::TJPayNoticeView(QWidget *parent)
    : View(parent)
    , m_statusL(new Label(this))
    , m_cancelBtn(new Button(this))
    , m_goBtn(new Button(this))
{
    setFrame(QRectF(0, 0, kWidth, kHeight));
    setBackgroundColor(notice::card);

    auto *band = new View(this);
    band->setFrame(QRectF(0, 0, kWidth, kBandHeight));
    band->setBackgroundColor(notice::band);
    // A child is not clipped to the card's rounded corners: the band rounds its own top.
    band->setCornerRadius(kCornerRadius, ViewLayer::TopLeft | ViewLayer::TopRight);
    auto *title = new Label(QStringLiteral("支付结果"), band);
    // Lifted a little: the face's Chinese glyphs sit below the middle of their line.
    title->setFrame(QRectF(0, 0, kWidth, kBandHeight - 2));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(Font::systemFontOfSize(20, QFont::Bold));
    title->setTextColor(Qt::white);

    m_rim = new View(this);
    m_rim->setFrame(QRectF(kRimGap, kBandHeight + kRimGap, kWidth - 2 * kRimGap, kHeight - kBandHeight - 2 * kRimGap));
    m_rim->setCornerRadius(8);
    m_rim->setUserInteractionEnabled(false);

    m_statusL->setFrame(QRectF(kInset, kStatusTop, kWidth - 2 * kInset, kStatusHeight));
    m_statusL->setAlignment(Qt::AlignCenter);
    m_statusL->setNumberOfLines(2);
    m_statusL->setFont(Font::systemFontOfSize(16));
    m_statusL->setTextColor(notice::text);

    const auto styleButton = [](Button *button, const QString &title, const QColor &background,
                                const QColor &text) {
        button->setTitle(title);
        button->setTitleColor(text);
        button->setFont(Font::systemFontOfSize(kActionSize, QFont::Medium));
        button->setBackgroundColor(background);
        button->setCornerRadius(kButtonHeight / 2);
        button->setClipsToBounds(true);
    };
    m_cancelBtn->setFrame(QRectF(kButtonLeft, kButtonTop, kButtonWidth, kButtonHeight));
    styleButton(m_cancelBtn, QStringLiteral("返回游戏"), notice::card, notice::button);
    m_goBtn->setFrame(QRectF(kWidth - kButtonLeft - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight));
    styleButton(m_goBtn, QStringLiteral("前往游戏盒子"), notice::button, Qt::white);
    drawRules(1);
    connect(m_cancelBtn, &Button::clicked, this, &TJPayNoticeView::doCancel);
    connect(m_goBtn, &Button::clicked, this, &TJPayNoticeView::doGo);
    KeyFocus::setBackButton(this, m_cancelBtn);
    KeyFocus::setDefaultButton(this, m_goBtn);
}

double TJPayNoticeView::scaleFor(const QSize &window)
{
    return NVScaleFor(window);
}

void TJPayNoticeView::drawRules(double scale)
{
    // As heavy as the other notices draw them, at the scale the card is drawn at.
    const double width = qMax(1.0, 1.5 * scale);
    m_rim->setBorder(width, notice::rim);
    m_cancelBtn->setBorder(width, notice::buttonRim);
    m_goBtn->setBorder(width, notice::buttonRim);
}

void TJPayNoticeView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    drawRules(PointScale::fixedScale(this));
}

void TJPayNoticeView::awakeFromNib()
{
    setCornerRadius(kCornerRadius);
    setClipsToBounds(true);
}

void TJPayNoticeView::doCancel()
{
    if (!m_goToGameBlock)
        return;
    setParent(nullptr);
    hide();
    const Block block = m_goToGameBlock;
    block(m_payError, m_payStatus);
}

void TJPayNoticeView::doGo()
{
    if (!m_goToApplyBlock)
        return;
    const Block block = m_goToApplyBlock;
    block(m_payError, m_payStatus);
}
