#pragma once

#include "NVSuperTurnTablePane.h"
#include "NVTurnTableCell.h"

// The super turntable of the portrait mall (menu 13).
class NVPorSuperTurnTableCell : public NVTurnTableCell<NVPorContentMallCell, NVSuperTurnTablePane>
{
    Q_OBJECT
public:
    NVPorSuperTurnTableCell();
};
