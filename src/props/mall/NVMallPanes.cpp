#include "NVMallPanes.h"

#include "NVPorSponsorVIPPropsCell.h"
#include "NVPropsPanes.h"
#include "NVSponsorVIPPropsCell.h"

void NVMallPanes::registerPanes()
{
    // One line per pane class: NVPropsPanes::registerPane("<class>", [] { return new <class>; });
    NVPropsPanes::registerPane(QStringLiteral("NVSponsorVIPPropsCell"), [] { return new NVSponsorVIPPropsCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVPorSponsorVIPPropsCell"), [] { return new NVPorSponsorVIPPropsCell; });
}
