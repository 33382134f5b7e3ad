#include "Application.h"
#include "ApplicationDelegate.h"
#include "InstanceChannel.h"
#include "NotificationCenter.h"
#include "Pasteboard.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QLocalSocket>
#include <QTest>

namespace {

struct Recorder : ApplicationDelegate {
    QStringList events;
    QStringList opened;
    QVariantMap launchOptions;
    bool applicationDidFinishLaunchingWithOptions(const QVariantMap &options) override
    {
        launchOptions = options;
        events << "launch";
        return true;
    }
    void applicationWillResignActive() override { events << "resign"; }
    void applicationDidEnterBackground() override { events << "background"; }
    void applicationWillEnterForeground() override { events << "foreground"; }
    void applicationDidBecomeActive() override { events << "active"; }
    bool applicationOpenURLOptions(const RawURL &url, const QVariantMap &) override
    {
        opened << url.text();
        return true;
    }
};

} // namespace

class ApplicationTest : public QObject
{
    Q_OBJECT
private slots:
    void lifecycleEventsFollowTheState()
    {
        Recorder delegate;
        Application &app = Application::sharedApplication();
        app.setDelegate(&delegate);
        using S = Application::State;
        app.setStateForTesting(S::Inactive);
        app.setStateForTesting(S::Background);
        app.setStateForTesting(S::Active);
        app.setStateForTesting(S::Active);
        app.setStateForTesting(S::Background);
        app.setStateForTesting(S::Inactive);
        QCOMPARE(delegate.events, (QStringList{"resign", "background", "foreground", "active", "resign", "background",
                                               "foreground"}));

        // Observers hear each change after the delegate, and also when there is no delegate.
        QObject context;
        for (const QString &name : {Application::DidBecomeActiveNotification, Application::WillResignActiveNotification,
                                    Application::DidEnterBackgroundNotification, Application::WillEnterForegroundNotification})
            NotificationCenter::defaultCenter().addObserver(name, &context, [&delegate](const Notification &n) {
                delegate.events << n.name;
            });
        delegate.events.clear();
        app.setStateForTesting(S::Active);
        app.setStateForTesting(S::Background);
        QCOMPARE(delegate.events, (QStringList{"active", "UIApplicationDidBecomeActiveNotification", "resign",
                                               "UIApplicationWillResignActiveNotification", "background",
                                               "UIApplicationDidEnterBackgroundNotification"}));
        app.setDelegate(nullptr);
        delegate.events.clear();
        app.setStateForTesting(S::Active);
        QCOMPARE(delegate.events, (QStringList{"UIApplicationWillEnterForegroundNotification",
                                               "UIApplicationDidBecomeActiveNotification"}));
    }

    void ownSchemesReachTheDelegateAlsoFromASecondLaunch()
    {
        Recorder delegate;
        Application &app = Application::sharedApplication();
        QVERIFY(app.urlSchemes().contains("h5host"));
        QVERIFY(app.launch(&delegate, {"h5host", "h5host://pay?result=ok", "https://elsewhere.example/"}));
        QCOMPARE(delegate.events, QStringList{"launch"});
        QCOMPARE(delegate.launchOptions.value(Application::LaunchOptionsURLKey).toString(), "h5host://pay?result=ok");
        QCOMPARE(delegate.opened, QStringList{"h5host://pay?result=ok"});

        QVERIFY(!app.openIncomingURL(RawURL("javascript:alert(1)")));
        QVERIFY(!app.openIncomingURL(RawURL("file:///etc/passwd")));
        QVERIFY(!app.openIncomingURL(RawURL("://h5host")));
        QCOMPARE(delegate.opened.size(), 1);

        // A later launch finds this one and hands over only URLs of the application's schemes,
        // as the text they came as: a mixed-case scheme and "&" in a host, which QUrl rejects.
        const QString quick = "TarvoCmsAliPayScheme3001://TARVO_QUICK&Name&p%w";
        QVERIFY(!QUrl(quick, QUrl::StrictMode).isValid());
        InstanceChannel second(Application::instanceChannelName());
        QVERIFY(second.sendToRunningInstance({"H5HOST://back?x=1", quick}));
        QVERIFY(TestSupport::waitFor([&] { return delegate.opened.size() == 3; }));
        QCOMPARE(delegate.opened.mid(1), (QStringList{"H5HOST://back?x=1", quick}));
        QVERIFY(second.sendToRunningInstance({"other://x"}));
        TestSupport::drainEvents();
        QCOMPARE(delegate.opened.size(), 3);

        // An over-long line is dropped, and the channel keeps serving.
        {
            QLocalSocket socket;
            socket.connectToServer(Application::instanceChannelName());
            QVERIFY(socket.waitForConnected());
            socket.write("h5host://" + QByteArray(InstanceChannel::MaxMessageBytes + 10, 'a') + "\n");
            socket.waitForBytesWritten();
            QVERIFY(TestSupport::waitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
        }
        QVERIFY(second.sendToRunningInstance({"h5host://after"}));
        QVERIFY(TestSupport::waitFor([&] { return delegate.opened.size() == 4; }));
        QCOMPARE(delegate.opened.last(), QString("h5host://after"));

        // While it runs, another launch hands over its own-scheme arguments and must not start.
        Recorder other;
        QVERIFY(!app.launch(&other, {"h5host", "--settings", "x.ini", "TarvoCmsAliPayScheme3001://safepay?a=1&b=2"}));
        QVERIFY(other.events.isEmpty());
        QVERIFY(TestSupport::waitFor([&] { return delegate.opened.size() == 5; }));
        QCOMPARE(delegate.opened.last(), QString("TarvoCmsAliPayScheme3001://safepay?a=1&b=2"));
    }

    void outgoingURLsAndPasteboard()
    {
        Application &app = Application::sharedApplication();
        QVERIFY(app.canOpenURL(QUrl("https://example.com/")));
        QVERIFY(!app.canOpenURL(RawURL("https://exa mple.com/")));
        // Outgoing URLs go as text too; an app that is not installed cannot open them.
        const RawURL gameBox("Qorvan://quickLogin&3001");
        QVERIFY(!app.canOpenURL(gameBox));
        QStringList handed;
        app.setURLHandler("qorvan", [&](const RawURL &url) {
            handed << url.text();
            return true;
        });
        QVERIFY(app.canOpenURL(gameBox));
        bool result = false;
        app.openURL(gameBox, [&](bool ok) { result = ok; });
        QVERIFY(result);
        QCOMPARE(handed, QStringList{gameBox.text()});
        app.openURL(RawURL("unknown://x"), [&](bool ok) { result = ok; });
        QVERIFY(!result);

        Pasteboard::generalPasteboard().setString("设备码-123");
        QCOMPARE(Pasteboard::generalPasteboard().string(), QString("设备码-123"));
    }
};

H5HOST_TEST(ApplicationTest)

#include "tst_application.moc"
