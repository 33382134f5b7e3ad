#pragma once

// The panes of the welfare menus (online-time, daily coin-shop and holiday welfare), made known
// to the windows' content controllers. Called once at launch; calling it again changes nothing.
namespace NVWelfarePanes {

void registerPanes();

} // namespace NVWelfarePanes
