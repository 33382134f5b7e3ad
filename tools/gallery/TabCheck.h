#pragma once

#include "LayoutCheck.h"

class QWidget;

// What a player sees wrong in the menu of a props window that shows a pane: a tab drawn as
// the selected one that is not the tab of the pane shown ("tab: selected "A" shows pane of
// "B""), the pane's selected tab out of sight in its column or strip ("tab: selected "A" out
// of sight"), no tab selected at all, and an open second-level menu whose marked tier is not
// the tier the pane shows.
namespace TabCheck {

QList<LayoutCheck::Finding> check(const QWidget *screen);

} // namespace TabCheck
