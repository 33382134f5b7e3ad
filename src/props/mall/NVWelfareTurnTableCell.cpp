/*
 * Supplies only the cell's name; the turntable behaviour comes from NVTurnTableCell.
 */
#include "NVWelfareTurnTableCell.h"

NVWelfareTurnTableCell::NVWelfareTurnTableCell()
    : NVTurnTableCell(QStringLiteral("NVWelfareTurnTableCell"))
{
}
