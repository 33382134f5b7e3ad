#pragma once

class NVJHPropsButton;

// The tip of a tapped prop tile of a welfare pane: beside the tile in a landscape pane,
// over it in the open portrait gift window (none when that window is not open).
namespace NVWelfareTip {

// Which view hosts a landscape tip: the pane the tile is in, or the view that holds the
// window's content table (the pane's table row and the space around it).
enum class Host { Pane, ContentTable };

// portraitLift: how far up and left of the tile a portrait tip stands, in design units.
void show(NVJHPropsButton *tile, bool landscape, Host host, double portraitLift);

} // namespace NVWelfareTip
