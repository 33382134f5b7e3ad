#include "NVPorBugTurnTableCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NVBugTurnTable.h"

NVPorBugTurnTableCell::NVPorBugTurnTableCell()
    : NVPorContentMallCell(QStringLiteral("NVPorBugTurnTableCell"))
{
    // The turntable's own tip takes the bottom plate.
    bottomTips()->hide();
    m_turnTable = new NVBugTurnTable(this, handleModel(), {nullptr, bottomBg()});
    nosetLabel()->raise();
}

void NVPorBugTurnTableCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64)
{
    // The pane has no daily gift of its own: the badge always shows it taken.
    setDayGift(DayGift::Claimed);
    const auto model = NVBugTurnTable::record(menuId, data);
    if (!model)
        return;
    showDayGift(model);
    setActivityEnded(!m_turnTable->bind(model));
}
