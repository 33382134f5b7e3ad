/*
 * Turns a tap on a tab into a selection: a row outside the menu is dropped, then the red dots,
 * stored index and highlight are brought up to date before the choice is reported.
 */
#include "NVJHPropsMenuController.h"

NVJHPropsMenuController::NVJHPropsMenuController()
    : NVPropsTabColumn(QStringLiteral("NVJHPropsMenuCell"), 52)
{
}

void NVJHPropsMenuController::didSelectRowAt(TableView *, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    if (row < 0 || row >= menuArray().size())
        return;
    refreshRedList();
    setSelectedIndex(row);
    showSelected(row);
    // A copy, so it outlasts a menu array replaced during the report.
    const NVJHMenuItem item = menuArray().at(row);
    reportSelection(item, row);
}
