#pragma once

#include <QString>

class Sandbox;

namespace Gallery {

// One sandbox for the whole gallery run, started on first use, with the [services] settings
// pointing at it; nullptr when it cannot start.
Sandbox *sandbox();

// The address of tools/gallery/pages/<name> as a web server gives it (a server's page opens
// only as a web page), served on 127.0.0.1 for the whole run.
QString page(const QString &name);

} // namespace Gallery
