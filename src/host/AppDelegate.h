#pragma once

#include "ApplicationDelegate.h"
#include "Clock.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class Window;

namespace Host {
class ViewController;
}

// The application delegate: starts the aggregation core after the launch pause, then
// shows the game screen, and forwards the application's events and URLs to the core.
class AppDelegate : public QObject, public ApplicationDelegate
{
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // The application window; the game screen is its root view controller once launched.
    Window *window() const;
    Host::ViewController *gameViewController() const;

    static constexpr qint64 LaunchPauseMs = 2000;

    bool applicationDidFinishLaunchingWithOptions(const QVariantMap &launchOptions) override;
    bool applicationOpenURLOptions(const RawURL &url, const QVariantMap &options) override;
    bool applicationOpenURLSourceApplicationAnnotation(const RawURL &url, const QString &sourceApplication,
                                                       const QVariant &annotation);
    bool applicationHandleOpenURL(const RawURL &url);
    void applicationWillResignActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidBecomeActive() override;
    void applicationWillTerminate() override;

signals:
    // The game screen is up (after the pause and the core's start-up).
    void launched();

private:
    void loadMainInterface();

    Clock::TimerId m_pause = 0;
};
