#pragma once

#include "NVSuperTurnTablePane.h"
#include "NVTurnTableCell.h"

// The super turntable of the landscape mall (menu 13).
class NVSuperTurnTableCell : public NVTurnTableCell<NVPropsRightBaseCell, NVSuperTurnTablePane>
{
    Q_OBJECT
public:
    NVSuperTurnTableCell();
};
