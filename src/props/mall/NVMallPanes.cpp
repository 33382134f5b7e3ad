/*
 * Ties the class name of each mall pane to a function that builds it. Registering constructs no
 * pane: NVPropsPanes receives ten pairs of a name and an instance of the made template, and a pane
 * comes into being when its function is called.
 */
#include "NVMallPanes.h"

#include "NVBugTurnTableCell.h"
#include "NVEndedRest.h"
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

namespace {

// A mall pane, its ended line closed by the mall's rule.
template <typename Cell>
NVPropsPaneCell *made()
{
    auto *cell = new Cell;
    // Needs the finished cell, because the rule watches the ended line the cell has built. The
    // answer can be dropped: the watcher is a child of that line and goes with it.
    NVEndedRest::attach(cell);
    return cell;
}

} // namespace

void NVMallPanes::registerPanes()
{
    // One line per pane class: NVPropsPanes::registerPane("<class>", made<<class>>);
    NVPropsPanes::registerPane(QStringLiteral("NVResourceCabinetCell"), made<NVResourceCabinetCell>);
    // The string and the template argument must name the same class; nothing checks the pair, so a
    // slip would build a different pane under this name.
    NVPropsPanes::registerPane(QStringLiteral("NVPorResourceCabinetCell"), made<NVPorResourceCabinetCell>);
    NVPropsPanes::registerPane(QStringLiteral("NVSponsorVIPPropsCell"), made<NVSponsorVIPPropsCell>);
    NVPropsPanes::registerPane(QStringLiteral("NVPorSponsorVIPPropsCell"), made<NVPorSponsorVIPPropsCell>);
    NVPropsPanes::registerPane(QStringLiteral("NVBugTurnTableCell"), made<NVBugTurnTableCell>);
    NVPropsPanes::registerPane(QStringLiteral("NVPorBugTurnTableCell"), made<NVPorBugTurnTableCell>);
    NVPropsPanes::registerPane(QStringLiteral("NVWelfareTurnTableCell"), made<NVWelfareTurnTableCell>);
    NVPropsPanes::registerPane(QStringLiteral("NVPorWelfareTurnTableCell"), made<NVPorWelfareTurnTableCell>);
    NVPropsPanes::registerPane(QStringLiteral("NVSuperTurnTableCell"), made<NVSuperTurnTableCell>);
    NVPropsPanes::registerPane(QStringLiteral("NVPorSuperTurnTableCell"), made<NVPorSuperTurnTableCell>);
}
