#include "Application.h"
#include "ApplicationDelegate.h"
#include "InstanceChannel.h"
#include "NotificationCenter.h"
#include "Pasteboard.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "UserFiles.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Life-cycle calls share one list so that their order can be compared, while URLs go to a list of
// their own and do not disturb it.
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
        // The text is kept instead of a QUrl, so letter case and characters that QUrl would reject
        // can be compared exactly.
        opened << url.text();
        return true;
    }
};

// Stands in for the desktop's programs of the schemes Qt would hand to it.
class DesktopPrograms : public QObject
{
    Q_OBJECT
public:
    explicit DesktopPrograms(const QStringList &schemes)
        : m_schemes(schemes)
    {
        // Qt keeps these handlers for the whole process and calls them by the slot's name, so
        // "open" must stay a slot that takes a QUrl.
        for (const QString &scheme : m_schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopPrograms() override
    {
        for (const QString &scheme : m_schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList opened;

public slots:
    void open(const QUrl &url) { opened << url.toString(); }

private:
    QStringList m_schemes;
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
        // The expected list starts with "resign", so the test counts on the application being
        // Active at this point.
        app.setStateForTesting(S::Inactive);
        app.setStateForTesting(S::Background);
        app.setStateForTesting(S::Active);
        // Setting the state it already has brings no event.
        app.setStateForTesting(S::Active);
        // Active and Background are never joined directly: this one step gives "resign" and
        // "background", just as the way back gave "foreground" and "active".
        app.setStateForTesting(S::Background);
        app.setStateForTesting(S::Inactive);
        QCOMPARE(delegate.events, (QStringList{"resign", "background", "foreground", "active", "resign", "background",
                                               "foreground"}));

        // Observers hear each change after the delegate, and also when there is no delegate.
        QObject context;
        for (const QString &name : {Application::DidBecomeActiveNotification, Application::WillResignActiveNotification,
                                    Application::DidEnterBackgroundNotification, Application::WillEnterForegroundNotification})
            NotificationCenter::defaultCenter().addObserver(name, &context, [&delegate](const Notification &n) {
                // Observers write to the delegate's own list, which shows the order between the
                // two kinds of call.
                delegate.events << n.name;
            });
        delegate.events.clear();
        // The state was left Inactive, so becoming Active gives "active" without a "foreground"
        // before it.
        app.setStateForTesting(S::Active);
        app.setStateForTesting(S::Background);
        QCOMPARE(delegate.events, (QStringList{"active", "UIApplicationDidBecomeActiveNotification", "resign",
                                               "UIApplicationWillResignActiveNotification", "background",
                                               "UIApplicationDidEnterBackgroundNotification"}));
        // The recorder no longer gets direct calls, but the observers still write to its list, so
        // only notification names may appear. The step from Background to Active gives two of
        // them.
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
        // The first argument is the program's name. Of the two URLs only the one with an own
        // scheme is taken, and it arrives twice: in the launch options and through the open call.
        QCOMPARE(app.launch(&delegate, {"h5host", "h5host://pay?result=ok", "https://elsewhere.example/"}),
                 Application::Launch::Running);
        QCOMPARE(delegate.events, QStringList{"launch"});
        QCOMPARE(delegate.launchOptions.value(Application::LaunchOptionsURLKey).toString(), "h5host://pay?result=ok");
        QCOMPARE(delegate.opened, QStringList{"h5host://pay?result=ok"});

        QVERIFY(!app.openIncomingURL(RawURL("javascript:alert(1)")));
        QVERIFY(!app.openIncomingURL(RawURL("file:///etc/passwd")));
        // The scheme here is empty; an own scheme's name further on in the text does not count.
        QVERIFY(!app.openIncomingURL(RawURL("://h5host")));
        QCOMPARE(delegate.opened.size(), 1);

        // A later launch finds this one and hands over only URLs of the application's schemes,
        // as the text they came as: a mixed-case scheme and "&" in a host, which QUrl rejects.
        const QString quick = "TarvoCmsAliPayScheme3001://TARVO_QUICK&Name&p%w";
        // This guards the sample itself: if QUrl accepted the text, its arrival would not show
        // that the channel carries plain text.
        QVERIFY(!QUrl(quick, QUrl::StrictMode).isValid());
        InstanceChannel second(Application::instanceChannelName());
        QVERIFY(second.sendToRunningInstance({"H5HOST://back?x=1", quick}));
        // The running instance reads its socket from this same thread's event loop, so the URLs
        // arrive only while the test waits.
        QVERIFY(TestSupport::waitFor([&] { return delegate.opened.size() == 3; }));
        QCOMPARE(delegate.opened.mid(1), (QStringList{"H5HOST://back?x=1", quick}));
        // A true result says that the running instance was reached, not that the URL was opened.
        // As there is nothing to wait for, the events are drained before the count is checked.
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
            // The receiver ends the connection itself; the next send then opens a new one.
            QVERIFY(TestSupport::waitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
        }
        QVERIFY(second.sendToRunningInstance({"h5host://after"}));
        QVERIFY(TestSupport::waitFor([&] { return delegate.opened.size() == 4; }));
        QCOMPARE(delegate.opened.last(), QString("h5host://after"));

        // While it runs, another launch hands over its own-scheme arguments and must not start.
        Recorder other;
        // Only the URL is handed over; the option and its value stay behind, so the count goes up
        // by one, from 4 to 5.
        QCOMPARE(app.launch(&other, {"h5host", "--settings", "x.ini", "TarvoCmsAliPayScheme3001://safepay?a=1&b=2"}),
                 Application::Launch::HandedOver);
        QVERIFY(other.events.isEmpty());
        QVERIFY(TestSupport::waitFor([&] { return delegate.opened.size() == 5; }));
        QCOMPARE(delegate.opened.last(), QString("TarvoCmsAliPayScheme3001://safepay?a=1&b=2"));

        // A URL too long for the channel is refused by the launch that has it, which says so
        // (it exits with a failure): it does not start, and the running one hears the rest.
        const QString longest = "h5host://l?" + QString(InstanceChannel::MaxMessageBytes - 13, 'a');
        // The prefix has 11 characters and the filling MaxMessageBytes - 13, together
        // MaxMessageBytes - 2, which is the longest text carried. One more character is refused.
        QVERIFY(InstanceChannel::carries(longest));
        QVERIFY(!InstanceChannel::carries(longest + "a"));
        QCOMPARE(app.launch(&other, {"h5host", longest + "a", "h5host://next"}), Application::Launch::HandOverRefused);
        QCOMPARE(app.launch(&other, {"h5host", longest}), Application::Launch::HandedOver);
        QVERIFY(other.events.isEmpty());
        QVERIFY(TestSupport::waitFor([&] { return delegate.opened.size() == 7; }));
        QCOMPARE(delegate.opened.mid(5), (QStringList{"h5host://next", longest}));
    }

    void outgoingURLsAndPasteboard()
    {
        Application &app = Application::sharedApplication();
        QVERIFY(app.canOpenURL(QUrl("https://example.com/")));
        // A web address has to parse as well, and a space in the host makes it invalid.
        QVERIFY(!app.canOpenURL(RawURL("https://exa mple.com/")));
        // Outgoing URLs go as text too; an app that is not installed cannot open them.
        const RawURL gameBox("Qorvan://quickLogin&3001");
        QVERIFY(!app.canOpenURL(gameBox));
        QStringList handed;
        // The handler is registered in lower case and found for "Qorvan", yet it receives the text
        // with its capital letter kept.
        app.setURLHandler("qorvan", [&](const RawURL &url) {
            handed << url.text();
            return true;
        });
        QVERIFY(app.canOpenURL(gameBox));
        bool result = false;
        app.openURL(gameBox, [&](bool ok) { result = ok; });
        // Checked without waiting: the callback has to run before openURL returns.
        QVERIFY(result);
        QCOMPARE(handed, QStringList{gameBox.text()});
        // The result is still true from the call before, so the false checked next can only come
        // from this callback.
        app.openURL(RawURL("unknown://x"), [&](bool ok) { result = ok; });
        QVERIFY(!result);

        Pasteboard::generalPasteboard().setString("设备码-123");
        QCOMPARE(Pasteboard::generalPasteboard().string(), QString("设备码-123"));
    }

    // A link a server gave opens only as a web page, in the browser: the application's own
    // schemes come in from the desktop only, and no other program is handed anything.
    void serverLinksOpenOnlyAsWebPagesInTheBrowser_data()
    {
        // QTest runs the slot of the same name without "_data" once for each row added here.
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.com/notice?id=1" << true;
        QTest::newRow("http, upper-case scheme") << "HTTP://example.com/" << true;
        QTest::newRow("own payment scheme") << "TarvoCmsAliPayScheme3001://safepay/?resultStatus=9000&orderNumber=O-1" << false;
        QTest::newRow("own scheme, lower case") << "h5host://open" << false;
        QTest::newRow("payment app") << "alipays://platformapi/startapp" << false;
        QTest::newRow("mail") << "mailto:someone@evil.example" << false;
        QTest::newRow("file share") << "smb://evil.example/share" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        // The scheme alone is not enough: three slashes leave the host empty, so this is no web
        // page.
        QTest::newRow("http without a host") << "http:///etc/passwd" << false;
        QTest::newRow("not an address") << "点此查看" << false;
    }
    void serverLinksOpenOnlyAsWebPagesInTheBrowser()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        Recorder delegate;
        Application &app = Application::sharedApplication();
        app.setDelegate(&delegate);
        QStringList browser;
        // "alipays" gets a handler too, so its refusal cannot come from there being no program for
        // it. A wrong hand-over would show up in the list.
        for (const QString scheme : {"http", "https", "alipays"})
            app.setURLHandler(scheme, [&](const RawURL &url) {
                browser << url.text();
                return true;
            });
        // These schemes are caught here, so a wrong hand-over is recorded and starts no real
        // program.
        DesktopPrograms desktop({"mailto", "smb", "file"});
        // The application holds a delegate and handlers that point at this test's locals. The
        // guard is declared after them, so the reset runs before they are destroyed.
        auto reset = qScopeGuard([] { Application::resetForTesting(); });
        std::optional<bool> answer;
        app.openServerURL(RawURL(link), [&](bool ok) { answer = ok; });
        // An optional tells a callback that answered false from one that never ran: the empty
        // value equals neither true nor false.
        QCOMPARE(answer, std::optional<bool>(opened));
        QCOMPARE(browser, opened ? QStringList{link} : QStringList());
        QCOMPARE(delegate.opened, QStringList());
        QCOMPARE(desktop.opened, QStringList());
    }

    // h5host keeps its own files private (the mask 077), but the browser it starts gets the
    // mask the user started h5host with: what the user downloads there is theirs as usual.
    void theBrowserGetsTheUsersOwnMask()
    {
        UserFiles::makePrivate();
        QTemporaryDir bin;
        const QString heard = bin.path() + "/heard";
        QFile fake(bin.path() + "/xdg-open");
        QVERIFY(fake.open(QIODevice::WriteOnly));
        // What it was started with, written whole before it shows.
        fake.write("#!/bin/sh\n{ umask; echo \"$1\"; } > " + QFile::encodeName(heard) + ".tmp && mv "
                   + QFile::encodeName(heard) + ".tmp " + QFile::encodeName(heard) + "\n");
        // Closing writes out the script and lets go of it; Linux refuses to execute a file that is
        // still open for writing.
        fake.close();
        fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray savedPath = qgetenv("PATH");
        const QByteArray savedBrowser = qgetenv("BROWSER");
        auto restore = qScopeGuard([&] {
            qputenv("PATH", savedPath);
            // A null value means the variable was not set, so it is removed again instead of being
            // left set but empty.
            savedBrowser.isNull() ? qunsetenv("BROWSER") : qputenv("BROWSER", savedBrowser);
        });
        // The test's folder comes first, so its xdg-open is found before an installed one.
        qputenv("PATH", QFile::encodeName(bin.path()) + ":" + savedPath);
        // "true" is a command that does nothing, so a search that goes by this variable opens no
        // real browser.
        qputenv("BROWSER", "true");
        QFileSystemWatcher watcher({bin.path()});

        bool opened = false;
        Application::sharedApplication().openURL(RawURL("https://example.com/download"), [&](bool ok) { opened = ok; });
        QVERIFY(opened);
        // The callback tells only that the program was started. It runs as a process of its own,
        // so its output has to be waited for.
        QVERIFY(TestSupport::waitFor([&] { return QFile::exists(heard); }));
        QFile file(heard);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Four octal digits padded with zeros, as the shell's umask prints them: a mask of 022
        // gives "0022".
        const QString mask = QStringLiteral("%1").arg(UserFiles::startingMask(), 4, 8, QLatin1Char('0'));
        QCOMPARE(QString::fromUtf8(file.readAll()), mask + "\nhttps://example.com/download\n");
    }

    // The socket of other launches and its folder must be the user's own and closed to others.
    void channelPlacesAreRefusedUnlessTheUsersOwn_data()
    {
        QTest::addColumn<uint>("owner");
        QTest::addColumn<uint>("mode");
        QTest::addColumn<bool>("folder");
        // An empty text means the place is accepted; otherwise it is the reason for the refusal.
        QTest::addColumn<QString>("refusal");
        const uint me = ::getuid();
        const uint other = me + 4242;
        QTest::newRow("own folder 0700") << me << uint(S_IFDIR | 0700) << true << "";
        QTest::newRow("own folder 0755") << me << uint(S_IFDIR | 0755) << true << "open to other users";
        // One bit is enough: 0710 lets in only the group and 0701 only the others, and each is
        // refused.
        QTest::newRow("own folder 0710") << me << uint(S_IFDIR | 0710) << true << "open to other users";
        QTest::newRow("own folder 0701") << me << uint(S_IFDIR | 0701) << true << "open to other users";
        QTest::newRow("another's folder 0700") << other << uint(S_IFDIR | 0700) << true << "owned by another user";
        // This folder is both another user's and open to all. The expected text names the owner,
        // so the owner is judged before the mode.
        QTest::newRow("another's folder 1777") << other << uint(S_IFDIR | 01777) << true << "owned by another user";
        // The type is judged before the mode too: 0777 would otherwise read as open to other
        // users.
        QTest::newRow("own link as folder") << me << uint(S_IFLNK | 0777) << true << "not a folder";
        QTest::newRow("own file as folder") << me << uint(S_IFREG | 0700) << true << "not a folder";
        QTest::newRow("own socket") << me << uint(S_IFSOCK | 0700) << false << "";
        QTest::newRow("another's socket") << other << uint(S_IFSOCK | 0777) << false << "owned by another user";
        QTest::newRow("own file as socket") << me << uint(S_IFREG | 0600) << false << "not a socket";
    }
    void channelPlacesAreRefusedUnlessTheUsersOwn()
    {
        QFETCH(uint, owner);
        QFETCH(uint, mode);
        QFETCH(bool, folder);
        QFETCH(QString, refusal);
        // The status is filled in by hand, so other owners and odd types can be tried without
        // making such files or having the rights to.
        struct stat status {};
        status.st_uid = owner;
        status.st_mode = mode;
        QCOMPARE(InstanceChannel::refusal(status, ::getuid(), folder), refusal);
    }

    // $XDG_RUNTIME_DIR when private, else a 0700 folder of h5host's own; a folder or socket
    // that another user could have put there carries no URL.
    void otherLaunchesHandOverOnlyInAPrivateFolder()
    {
        QTemporaryDir runtime;
        QTemporaryDir temp;
        // Keeps an unset variable apart from one set to an empty text, so the guard can put back
        // either.
        auto saved = [](const char *name) {
            return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        };
        const std::optional<QByteArray> savedRuntime = saved("XDG_RUNTIME_DIR");
        const std::optional<QByteArray> savedTemp = saved("TMPDIR");
        auto restore = qScopeGuard([&] {
            for (const auto &[name, value] : {std::pair{"XDG_RUNTIME_DIR", savedRuntime}, std::pair{"TMPDIR", savedTemp}})
                value ? qputenv(name, *value) : qunsetenv(name);
        });
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
        qputenv("TMPDIR", temp.path().toUtf8());

        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(InstanceChannel::privateFolder(), runtime.path());
        QVERIFY(Application::instanceChannelName().startsWith(runtime.path() + "/h5host-"));

        // A runtime folder others may enter: h5host makes a folder of its own, 0700.
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadOther | QFile::ExeOther);
        // The user's number is part of the name, which keeps users apart in a temporary folder
        // they share.
        const QString own = temp.path() + "/h5host-" + QString::number(::getuid());
        // The call does not just name the folder but makes it, as the lstat that follows needs it
        // to exist.
        QCOMPARE(InstanceChannel::privateFolder(), own);
        struct stat status {};
        QCOMPARE(::lstat(QFile::encodeName(own).constData(), &status), 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0700));
        QVERIFY(Application::instanceChannelName().startsWith(own + "/h5host-"));

        // Someone else's listener at the name in a folder open to all hears nothing.
        const QString name = own + "/h5host-taken";
        QLocalServer listener;
        // Anyone may connect to this listener, so its silence below cannot come from the socket's
        // own permissions.
        listener.setSocketOptions(QLocalServer::WorldAccessOption);
        QVERIFY(listener.listen(name));
        ::chmod(QFile::encodeName(own).constData(), 0777);
        // The folder exists but is open now, and the answer is an empty path, with no other folder
        // tried. The channel name is then empty too.
        QVERIFY(InstanceChannel::privateFolder().isEmpty());
        QVERIFY(Application::instanceChannelName().isEmpty());
        // The name is given directly, past the empty one just seen, so the channel's own check of
        // folder and socket is what refuses.
        InstanceChannel second(name);
        QVERIFY(!second.sendToRunningInstance({"h5host://quick?password=secret"}));
        QVERIFY(!second.listen([](const QString &) {}));
        TestSupport::drainEvents();
        // Not even a connection was made, so the refusal comes before anything is sent.
        QVERIFY(!listener.hasPendingConnections());

        // As root, the same for a folder and a socket that another user owns.
        if (::getuid() != 0)
            return;
        ::chmod(QFile::encodeName(own).constData(), 0700);
        // With the folder back at 0700 the same listener is reached, which shows that the mode
        // caused the refusals above. An empty list still connects.
        QVERIFY(second.sendToRunningInstance({}));
        QVERIFY(TestSupport::waitFor([&] { return listener.hasPendingConnections(); }));
        // Taken off the queue, so that a pending connection at the end could only be a new one.
        delete listener.nextPendingConnection();
        // First the socket alone changes its owner while the folder stays this user's; the folder
        // follows afterwards, so each is refused on its own account. Changing an owner like this
        // needs root.
        QCOMPARE(::chown(QFile::encodeName(name).constData(), 4242, 4242), 0);
        QVERIFY(!second.sendToRunningInstance({"h5host://quick?password=secret"}));
        QCOMPARE(::chown(QFile::encodeName(own).constData(), 4242, 4242), 0);
        QVERIFY(InstanceChannel::privateFolder().isEmpty());
        TestSupport::drainEvents();
        QVERIFY(!listener.hasPendingConnections());
    }
};

H5HOST_TEST(ApplicationTest)

#include "tst_application.moc"
