#pragma once

#include "NVPorContentMallCell.h"

class NVBugTurnTable;

// The online-time turntable pane of the portrait mall window (menu 15).
class NVPorBugTurnTableCell : public NVPorContentMallCell
{
    Q_OBJECT
public:
    NVPorBugTurnTableCell();

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override;
    using NVPropsPaneCell::binDataWithEvent;

    NVBugTurnTable *turnTable() const { return m_turnTable; }

private:
    NVBugTurnTable *m_turnTable;
};
