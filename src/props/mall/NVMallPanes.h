#pragma once

// The panes of the mall menus (resource store, turntables, sponsor tiers), made known to the
// windows' content controllers. Called once at launch; calling it again changes nothing.
namespace NVMallPanes {

void registerPanes();

} // namespace NVMallPanes
