/*
 * Ties menus 11 to 15 to the class names of their panes and supplies the base cell that stands in
 * for a menu whose pane is not registered.
 */
#include "NVPropsMallRightBaseController.h"

#include "NVPropsRightBaseCell.h"

NVPropsMallRightBaseController::NVPropsMallRightBaseController()
    : NVPropsContentController(true, 375,
                               {{11, "NVResourceCabinetCell"},
                                {12, "NVWelfareTurnTableCell"},
                                {13, "NVSuperTurnTableCell"},
                                {14, "NVSponsorVIPPropsCell"},
                                {15, "NVBugTurnTableCell"}})
{
}

NVPropsPaneCell *NVPropsMallRightBaseController::makeBaseCell() const
{
    return new NVPropsRightBaseCell;
}
