/*
 * Registers a landscape and a portrait pane for each of the three welfare menus, pairing a class
 * name with a factory that builds a new pane on each call.
 */
#include "NVWelfarePanes.h"

#include "NVDayWelfareCell.h"
#include "NVHolidayWelfareCell.h"
#include "NVOnlineWelfareCell.h"
#include "NVPorDayWelfareCell.h"
#include "NVPorHolidayWelfareCell.h"
#include "NVPorOnlineWelfareCell.h"
#include "NVPropsPanes.h"

void NVWelfarePanes::registerPanes()
{
    // One line per pane class: NVPropsPanes::registerPane("<class>", [] { return new <class>; });
    NVPropsPanes::registerPane(QStringLiteral("NVOnlineWelfareCell"), [] { return new NVOnlineWelfareCell; });
    // The "Por" classes are the portrait forms. Their keys repeat the names their constructors
    // pass to their bases, so a rename has to be made in both places to keep them equal.
    NVPropsPanes::registerPane(QStringLiteral("NVPorOnlineWelfareCell"), [] { return new NVPorOnlineWelfareCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVHolidayWelfareCell"), [] { return new NVHolidayWelfareCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVPorHolidayWelfareCell"), [] { return new NVPorHolidayWelfareCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVDayWelfareCell"), [] { return new NVDayWelfareCell; });
    NVPropsPanes::registerPane(QStringLiteral("NVPorDayWelfareCell"), [] { return new NVPorDayWelfareCell; });
}
