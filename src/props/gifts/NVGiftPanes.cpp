#include "NVGiftPanes.h"

#include "NVPropsPanes.h"

void NVGiftPanes::registerPanes()
{
    // One line per pane class: NVPropsPanes::registerPane("<class>", [] { return new <class>; });
}
