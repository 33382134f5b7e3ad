/*
 * Only gives the shared turntable base this cell's own name.
 */
#include "NVSuperTurnTableCell.h"

NVSuperTurnTableCell::NVSuperTurnTableCell()
    : NVTurnTableCell(QStringLiteral("NVSuperTurnTableCell"))
{
}
