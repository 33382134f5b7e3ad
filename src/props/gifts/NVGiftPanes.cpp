/*
 * Ties each gift pane class to a text key and a factory, so that a pane can be made from its name
 * alone. Each factory call makes a new pane without a parent, which the caller receives as a plain
 * pointer.
 */
#include "NVGiftPanes.h"

#include "NVJHLimitBuyCell.h"
#include "NVJHPrivilegeCell.h"
#include "NVLimiltTimeGiftCell.h"
#include "NVPorJHLimitBuyCell.h"
#include "NVPorLimiltTimeGiftCell.h"
#include "NVPorPrivilegeCell.h"
#include "NVPorTotalChargeCell.h"
#include "NVPropsPanes.h"
#include "NVTotalChargeCell.h"

void NVGiftPanes::registerPanes()
{
    // One line per pane class: NVPropsPanes::registerPane("<class>", [] { return new <class>; });
    NVPropsPanes::registerPane("NVLimiltTimeGiftCell", [] { return new NVLimiltTimeGiftCell; });
    // The key is text the compiler cannot check against the class beside it, so renaming a class
    // leaves its key unchanged.
    NVPropsPanes::registerPane("NVPorLimiltTimeGiftCell", [] { return new NVPorLimiltTimeGiftCell; });
    NVPropsPanes::registerPane("NVJHPrivilegeCell", [] { return new NVJHPrivilegeCell; });
    NVPropsPanes::registerPane("NVPorPrivilegeCell", [] { return new NVPorPrivilegeCell; });
    NVPropsPanes::registerPane("NVTotalChargeCell", [] { return new NVTotalChargeCell; });
    NVPropsPanes::registerPane("NVPorTotalChargeCell", [] { return new NVPorTotalChargeCell; });
    NVPropsPanes::registerPane("NVJHLimitBuyCell", [] { return new NVJHLimitBuyCell; });
    NVPropsPanes::registerPane("NVPorJHLimitBuyCell", [] { return new NVPorJHLimitBuyCell; });
}
