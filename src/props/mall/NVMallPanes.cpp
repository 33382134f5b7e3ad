#include "NVMallPanes.h"

#include "NVPropsPanes.h"

void NVMallPanes::registerPanes()
{
    // One line per pane class: NVPropsPanes::registerPane("<class>", [] { return new <class>; });
}
