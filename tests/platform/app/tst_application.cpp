#include "Application.h"
#include "ApplicationDelegate.h"
#include "InstanceChannel.h"
#include "Pasteboard.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QLocalSocket>
#include <QTest>

namespace {

struct Recorder : ApplicationDelegate {
    QStringList events;
    QList<QUrl> opened;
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
    bool applicationOpenURLOptions(const QUrl &url, const QVariantMap &) override
    {
        opened << url;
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
    }

    void ownSchemesReachTheDelegateAlsoFromASecondLaunch()
    {
        Recorder delegate;
        Application &app = Application::sharedApplication();
        QVERIFY(app.urlSchemes().contains("h5host"));
        QVERIFY(app.launch(&delegate, {"h5host", "h5host://pay?result=ok", "https://elsewhere.example/"}));
        QCOMPARE(delegate.events, QStringList{"launch"});
        QCOMPARE(delegate.launchOptions.value(Application::LaunchOptionsURLKey).toUrl(), QUrl("h5host://pay?result=ok"));
        QCOMPARE(delegate.opened, QList<QUrl>{QUrl("h5host://pay?result=ok")});

        QVERIFY(!app.openIncomingURL(QUrl("javascript:alert(1)")));
        QVERIFY(!app.openIncomingURL(QUrl("file:///etc/passwd")));
        QCOMPARE(delegate.opened.size(), 1);

        // A later launch finds this one and hands over only URLs of the application's schemes.
        InstanceChannel second(Application::instanceChannelName());
        QVERIFY(second.sendToRunningInstance({"H5HOST://back?x=1", "h5host://two"}));
        QVERIFY(TestSupport::waitFor([&] { return delegate.opened.size() == 3; }));
        QCOMPARE(delegate.opened.mid(1), (QList<QUrl>{QUrl("H5HOST://back?x=1"), QUrl("h5host://two")}));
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
        QCOMPARE(delegate.opened.last(), QUrl("h5host://after"));

        // While it runs, another launch hands over and must not start.
        Recorder other;
        QVERIFY(!app.launch(&other, {"h5host", "h5host://third"}));
        QVERIFY(other.events.isEmpty());
        QVERIFY(TestSupport::waitFor([&] { return delegate.opened.size() == 5; }));
    }

    void outgoingURLsAndPasteboard()
    {
        Application &app = Application::sharedApplication();
        QVERIFY(app.canOpenURL(QUrl("https://example.com/")));
        QVERIFY(!app.canOpenURL(QUrl("payapp://pay")));
        QList<QUrl> handed;
        app.setURLHandler("payapp", [&](const QUrl &url) {
            handed << url;
            return true;
        });
        QVERIFY(app.canOpenURL(QUrl("payapp://pay")));
        bool result = false;
        app.openURL(QUrl("payapp://pay?o=1"), [&](bool ok) { result = ok; });
        QVERIFY(result);
        QCOMPARE(handed, QList<QUrl>{QUrl("payapp://pay?o=1")});
        app.openURL(QUrl("unknown://x"), [&](bool ok) { result = ok; });
        QVERIFY(!result);

        Pasteboard::generalPasteboard().setString("设备码-123");
        QCOMPARE(Pasteboard::generalPasteboard().string(), QString("设备码-123"));
    }
};

H5HOST_TEST(ApplicationTest)

#include "tst_application.moc"
