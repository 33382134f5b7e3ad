/*
 * Gives the cell its name; behaviour comes from the template base.
 */
#include "NVPorWelfareTurnTableCell.h"

NVPorWelfareTurnTableCell::NVPorWelfareTurnTableCell()
    : NVTurnTableCell(QStringLiteral("NVPorWelfareTurnTableCell"))
{
}
