#include "NVWelfarePanes.h"

#include "NVPropsPanes.h"

void NVWelfarePanes::registerPanes()
{
    // One line per pane class: NVPropsPanes::registerPane("<class>", [] { return new <class>; });
}
