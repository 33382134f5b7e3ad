/*
 * Ties menu ids 11 to 15 to the names of their pane classes and supplies the plain mall cell as
 * the base pane. The 440 equals kPlateBottom in NVPorContentMallCell, the foot its plate is laid
 * out to, so the two have to change together.
 */
#include "NVPorMallContentController.h"

#include "NVPorContentMallCell.h"

NVPorMallContentController::NVPorMallContentController()
    : NVPropsContentController(false, 440,
                               {{11, "NVPorResourceCabinetCell"},
                                {12, "NVPorWelfareTurnTableCell"},
                                {13, "NVPorSuperTurnTableCell"},
                                {14, "NVPorSponsorVIPPropsCell"},
                                {15, "NVPorBugTurnTableCell"}})
{
}

NVPropsPaneCell *NVPorMallContentController::makeBaseCell() const
{
    return new NVPorContentMallCell;
}
