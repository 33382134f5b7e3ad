#pragma once

#include "NVTurnTablePane.h"
#include "NVTurnTableCell.h"

// The welfare turntable of the portrait mall (menu 12).
class NVPorWelfareTurnTableCell : public NVTurnTableCell<NVPorContentMallCell, NVTurnTablePane>
{
    Q_OBJECT
public:
    NVPorWelfareTurnTableCell();
};
