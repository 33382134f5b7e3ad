#pragma once

// The panes of the gift-side menus (time-limited gifts, privilege packs, cumulative charge,
// limit-buy packs), made known to the windows' content controllers. Called once at launch;
// calling it again changes nothing.
namespace NVGiftPanes {

void registerPanes();

} // namespace NVGiftPanes
