/*
 * Fills the portrait daily pane's texts from a record: rule_1 becomes the shadowed bottom tip and
 * rule_2 the rule, while the title is set without using the record's own title.
 */
#include "NVPorDayWelfareCell.h"

#include "NVPropsStyle.h"

NVPorDayWelfareCell::NVPorDayWelfareCell()
    : NVDayWelfarePane(QStringLiteral("NVPorDayWelfareCell"), false)
{
}

void NVPorDayWelfareCell::showRecordTexts(const NVMenuReplyModel &record)
{
    TextAttributes tip;
    tip.font = font(QStringLiteral("FZLanTingKanHei-R-GBK"), 10);
    tip.color = QColor(114, 68, 11);
    tip.shadow = NVPropsStyle::shadow(false, QColor(244, 241, 233), QPointF(0, 1));
    bottomTipLabel()->setAttributedText(AttributedText(record.rule_1, tip));
    NVDayWelfareContent::showTitle(titleLabel(), false);
    NVDayWelfareContent::showRule(ruleLabel(), false, record.rule_2);
}
