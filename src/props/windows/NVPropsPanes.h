#pragma once

#include <QString>
#include <functional>

class NVPropsPaneCell;

// The feature panes by class name. The pane libraries sit above the windows, so they make
// themselves known here at set-up; a content controller shows its base cell for a menu
// whose pane has not been registered.
namespace NVPropsPanes {

using Maker = std::function<NVPropsPaneCell *()>;

void registerPane(const QString &className, Maker make);
// The maker of className, or an empty function.
Maker maker(const QString &className);
void resetForTesting();

} // namespace NVPropsPanes
