/*
 * Shows a fixed rules text in a pop-up that has nothing to bind and reports no choice. The
 * constructor creates the views, connects both buttons to the same dismissal and has drawIt place
 * and style everything; show() then presents the result centred.
 */
#include "NVJHVoucherRuleView.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"

NVJHVoucherRuleView::NVJHVoucherRuleView()
    : m_backBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/frame_bgprops"), this))
    , m_titleBg(new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/frame_bgprops_ruletitle"), this))
    , m_closeBtn(new Button(this))
    , m_content(new Label(this))
    , m_sureBtn(new Button(this))
{
    connect(m_sureBtn, &Button::clicked, this, &NVJHVoucherRuleView::dissmiss);
    connect(m_closeBtn, &Button::clicked, this, &NVJHVoucherRuleView::dissmiss);
    // The buttons are connected before this call and not inside drawIt, so laying the pop-up out
    // again does not connect them twice.
    drawIt();
}

QString NVJHVoucherRuleView::ruleText()
{
    // Every numbered line starts at the margin, as the first does.
    return QStringLiteral("1、每个账号都能兑换Novu币，Novu币只在此页面Novu商城兑换相等价值道具；\n"
                          "2、可以兑换我们公司旗下的任意一款游戏的Novu商城，包括本游戏；\n"
                          "3、活动最终解释权归本公司所有。");
}

void NVJHVoucherRuleView::drawIt()
{
    m_backBg->setUserInteractionEnabled(true);
    m_backBg->setFrame(designFrame(0, 0, 360, 286));
    m_titleBg->setFrame(designFrame(150, 35, 58, 15));

    m_content->setNumberOfLines(0);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_content->setTextColor(QColor(143, 62, 13));
    m_content->setFont(Font::named(QStringLiteral("FZLanTingKanHei-R-GBK"), s(14)));
    m_content->setText(ruleText());
    m_content->setFrame(designFrame(36, 70, 292, 120));

    m_sureBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/pop_litime_btn"));
    TextAttributes sure;
    sure.font = Font::named(QStringLiteral("FZZhengHeiS-B-GB"), s(16));
    sure.color = QColor(143, 62, 13);
    sure.shadow = NVPropsStyle::shadow(isLandscape(), QColor(252, 232, 109), QPointF(0, 1));
    m_sureBtn->setAttributedTitle(AttributedText(QStringLiteral("确 定"), sure));
    // Centred on x = 140 + 84 / 2 = 182, the axis of the text box above (36 + 292 / 2), and ending
    // at 280, six units above the frame's bottom.
    m_sureBtn->setFrame(designFrame(140, 248, 84, 32));

    // Above everything in landscape, inside the frame art in portrait.
    m_closeBtn->raise();
    dressCloseButton(m_closeBtn, 315, 20, m_backBg);
}

void NVJHVoucherRuleView::show()
{
    // The size must match the background's 360 by 286 frame in drawIt, or the art would be cut off
    // or stand off centre.
    presentCentred(QSizeF(s(360), s(286)), 0.3);
}
