#include "TJPayNoticeView.h"

#include "Button.h"
#include "Font.h"
#include "KeyFocus.h"
#include "Label.h"
#include "TJPalette.h"
#include "View.h"

#include <QPointer>

namespace {

namespace notice = TJPalette::notice;

constexpr double kWidth = 280;
constexpr double kBandHeight = 34;

} // namespace

// The notices' card: the cream card under its orange title band, the brown status and the
// orange pill that goes on, with the way back outlined beside it.
TJPayNoticeView::TJPayNoticeView(QWidget *parent)
    : View(parent)
    , m_statusL(new Label(this))
    , m_cancelBtn(new Button(this))
    , m_goBtn(new Button(this))
{
    setFrame(QRectF(0, 0, kWidth, 172));
    setBackgroundColor(notice::card);

    auto *band = new View(this);
    band->setFrame(QRectF(0, 0, kWidth, kBandHeight));
    band->setBackgroundColor(notice::band);
    auto *title = new Label(QStringLiteral("支付结果"), band);
    title->setFrame(QRectF(0, 0, kWidth, kBandHeight));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(Font::systemFontOfSize(17, QFont::Bold));
    title->setTextColor(Qt::white);

    m_statusL->setFrame(QRectF(14, 48, kWidth - 28, 48));
    m_statusL->setAlignment(Qt::AlignCenter);
    m_statusL->setNumberOfLines(2);
    m_statusL->setFont(Font::systemFontOfSize(17));
    m_statusL->setTextColor(notice::text);

    const auto styleButton = [](Button *button, const QString &title, const QColor &background,
                                const QColor &text) {
        button->setTitle(title);
        button->setTitleColor(text);
        button->setFont(Font::systemFontOfSize(15, QFont::Medium));
        button->setBackgroundColor(background);
        button->setBorder(1.5, notice::buttonRim);
        button->setCornerRadius(18);
        button->setClipsToBounds(true);
    };
    m_cancelBtn->setFrame(QRectF(18, 114, 114, 36));
    styleButton(m_cancelBtn, QStringLiteral("返回游戏"), notice::card, notice::button);
    m_goBtn->setFrame(QRectF(148, 114, 114, 36));
    styleButton(m_goBtn, QStringLiteral("前往游戏盒子"), notice::button, Qt::white);
    connect(m_cancelBtn, &Button::clicked, this, &TJPayNoticeView::doCancel);
    connect(m_goBtn, &Button::clicked, this, &TJPayNoticeView::doGo);
    KeyFocus::setBackButton(this, m_cancelBtn);
    KeyFocus::setDefaultButton(this, m_goBtn);
}

void TJPayNoticeView::awakeFromNib()
{
    setCornerRadius(5);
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
