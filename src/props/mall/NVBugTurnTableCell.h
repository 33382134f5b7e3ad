/*
 * Declares a thin pane around a turntable: binding finds the record here, and the turntable then
 * shows it.
 */
#pragma once

#include "NVPropsRightBaseCell.h"

class NVBugTurnTable;

// The online-time turntable pane of the landscape mall window (menu 15).
class NVBugTurnTableCell : public NVPropsRightBaseCell
{
    Q_OBJECT
public:
    NVBugTurnTableCell();

    // Ignores subViewIndex, as this pane has no sub-views to choose between.
    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;

    NVBugTurnTable *turnTable() const { return m_turnTable; }
    Label *topTipRuleLabel() const { return m_topTipRuleLabel; }

private:
    Label *m_topTipRuleLabel;
    NVBugTurnTable *m_turnTable;
};
