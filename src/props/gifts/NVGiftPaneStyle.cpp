/*
 * Puts a menu record's tip, title and rules on a landscape or portrait base pane, and builds and
 * applies the titles of buy buttons. The functions keep no state, so panes may call them in any
 * order and as often as they bind. Landscape labels get plain text, while the portrait tip and
 * rules get attributed text that carries its own style. dressBuyButton takes the open and the
 * bought title together, such as buyTitle and boughtTitle build, and chooses between them.
 */
#include "NVGiftPaneStyle.h"

#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "NVMenuReplyModel.h"
#include "NVPorContentGiftCell.h"
#include "NVPropsPalette.h"
#include "NVPropsStyle.h"
#include "NVRightViewCell.h"
#include "TextBlock.h"

#include <cmath>

namespace {

const QString kButtonFont = QStringLiteral("YouSheBiaoTiHei");

} // namespace

void NVGiftPaneStyle::showLandscapeTexts(NVRightViewCell *pane, const NVMenuReplyModel &record)
{
    pane->topTipLabel()->setText(record.rule_1);
    Label *title = pane->titleLabel();
    title->setText(record.title);
    const QSize size = TextBlock::measure(record.title, title->font(), -1, 1);
    // Text that measures nothing still gets a frame of one pixel by one.
    title->setGeometry(QRect(qRound(NVPropsStyle::scale(true, 30)), qRound(NVPropsStyle::scale(true, 62)),
                             size.width() + 1, std::max(size.height(), 1)));
    pane->ruleLabel()->setText(record.rule_2);
}

void NVGiftPaneStyle::showPortraitTexts(NVPorContentGiftCell *pane, const NVMenuReplyModel &record)
{
    TextAttributes tip;
    tip.font = NVPropsStyle::font(false, QStringLiteral("FZLanTingKanHei-R-GBK"), 10);
    tip.color = QColor(114, 68, 11);
    tip.shadow = NVPropsStyle::shadow(false, QColor(244, 241, 233), QPointF(0, 1));
    pane->bottomTipLabel()->setAttributedText(AttributedText(record.rule_1, tip));
    pane->titleLabel()->setText(record.title);
    pane->ruleLabel()->setAttributedText(NVPropsStyle::contentText(false, record.rule_2));
}

AttributedText NVGiftPaneStyle::buyTitle(const QString &text, double fontSize)
{
    TextAttributes a;
    // Sizes go to whole points, halves upward: 13.5 becomes 14.
    a.font = Font::named(kButtonFont, std::round(fontSize));
    a.color = QColor(Qt::white);
    a.strokeWidth = -2;
    a.strokeColor = NVPropsPalette::Outline;
    return AttributedText(text, a);
}

AttributedText NVGiftPaneStyle::boughtTitle(const QString &text, double fontSize, const QColor &color)
{
    TextAttributes a;
    a.font = Font::named(kButtonFont, std::round(fontSize));
    a.color = color;
    return AttributedText(text, a);
}

void NVGiftPaneStyle::dressBuyButton(Button *button, bool bought, const AttributedText &open, const AttributedText &done)
{
    // Art, title and tapping all follow the one flag and are set either way, so a button used
    // again for another pack keeps nothing of the earlier one.
    button->setBackgroundImage(bought ? QStringLiteral("NVFUNSDK.bundle/gifts/time_btn_disabled")
                                      : QStringLiteral("NVFUNSDK.bundle/gifts/time_btn_normal"));
    button->setAttributedTitle(bought ? done : open);
    button->setUserInteractionEnabled(!bought);
}
