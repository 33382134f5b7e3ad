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
    // What the application itself may load in a view (its own page, a reload, the view's
    // history): a web page or a document the engine shows itself (file, qrc, data, about).
    // Any other scheme would go to the desktop's handler for it.
    static bool isShownByTheEngine(const QUrl &url);
    // What of an address goes into the log: its scheme and host. Paths and queries may carry
    // an account name, an identifier or a signature.
    static QString forLog(const QUrl &url);
    // A text a page had logged, every address in it cut to its scheme, host and path, of any
    // scheme, with or without "//" ("mailto:", an own scheme's "pay:back/?..."), scheme-relative
    // ("//host/path"), percent-encoded ("http%3A%2F%2F..."), escaped for JSON ("https:\/\/",
    // "\u002F") or with backslashes: a query or a fragment may carry a signature or a token, and
    // a name and password may come before the host. An inline document (data:) keeps its type only.
    static QString textForLog(const QString &text);
};
