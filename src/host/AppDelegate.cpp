/*
 * Drives the launch and passes the application's events to the core. Launching shows the window at
 * once and sets a timer; when it fires, the core is started, and loadMainInterface then makes the
 * game screen the window's root and emits launched. The other events and URLs go straight to
 * JHLCoreEntity, except for resigning active, which does nothing.
 */
#include "AppDelegate.h"

#include "Dispatch.h"
#include "HostViewController.h"
#include "JHLCoreEntity.h"
#include "Log.h"
#include "Screen.h"
#include "Window.h"

AppDelegate::AppDelegate(QObject *parent)
    : QObject(parent)
{
}

AppDelegate::~AppDelegate()
{
    // A pause still running is dropped so that its task does not touch a destroyed delegate; 0
    // means none is running.
    Dispatch::cancel(m_pause);
}

Window *AppDelegate::window() const
{
    return Window::applicationWindow();
}

Host::ViewController *AppDelegate::gameViewController() const
{
    // Null until loadMainInterface has set the root, or when the root is of another class.
    return qobject_cast<Host::ViewController *>(window()->rootViewController());
}

// The launch screen (the black window) stays up for the pause; then the core starts and
// the game screen loads, so the screen's set-up always follows the core's start-up.
bool AppDelegate::applicationDidFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    window()->makeKeyAndVisible();
    // launchOptions is captured by value because the task runs 2000 ms later, after this method
    // has returned.
    m_pause = Dispatch::after(LaunchPauseMs, this, [this, launchOptions] {
        // The timer has fired, so the destructor has nothing left to cancel.
        m_pause = 0;
        JHLCoreEntity::sharedInstance()->applicationDidFinishLaunchingWithOptions(launchOptions);
        loadMainInterface();
    });
    return true;
}

void AppDelegate::loadMainInterface()
{
    auto *controller = new Host::ViewController;
    window()->setRootViewController(controller);
    window()->makeKeyAndVisible();
    controller->view();
    qCInfo(lcHost) << "game screen up";
    // Emitted last, so that listeners find the game screen as the root view controller.
    emit launched();
}

bool AppDelegate::applicationOpenURLOptions(const RawURL &url, const QVariantMap &options)
{
    return JHLCoreEntity::sharedInstance()->applicationOpenURLOptions(url, options);
}

bool AppDelegate::applicationOpenURLSourceApplicationAnnotation(const RawURL &url, const QString &sourceApplication,
                                                                const QVariant &annotation)
{
    return JHLCoreEntity::sharedInstance()->applicationOpenURLSourceApplicationAnnotation(url, sourceApplication,
                                                                                          annotation);
}

bool AppDelegate::applicationHandleOpenURL(const RawURL &url)
{
    return JHLCoreEntity::sharedInstance()->applicationHandleOpenURL(url);
}

void AppDelegate::applicationWillResignActive() {}

void AppDelegate::applicationDidEnterBackground()
{
    JHLCoreEntity::sharedInstance()->applicationDidEnterBackground();
}

void AppDelegate::applicationWillEnterForeground()
{
    JHLCoreEntity::sharedInstance()->applicationWillEnterForeground();
}

void AppDelegate::applicationDidBecomeActive()
{
    JHLCoreEntity::sharedInstance()->applicationDidBecomeActive();
}

void AppDelegate::applicationWillTerminate()
{
    JHLCoreEntity::sharedInstance()->applicationWillTerminate();
}
