#include "TJPayNoticeView.h"

#include "Button.h"
#include "Font.h"
#include "KeyFocus.h"
#include "Label.h"
#include "TJPalette.h"

#include <QPointer>

namespace {
}

TJPayNoticeView::TJPayNoticeView(QWidget *parent)
    : View(parent)
    , m_statusL(new Label(this))
    , m_cancelBtn(new Button(this))
    , m_goBtn(new Button(this))
{
    setFrame(QRectF(0, 0, 280, 160));
    setBackgroundColor(Qt::white);

    auto *title = new Label(QStringLiteral("支付结果"), this);
    title->setFrame(QRectF(0, 14, 280, 24));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(Font::systemFontOfSize(16, QFont::Bold));
    title->setTextColor(QColor(0x33, 0x33, 0x33));

    m_statusL->setFrame(QRectF(10, 50, 260, 40));
    m_statusL->setAlignment(Qt::AlignCenter);
    m_statusL->setFont(Font::systemFontOfSize(18));
    m_statusL->setTextColor(QColor(0x33, 0x33, 0x33));

    const auto styleButton = [](Button *button, const QString &title, const QColor &background,
                                const QColor &text) {
        button->setTitle(title);
        button->setTitleColor(text);
        button->setFont(Font::systemFontOfSize(15));
        button->setBackgroundColor(background);
        button->setCornerRadius(5);
        button->setClipsToBounds(true);
    };
    m_cancelBtn->setFrame(QRectF(15, 106, 115, 38));
    styleButton(m_cancelBtn, QStringLiteral("返回游戏"), QColor(0xee, 0xee, 0xee), QColor(0x66, 0x66, 0x66));
    m_goBtn->setFrame(QRectF(150, 106, 115, 38));
    styleButton(m_goBtn, QStringLiteral("前往游戏盒子"), TJPalette::purple, Qt::white);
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
