#include "NVGiftPanes.h"

#include "NVJHLimitBuyCell.h"
#include "NVJHPrivilegeCell.h"
#include "NVLimiltTimeGiftCell.h"
#include "NVPorJHLimitBuyCell.h"
#include "NVPorLimiltTimeGiftCell.h"
#include "NVPorTotalChargeCell.h"
#include "NVPropsPanes.h"
#include "NVTotalChargeCell.h"

void NVGiftPanes::registerPanes()
{
    // One line per pane class: NVPropsPanes::registerPane("<class>", [] { return new <class>; });
    NVPropsPanes::registerPane("NVTotalChargeCell", [] { return new NVTotalChargeCell; });
    NVPropsPanes::registerPane("NVPorTotalChargeCell", [] { return new NVPorTotalChargeCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVLimiltTimeGiftCell"), [] { return new NVLimiltTimeGiftCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVPorLimiltTimeGiftCell"), [] { return new NVPorLimiltTimeGiftCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVJHLimitBuyCell"), [] { return new NVJHLimitBuyCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVPorJHLimitBuyCell"), [] { return new NVPorJHLimitBuyCell; });
    NVPropsPanes::registerPane("NVJHPrivilegeCell", [] { return new NVJHPrivilegeCell; });
}
