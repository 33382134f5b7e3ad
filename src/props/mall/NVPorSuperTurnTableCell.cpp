/*
 * Gives the cell its name; behaviour comes from the template base.
 */
#include "NVPorSuperTurnTableCell.h"

NVPorSuperTurnTableCell::NVPorSuperTurnTableCell()
    : NVTurnTableCell(QStringLiteral("NVPorSuperTurnTableCell"))
{
}
