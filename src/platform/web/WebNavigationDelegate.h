#pragma once

#include <QString>
#include <QUrl>

class WebView;

// Why a page failed to load. Codes are the platform's URL-loading codes (as UrlSession's):
// -1004 cannot connect, -1003 host not found, -1009 offline, -1001 timed out, -1 otherwise.
struct WebError {
    int code = -1;
    QString text;
    QUrl url;
};

// A navigation the page or the user asks for, before it starts.
struct NavigationAction {
    QUrl url;
    bool isMainFrame = true;
    bool userInitiated = false;
};

// Navigation events of a WebView, on the main thread. Every method has a default that
// does nothing (and allows every navigation), but for the end of the web content process.
class WebNavigationDelegate
{
public:
    virtual ~WebNavigationDelegate() = default;

    // False cancels the navigation (e.g. a payment app's scheme handed to the system instead).
    virtual bool webViewDecidePolicyForNavigationAction(WebView *, const NavigationAction &) { return true; }
    virtual void webViewDidStartProvisionalNavigation(WebView *) {}
    // The page loaded (an HTTP error page the server sent counts as loaded).
    virtual void webViewDidFinishNavigation(WebView *) {}
    // The load failed before any of the page arrived (no connection, host not found...).
    virtual void webViewDidFailProvisionalNavigationWithError(WebView *, const WebError &) {}
    // The web content process ended; the view shows nothing until it loads again. By default
    // this is a failed load of the page that was shown, so the screen takes its failure road.
    virtual void webViewWebContentProcessDidTerminate(WebView *view);
};
