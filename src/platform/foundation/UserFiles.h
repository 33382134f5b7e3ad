#pragma once

#include <sys/types.h>

// What h5host keeps under the user's folders (defaults, caches, web storage, unfinished
// orders) is the user's only, whoever made it: the application, Qt's caches or the web engine.
namespace UserFiles {

// From now on everything this process makes is the user's only (the creation mask 077); what
// an earlier run left in the bundle's config, cache and data folders is tightened to the same:
// folders 0700, files 0600. Called once, as the application starts.
void makePrivate();

// The creation mask the process started with, for what is made for the user to share (a
// picture saved to the photo album).
mode_t startingMask();

} // namespace UserFiles
