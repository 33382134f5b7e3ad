#pragma once

#include <QUrl>

// Which addresses that a server or a page gave open in the application's web views: web
// pages only, so a reply naming a local file or a script address shows nothing of the machine.
class WebAddress
{
public:
    // An http or https address with a host.
    static bool isWebPage(const QUrl &url);
    // What a server's page may navigate to: a web page, or, inside one of its frames, the
    // empty, inline and blob documents pages make for themselves. Refusals are logged (scheme only).
    static bool admits(const QUrl &url, bool isMainFrame = true);
};
