#include "NVGiftPanes.h"

#include "NVPorTotalChargeCell.h"
#include "NVPropsPanes.h"
#include "NVTotalChargeCell.h"

void NVGiftPanes::registerPanes()
{
    // One line per pane class: NVPropsPanes::registerPane("<class>", [] { return new <class>; });
    NVPropsPanes::registerPane("NVTotalChargeCell", [] { return new NVTotalChargeCell; });
    NVPropsPanes::registerPane("NVPorTotalChargeCell", [] { return new NVPorTotalChargeCell; });
}
