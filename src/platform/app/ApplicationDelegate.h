#pragma once

#include "RawURL.h"

#include <QString>
#include <QVariantMap>

// What the application tells its delegate. Every hook runs on the main thread and has a
// default that does nothing.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;

    // Launch options: Application::LaunchOptionsURLKey holds the text of the URL the process
    // was started with.
    virtual bool applicationDidFinishLaunchingWithOptions(const QVariantMap &launchOptions)
    {
        Q_UNUSED(launchOptions);
        return true;
    }
    virtual void applicationWillResignActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationWillTerminate() {}

    // A URL of one of the application's own schemes was opened, as the text it came as
    // (Application::OpenURLOptionsSourceApplicationKey names who sent it). The answer says
    // whether the delegate handled it.
    virtual bool applicationOpenURLOptions(const RawURL &url, const QVariantMap &options)
    {
        Q_UNUSED(url);
        Q_UNUSED(options);
        return false;
    }
};
