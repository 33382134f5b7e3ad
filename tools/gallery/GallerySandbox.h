#pragma once

class Sandbox;

namespace Gallery {

// One sandbox for the whole gallery run, started on first use, with the [services] settings
// pointing at it; nullptr when it cannot start.
Sandbox *sandbox();

} // namespace Gallery
