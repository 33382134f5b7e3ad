/*
 * Builds a reward pop-up and fills its strip with one tile per item. The constructor wires the two
 * buttons and runs drawIt(), which sets frames and looks and ends in binData(). That call stores
 * the items and replaces the row, so a later drawIt() rebuilds the same tiles from m_items. Both
 * buttons end in dismissal, but only the confirm path here passes closeBlock on.
 */
#include "NVCommonGiftView.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVJHPropsButton.h"
#include "NVPropsStyle.h"
#include "NVPropsTabBand.h"
#include "ScrollView.h"

#include <algorithm>

NVCommonGiftView::NVCommonGiftView()
    : m_backBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/frame_propsbg"), this))
    , m_closeBtn(new Button(this))
    , m_contentBg(new View(this))
    , m_content(new Label(this))
    , m_scrollView(new ScrollView(this))
    , m_sureBtn(new Button(this))
{
    connect(m_closeBtn, &Button::clicked, this, &NVCommonGiftView::dissmiss);
    connect(m_sureBtn, &Button::clicked, this, &NVCommonGiftView::toLimitBuyViewClick);
    drawIt();
}

void NVCommonGiftView::drawIt()
{
    m_backBg->setUserInteractionEnabled(true);
    m_backBg->setFrame(designFrame(0, 0, 360, 286));

    dressCloseButton(m_closeBtn, 315, 20, m_backBg);

    m_contentBg->setBackgroundColor(QColor(250, 235, 211));
    m_contentBg->setCornerRadius(points(4));
    m_contentBg->setClipsToBounds(true);
    m_contentBg->setFrame(designFrame(40, 70, 280, 70));

    m_content->setText(QStringLiteral("恭喜获得丰厚奖励, 请前往邮件查收。"));
    m_content->setTextColor(QColor(127, 95, 69));
    m_content->setAlignment(Qt::AlignCenter);
    m_content->setNumberOfLines(0);
    m_content->setFont(font(QStringLiteral("FZLanTingKanHei-R-GBK"), 14));
    // A sibling of m_contentBg rather than its child, so it copies that frame to lie over it; the
    // frame must be set first.
    m_content->setFrame(m_contentBg->frame());

    NVPropsTabBand::showCues(m_scrollView, isLandscape(), NVPropsTabBand::PopUpCueDepth);
    m_scrollView->setFrame(designFrame(30, 155, 300, 65));
    m_scrollView->setContentSize(QSizeF(s(300), s(65)));

    m_sureBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/pop_litime_btn"));
    TextAttributes sure;
    sure.font = font(QStringLiteral("FZZhengHeiS-B-GB"), 14);
    sure.color = QColor(143, 62, 13);
    sure.shadow = NVPropsStyle::shadow(isLandscape(), QColor(252, 232, 109), QPointF(0, 1));
    m_sureBtn->setAttributedTitle(AttributedText(QStringLiteral("确 定"), sure));
    m_sureBtn->setFrame(designFrame(145, 248, 75, 26));
    // Rebuilds the tiles from the stored items for the current form; m_items is still empty when
    // the constructor gets here.
    binData(m_items);
}

QList<NVJHPropsButton *> NVCommonGiftView::tiles() const
{
    return m_scrollView->contentView()->findChildren<NVJHPropsButton *>(Qt::FindDirectChildrenOnly);
}

void NVCommonGiftView::binData(const QList<Items> &items)
{
    m_items = items;
    qDeleteAll(m_scrollView->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    // Tiles that fit the strip stand in its middle; more scroll from its left edge.
    const double strip = 300;
    // Tiles are 56 wide at a pitch of 60, so n of them span 60n - 4. Three span 176 and start at
    // 62; six span 356, and the negative rest is cut to 0.
    const double leading = std::max(0.0, (strip - (60 * items.size() - 4)) / 2);
    for (int i = 0; i < items.size(); ++i)
        NVJHPropsButton::makeStripTile(m_scrollView->contentView(), isLandscape(),
                                       designFrame(leading + 60 * i, 0, 56, 65),
                                       items.at(i));
    m_scrollView->setContentSize(QSizeF(s(60) * items.size(), s(65)));
    // More than the strip holds: whole tiles between the chevrons' bands.
    NVPropsTabBand::keepWholeTabs(m_scrollView, isLandscape(), false, s(60), s(4), s(4));
}

void NVCommonGiftView::show()
{
    // The same size as the background's frame in drawIt(); change both together.
    presentCentred(QSizeF(s(360), s(286)));
}

void NVCommonGiftView::toLimitBuyViewClick()
{
    dismissThen(closeBlock);
}
