#pragma once

#include "RawURL.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QByteArrayList>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <functional>

class ApplicationDelegate;
class InstanceChannel;

// The application object: runs the launch, passes life-cycle events (to its delegate and as
// notifications) and the URLs of the application's own schemes to its delegate, and opens
// outgoing URLs.
class Application : public QObject
{
    Q_OBJECT
public:
    enum class State { Active, Inactive, Background };

    static Application &sharedApplication();

    enum class Launch {
        Running,         // this instance runs: the caller runs the event loop
        HandedOver,      // another instance runs and has the URLs: the caller exits
        HandOverRefused, // another instance runs, and a URL was too long to hand over: the caller exits with a failure
    };
    // Process entry: when another h5host already runs, hands it the URLs of the command
    // line (as their text), and it comes to the front. Else calls the delegate's launch with the
    // first such URL's text in the options.
    Launch launch(ApplicationDelegate *delegate, const QStringList &arguments);

    // Un-minimises, raises and activates the application's window: a later launch came.
    void bringToFront();

    ApplicationDelegate *delegate() const { return m_delegate; }
    void setDelegate(ApplicationDelegate *delegate) { m_delegate = delegate; }
    State applicationState() const { return m_state; }

    // Incoming: a URL of one of the schemes in Info.plist (CFBundleURLTypes, matched
    // without regard to case) reaches the delegate as the text it came as; any other is
    // refused.
    bool openIncomingURL(const RawURL &url, const QString &sourceApplication = QString());
    // The schemes in Info.plist, in lower case.
    QStringList urlSchemes() const;
    // The other apps' schemes the application declares it hands addresses to (Info.plist
    // LSApplicationQueriesSchemes: the payment apps), in lower case.
    QStringList queriedURLSchemes() const;

    // Outgoing, as text: http(s) and mailto go to the desktop; the application's own
    // schemes come back in; other schemes go to the handler registered for them (none by
    // default: neither a payment app nor the game-box app is on this machine).
    bool canOpenURL(const RawURL &url) const;
    bool canOpenURL(const QUrl &url) const { return canOpenURL(RawURL::fromQUrl(url)); }
    void openURL(const RawURL &url, std::function<void(bool)> completion = {});
    void openURL(const QUrl &url, std::function<void(bool)> completion = {})
    {
        openURL(RawURL::fromQUrl(url), std::move(completion));
    }
    // An address a server or a page gave, opened outside the application: only an http or https
    // address, and only in the browser. Any other (the application's own schemes included, which
    // come in only from the desktop) is refused and logged by its scheme.
    void openServerURL(const RawURL &url, std::function<void(bool)> completion = {});
    // A handler for a scheme, as an installed app that opens it (nullptr removes it).
    void setURLHandler(const QString &scheme, std::function<bool(const RawURL &)> handler);

    // For main, first of all: the command line and environment the process was started with,
    // before the application object takes Qt's options (-platform, -display, ...) out of argv,
    // and the file descriptors it was handed. A restart starts again with them.
    static void keepStartingState(int argc, char **argv);

    // Quits as a window close does, to have the process started again in place once the quit's
    // work is done (see execRequestedRelaunch): the same executable with the same process id,
    // so whatever started it still holds it, with the arguments it was given less the URLs of
    // the application's schemes, which were handed in already. When the executable it was
    // started from is no longer there, nothing happens and the answer is false.
    bool relaunch();
    // For main, once the application object is gone (its quit has released the instance socket,
    // which the new image takes again, and the web engine has closed its storage): replaces this
    // process's image with the one relaunch() asked for. Every descriptor the process opened is
    // closed in the exchange; those it was handed stay. Returns false when no restart was asked,
    // true when it could not be made (logged): the process should then end with a failure.
    static bool execRequestedRelaunch();

    // The path of the local socket a second launch hands its URLs through, in
    // InstanceChannel::privateFolder(); empty when there is no such folder.
    static QString instanceChannelName();

    // Posted in the default notification centre after the delegate hears of each change.
    static const QString DidBecomeActiveNotification;
    static const QString WillResignActiveNotification;
    static const QString DidEnterBackgroundNotification;
    static const QString WillEnterForegroundNotification;

    static const QString LaunchOptionsURLKey;
    static const QString OpenURLOptionsSourceApplicationKey;

    // Test hook: follows the state a test gives instead of the window system's.
    void setStateForTesting(State state);
    static void resetForTesting();

private:
    Application();
    void onApplicationStateChanged(Qt::ApplicationState state);
    void moveTo(State state);

    ApplicationDelegate *m_delegate = nullptr;
    State m_state = State::Active;
    InstanceChannel *m_channel = nullptr;
    QHash<QString, std::function<bool(const RawURL &)>> m_urlHandlers;
    bool m_followsSystem = true;
    // What relaunch() starts: the executable, then the whole command line (the program's name first).
    QByteArrayList m_relaunch;
};
