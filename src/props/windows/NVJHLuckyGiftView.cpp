#include "NVJHLuckyGiftView.h"

#include "Button.h"
#include "ImageView.h"
#include "KeyFocus.h"
#include "NVScale.h"

NVJHLuckyGiftView::NVJHLuckyGiftView()
    : m_backBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/luck/img_luck"), this))
    , m_getBtn(new Button(m_backBg))
{
    connect(m_getBtn, &Button::clicked, this, &NVJHLuckyGiftView::luckyGiftBtnClick);
    // Closed only by taking the gift: Enter takes it, Esc leaves it up.
    KeyFocus::setDefaultButton(this, m_getBtn);
    drawIt();
}

void NVJHLuckyGiftView::drawIt()
{
    m_backBg->setUserInteractionEnabled(true);
    m_getBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/luck/btn_luck"));
    m_getBtn->setAccessibleName(QStringLiteral("领取"));

    // The art may be tall or wide; both shapes are laid out.
    const QSizeF art = m_backBg->image().size();
    const bool tall = art.height() > art.width();
    auto sL = NVScaleLandscape;
    auto sP = NVScalePortrait;
    if (tall && isLandscape()) {
        const double k = 667.0 / 375.0;
        const double artWidth = sL(330) / k;
        m_backBg->setFrame(QRectF((sL(575) - artWidth) / 2, 0, artWidth, sL(330)));
        m_getBtn->setFrame(QRectF((artWidth - sL(110)) / 2, sL(280), sL(110), sL(45)));
        m_boxSize = QSizeF(sL(575), sL(330));
    } else if (tall) {
        m_backBg->setFrame(QRectF(0, 0, sP(330), sP(540)));
        m_getBtn->setFrame(QRectF(sP(110), sP(480), sP(110), sP(45)));
        m_boxSize = QSizeF(sP(330), sP(540));
    } else {
        // Wide art in either orientation: the box is the art, so it stands whole and centred.
        m_backBg->setFrame(QRectF(0, 0, sL(575), sL(310)));
        m_getBtn->setFrame(QRectF(sL(232), sL(260), sL(110), sL(45)));
        m_boxSize = m_backBg->frame().size();
    }
}

void NVJHLuckyGiftView::show()
{
    presentCentred(m_boxSize);
}

void NVJHLuckyGiftView::luckyGiftBtnClick()
{
    const std::function<void()> block = closeBlock;
    if (block)
        block();
    dissmiss();
}
