/*
 * Fixes the shared daily welfare pane to landscape and fills its top tip, title and rule texts.
 */
#include "NVDayWelfareCell.h"

NVDayWelfareCell::NVDayWelfareCell()
    : NVDayWelfarePane(QStringLiteral("NVDayWelfareCell"), true)
{
}

void NVDayWelfareCell::showRecordTexts(const NVMenuReplyModel &record)
{
    topTipLabel()->setText(record.rule_1);
    NVDayWelfareContent::showTitle(titleLabel(), true);
    NVDayWelfareContent::showRule(ruleLabel(), true, record.rule_2);
}
