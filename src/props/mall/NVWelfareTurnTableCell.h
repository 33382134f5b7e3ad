#pragma once

#include "NVTurnTablePane.h"
#include "NVTurnTableCell.h"

// The welfare turntable of the landscape mall (menu 12).
class NVWelfareTurnTableCell : public NVTurnTableCell<NVPropsRightBaseCell, NVTurnTablePane>
{
    Q_OBJECT
public:
    NVWelfareTurnTableCell();
};
