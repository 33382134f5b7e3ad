/*
 * Ties menu ids 2 to 10 to the names of their pane classes, with ids 3 to 5 sharing one, and
 * passes a pane's tier choice on to the block set on this controller.
 */
#include "NVPorContentViewController.h"

#include "NVPorContentGiftCell.h"

#include <QPointer>

NVPorContentViewController::NVPorContentViewController()
    : NVPropsContentController(false, 525,
                               {{2, "NVPorLimiltTimeGiftCell"},
                                {3, "NVPorPrivilegeCell"},
                                {4, "NVPorPrivilegeCell"},
                                {5, "NVPorPrivilegeCell"},
                                {6, "NVPorTotalChargeCell"},
                                {7, "NVPorJHLimitBuyCell"},
                                {8, "NVPorOnlineWelfareCell"},
                                {9, "NVPorDayWelfareCell"},
                                {10, "NVPorHolidayWelfareCell"}})
{
}

NVPropsPaneCell *NVPorContentViewController::makeBaseCell() const
{
    return new NVPorContentGiftCell;
}

void NVPorContentViewController::prepareCell(NVPropsPaneCell *cell)
{
    // A pane that is not a gift cell has no select block to set and is left as it is.
    auto *giftCell = qobject_cast<NVPorContentGiftCell *>(cell);
    if (!giftCell)
        return;
    // The block is stored in the cell, which may still hold it once the controller is gone; the
    // guarded pointer then reads as null.
    QPointer<NVPorContentViewController> self(this);
    giftCell->setSelectBlock([self](qint64 index) {
        if (!self || !self->m_selectBlock)
            return;
        // Called through a copy, so a handler that sets a new block on the controller does not
        // destroy the one that is running.
        const NVPaneSelectBlock block = self->m_selectBlock;
        block(index);
    });
}
