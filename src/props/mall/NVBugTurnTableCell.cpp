/*
 * Builds the landscape pane once in its constructor and refills it on each bind. The wheel, its
 * draws and its prizes belong to the NVBugTurnTable made there, while this class writes only the
 * two rule lines above it and switches the ended line.
 */
#include "NVBugTurnTableCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NVBugTurnTable.h"
#include "NVPropsStyle.h"

NVBugTurnTableCell::NVBugTurnTableCell()
    : NVPropsRightBaseCell(QStringLiteral("NVBugTurnTableCell"))
{
    topTipLabel()->setGeometry(frame(15, 50, 150, 10));
    m_topTipRuleLabel = NVPropsStyle::label(this, true, QStringLiteral("FZLanTingHeiS-H-GB"), 8,
                                            QColor(218, 214, 211), Qt::AlignLeft | Qt::AlignVCenter, 0);
    m_topTipRuleLabel->setGeometry(frame(15, 60, 150, 10));
    cellContentImage()->setImageName(QStringLiteral("NVFUNSDK.bundle/mall/bg_conbug_turnable"));
    m_turnTable = new NVBugTurnTable(this, handleModel(), {cellContentImage(), nullptr});
    // Comes after the turntable is built, so the ended line lies over the siblings made before it.
    nosetLabel()->raise();
}

void NVBugTurnTableCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64)
{
    // The pane has no daily gift of its own: the badge always shows it taken.
    setDayGift(DayGift::Claimed);
    const auto model = NVBugTurnTable::record(menuId, data);
    // Without a menu-15 record the pane keeps its earlier texts and ended state; only the badge
    // has changed.
    if (!model)
        return;
    showDayGift(model);
    topTipLabel()->setText(model->rule_1);
    m_topTipRuleLabel->setText(model->rule_2);
    setActivityEnded(!m_turnTable->bind(model));
}
