/*
 * Supplies the table that picks a pane cell class by menu id, with menus 3, 4 and 5 sharing one
 * class, and the base cell. The 367 equals the design height the gift window gives the content
 * table.
 */
#include "NVJHRightBaseController.h"

#include "NVRightViewCell.h"

NVJHRightBaseController::NVJHRightBaseController()
    : NVPropsContentController(true, 367,
                               {{2, "NVLimiltTimeGiftCell"},
                                {3, "NVJHPrivilegeCell"},
                                {4, "NVJHPrivilegeCell"},
                                {5, "NVJHPrivilegeCell"},
                                {6, "NVTotalChargeCell"},
                                {7, "NVJHLimitBuyCell"},
                                {8, "NVOnlineWelfareCell"},
                                {9, "NVDayWelfareCell"},
                                {10, "NVHolidayWelfareCell"}})
{
}

// Has to create the class that baseCellClass() names.
NVPropsPaneCell *NVJHRightBaseController::makeBaseCell() const
{
    return new NVRightViewCell;
}
