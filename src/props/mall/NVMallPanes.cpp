#include "NVMallPanes.h"

#include "NVBugTurnTableCell.h"
#include "NVPorBugTurnTableCell.h"
#include "NVPorResourceCabinetCell.h"
#include "NVPorSponsorVIPPropsCell.h"
#include "NVPorSuperTurnTableCell.h"
#include "NVPorWelfareTurnTableCell.h"
#include "NVPropsPanes.h"
#include "NVResourceCabinetCell.h"
#include "NVSponsorVIPPropsCell.h"
#include "NVSuperTurnTableCell.h"
#include "NVWelfareTurnTableCell.h"

void NVMallPanes::registerPanes()
{
    // One line per pane class: NVPropsPanes::registerPane("<class>", [] { return new <class>; });
    NVPropsPanes::registerPane(QStringLiteral("NVResourceCabinetCell"), [] { return new NVResourceCabinetCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVPorResourceCabinetCell"), [] { return new NVPorResourceCabinetCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVSponsorVIPPropsCell"), [] { return new NVSponsorVIPPropsCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVPorSponsorVIPPropsCell"), [] { return new NVPorSponsorVIPPropsCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVBugTurnTableCell"), [] { return new NVBugTurnTableCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVPorBugTurnTableCell"), [] { return new NVPorBugTurnTableCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVWelfareTurnTableCell"), [] { return new NVWelfareTurnTableCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVPorWelfareTurnTableCell"), [] { return new NVPorWelfareTurnTableCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVSuperTurnTableCell"), [] { return new NVSuperTurnTableCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVPorSuperTurnTableCell"), [] { return new NVPorSuperTurnTableCell; });
}
