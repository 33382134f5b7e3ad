#include "NVJHExchangeGiftView.h"

#include "Button.h"
#include "CollectionView.h"
#include "Dispatch.h"
#include "Font.h"
#include "ImageView.h"
#include "NVJHTurnTableGiftCell.h"
#include "NVPropsStyle.h"

#include <QPointer>

NVJHExchangeGiftView::NVJHExchangeGiftView()
    : m_backBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/frame_bgprops"), this))
    , m_collectionView(nullptr)
    , m_sureBtn(new Button(this))
    , m_titleBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/frame_gifttitle"), this))
    , m_closeBtn(new Button(this))
{
    connect(m_sureBtn, &Button::clicked, this, &NVJHExchangeGiftView::sureBtnClick);
    connect(m_closeBtn, &Button::clicked, this, &NVJHExchangeGiftView::close);
    drawIt();
}

void NVJHExchangeGiftView::drawIt()
{
    m_backBg->setUserInteractionEnabled(true);
    m_backBg->setFrame(designFrame(0, 0, 360, 286));
    m_titleBg->setFrame(designFrame(130, 35, 100, 15));

    delete m_collectionView;
    m_collectionView = NVJHTurnTableGiftCell::makeGrid(this, isLandscape(), QSizeF(s(56), s(65)), this);
    m_collectionView->stackUnder(m_sureBtn);
    m_collectionView->setFrame(designFrame(30, 70, 300, 165));
    m_collectionView->reloadData();

    m_sureBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/pop_litime_btn"));
    m_sureBtn->setFrame(designFrame(120, 248, 125, 30));
    showPrice();

    dressCloseButton(m_closeBtn, 315, 20, m_backBg);
}

void NVJHExchangeGiftView::binData(const NVJHShopGiftModel &pack)
{
    m_coins = pack.coins;
    showPrice();
    m_dataArrM = pack.items;
    m_collectionView->reloadData();
}

void NVJHExchangeGiftView::showPrice()
{
    if (m_coins.isNull())
        return;
    TextAttributes price;
    price.font = Font::named(QStringLiteral("FZZhengHeiS-B-GB"), s(10));
    price.color = QColor(143, 62, 13);
    // A light edge under the text, as the pop-ups' other buttons have: a shadow 3 points above
    // it stands clear of the glyphs on a label this size, a ghost copy of the title.
    price.shadow = NVPropsStyle::shadow(isLandscape(), QColor(252, 232, 109), QPointF(0, 1));
    m_sureBtn->setAttributedTitle(AttributedText(QStringLiteral("%1Novu币兑换").arg(m_coins), price));
}

void NVJHExchangeGiftView::show()
{
    presentCentred(QSizeF(s(360), s(286)));
}

void NVJHExchangeGiftView::sureBtnClick()
{
    Dispatch::cancel(m_pendingConfirm);
    QPointer<NVJHExchangeGiftView> self(this);
    m_pendingConfirm = Dispatch::after(ConfirmDelayMs, [self] {
        if (!self)
            return;
        self->m_pendingConfirm = 0;
        self->delayMethod();
    });
}

void NVJHExchangeGiftView::delayMethod()
{
    // One exchange at a time: a confirmation while the last one is unanswered would spend
    // the coins twice.
    if (m_exchanging || isDismissed())
        return;
    const std::function<void()> block = exchangeBlock;
    if (!block)
        return;
    m_exchanging = true;
    block();
}

void NVJHExchangeGiftView::close()
{
    // A confirmation still waiting when the player closes the pop-up is called off.
    Dispatch::cancel(m_pendingConfirm);
    m_pendingConfirm = 0;
    dismissThen(closeBlock);
}

int NVJHExchangeGiftView::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_dataArrM.size());
}

CollectionViewCell *NVJHExchangeGiftView::cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath)
{
    return NVJHTurnTableGiftCell::dequeue(collectionView, m_dataArrM.value(indexPath.row));
}
