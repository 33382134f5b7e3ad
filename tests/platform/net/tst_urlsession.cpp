#include "Dispatch.h"
#include "FakeService.h"
#include "FastStreamServer.h"
#include "PercentEncoding.h"
#include "Settings.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "URLCache.h"
#include "UrlSession.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstring>

namespace {

// Runs one data task and collects every completion it makes.
struct Outcome {
    QList<UrlResponse> calls;
    bool allOnMain = true;

    UrlSession::Completion sink()
    {
        return [this](const UrlResponse &response) {
            allOnMain = allOnMain && Dispatch::isMainThread();
            calls.append(response);
        };
    }
    bool wait() { return TestSupport::waitFor([this] { return !calls.isEmpty(); }); }
};

// The process's resident memory now, and at its peak since the last resetPeakResident().
qint64 residentBytes(const char *field = "VmRSS:")
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(strlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}
qint64 peakResidentBytes()
{
    return residentBytes("VmHWM:");
}
void resetPeakResident()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Whether the bounds on what a fast local service sends and on what the process holds can be
// measured here. Under AddressSanitizer they cannot: freed buffers stay resident in its
// quarantine, and the instrumented network thread reads slower than the loopback delivers, while
// the network's body reader keeps reading for as long as the socket has bytes (the read-ahead
// bound only sizes each read). The plain build measures both.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasuresStreamBounds = false;
#else
constexpr bool kMeasuresStreamBounds = true;
#endif

UrlRequest requestTo(const QString &url, const QByteArray &method = "GET")
{
    UrlRequest request;
    request.url = QUrl(url);
    request.method = method;
    return request;
}

} // namespace

class UrlSessionTest : public QObject
{
    Q_OBJECT
private slots:
    void getAndPostReachTheServiceAndAnyStatusIsAReply()
    {
        FakeService service;
        service.route("/ok", 200, R"({"code":200})");
        service.route("/missing", 404, "<html>gone</html>", "text/html");

        UrlRequest post = requestTo(service.url("/ok?x=1"), "POST");
        post.headers = {{"osType", "1"}, {"gameId", "7"}, {"osType", "2"}, {"Content-Type", "application/x-www-form-urlencoded"}};
        post.body = "a=1&b=%E4%B8%AD";
        Outcome posted;
        UrlSession::shared().dataTask(post, posted.sink());
        QVERIFY(posted.wait());

        const FakeRequest seen = service.lastRequest();
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.path, QString("/ok"));
        QCOMPARE(seen.queryValue("x"), QString("1"));
        QCOMPARE(seen.header("ostype"), QByteArray("2"));
        QCOMPARE(seen.header("gameId"), QByteArray("7"));
        QCOMPARE(seen.body, post.body);
        QCOMPARE(seen.formValue("b"), QString("中"));
        QCOMPARE(posted.calls.size(), 1);
        QCOMPARE(posted.calls[0].statusCode, 200);
        QCOMPARE(posted.calls[0].body, QByteArray(R"({"code":200})"));
        QVERIFY(!posted.calls[0].isTransportError());

        Outcome got;
        UrlSession::shared().dataTask(requestTo(service.url("/missing")), got.sink());
        QVERIFY(got.wait());
        QCOMPARE(service.lastRequest().method, QByteArray("GET"));
        QCOMPARE(got.calls[0].statusCode, 404);
        QCOMPARE(got.calls[0].body, QByteArray("<html>gone</html>"));
        QVERIFY(!got.calls[0].isTransportError());
        QVERIFY(posted.allOnMain && got.allOnMain);
    }

    void stalledServiceTimesOutOnTheClockExactlyOnce()
    {
        TestSupport::ManualClockScope time;
        FakeService service;
        service.setStallAll(true);
        UrlRequest request = requestTo(service.url("/slow"));
        request.timeoutMs = 3000;
        Outcome outcome;
        UrlSession::shared().dataTask(request, outcome.sink());
        QVERIFY(service.waitForRequests(1));
        time.advance(2999);
        QVERIFY(outcome.calls.isEmpty());
        time.advance(1);
        QVERIFY(outcome.wait());
        TestSupport::drainEvents();
        time.advance(10000);
        QCOMPARE(outcome.calls.size(), 1);
        QCOMPARE(outcome.calls[0].errorCode, UrlSession::TimedOut);
        QCOMPARE(outcome.calls[0].errorText, UrlSession::errorText(UrlSession::TimedOut));
        QVERIFY(outcome.allOnMain);
    }

    void timeOutStartsWhenTheRequestLeavesNotWhenItIsMade()
    {
        TestSupport::ManualClockScope time;
        FakeService service;
        service.setStallAll(true);
        UrlRequest request = requestTo(service.url("/init"), "POST");
        request.body = "a=1";
        request.timeoutMs = 3000;
        Outcome outcome;
        UrlSession::shared().dataTask(request, outcome.sink());
        // The main thread stays busy past the whole time-out before the request can leave.
        time.clock().advance(3000);
        QVERIFY(outcome.calls.isEmpty());
        QVERIFY(service.waitForRequests(1));
        time.advance(2999);
        QVERIFY(outcome.calls.isEmpty());
        time.advance(1);
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.calls[0].errorCode, UrlSession::TimedOut);
    }

    void transportFailuresMapToPlatformCodes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("refused port") << "refused" << UrlSession::CannotConnectToHost;
        QTest::newRow("connection dropped") << "dropped" << UrlSession::NetworkConnectionLost;
        // Content-Length 4351, 2175 bytes sent, then the connection closes: half a picture.
        QTest::newRow("reply cut short") << "cut" << UrlSession::NetworkConnectionLost;
        QTest::newRow("unsupported scheme") << "ftp" << UrlSession::UnsupportedUrl;
        QTest::newRow("no host") << "nohost" << UrlSession::UnsupportedUrl;
    }

    void transportFailuresMapToPlatformCodes()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        FakeService service;
        service.route("/drop", FakeReply::dropped());
        FakeReply cut = FakeReply::cut(QByteArray(4351, 'p'), 2175, "image/png");
        cut.headers = {{"Cache-Control", "max-age=600"}};
        service.route("/cut", cut);
        // Nothing of a failed reply is kept.
        QTemporaryDir cacheDir;
        URLCache::setSharedURLCache(new URLCache(1024 * 1024, 1024 * 1024, cacheDir.path()));
        const auto noCache = qScopeGuard([] { URLCache::setSharedURLCache(nullptr); });
        QString url;
        if (kind == "refused")
            url = QStringLiteral("http://127.0.0.1:%1/x").arg(FakeService::refusedPort());
        else if (kind == "dropped")
            url = service.url("/drop");
        else if (kind == "cut")
            url = service.url("/cut");
        else if (kind == "ftp")
            url = QStringLiteral("ftp://127.0.0.1/x");
        else
            url = QStringLiteral("/only/a/path");
        Outcome outcome;
        UrlSession::shared().dataTask(requestTo(url), outcome.sink());
        QVERIFY(outcome.wait());
        TestSupport::drainEvents();
        QCOMPARE(outcome.calls.size(), 1);
        QCOMPARE(outcome.calls[0].errorCode, code);
        QVERIFY(!outcome.calls[0].errorText.isEmpty());
        QVERIFY(outcome.calls[0].body.isEmpty());
        QVERIFY(outcome.allOnMain);
        QCOMPARE(URLCache::sharedURLCache()->cacheSize(), qint64(0));
    }

    // The network sends a request again on a new connection when the first closes before any
    // answer. A sent-once request (a wallet payment) goes out once: the lost connection is the
    // caller's failure, and its body still arrives whole when the service answers.
    void aSentOnceRequestIsNeverSentAgain_data()
    {
        QTest::addColumn<bool>("once");
        QTest::addColumn<int>("sent");
        QTest::newRow("sent once") << true << 1;
        QTest::newRow("ordinary") << false << 2;
    }
    void aSentOnceRequestIsNeverSentAgain()
    {
        QFETCH(bool, once);
        QFETCH(int, sent);
        FakeService service;
        service.route("/pay", FakeReply::dropped());
        service.route("/ok", 200, R"({"z":1})");
        UrlRequest pay = requestTo(service.url("/pay"), "POST");
        pay.body = "order=A&money=6";
        pay.sendOnce = once;
        Outcome dropped;
        UrlSession::shared().dataTask(pay, dropped.sink());
        QVERIFY(dropped.wait());
        TestSupport::drainEvents();
        QCOMPARE(dropped.calls.size(), 1);
        QCOMPARE(dropped.calls[0].errorCode, UrlSession::NetworkConnectionLost);
        if (once)
            QCOMPARE(service.requests().size(), sent);
        else
            QVERIFY(service.requests().size() >= sent);

        UrlRequest ok = pay;
        ok.url = QUrl(service.url("/ok"));
        Outcome answered;
        UrlSession::shared().dataTask(ok, answered.sink());
        QVERIFY(answered.wait());
        QCOMPARE(answered.calls[0].statusCode, 200);
        QCOMPARE(service.lastRequest().body, pay.body);
        QCOMPARE(service.lastRequest().header("Content-Length"), QByteArray::number(pay.body.size()));
    }

    void taskStartedOffTheMainThreadCompletesOnIt()
    {
        FakeService service;
        service.route("/ok", 200, "{}");
        Outcome outcome;
        const UrlRequest request = requestTo(service.url("/ok"));
        Dispatch::globalAsync([&] { UrlSession::shared().dataTask(request, outcome.sink()); });
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.calls[0].statusCode, 200);
        QVERIFY(outcome.allOnMain);
    }

    void aCancelledTaskCompletesOnceWithTheCancelledError()
    {
        FakeService service;
        service.route("/slow", FakeReply::stalled());
        service.route("/ok", 200, "{}");

        Outcome cancelled;
        UrlSessionTask task = UrlSession::shared().dataTask(requestTo(service.url("/slow")), cancelled.sink());
        QVERIFY(service.waitForRequests(1));
        task.cancel();
        // Not from inside cancel(): its caller may be going away.
        QVERIFY(cancelled.calls.isEmpty());
        QVERIFY(task.isFinished());
        QVERIFY(cancelled.wait());
        task.cancel();
        TestSupport::drainEvents();
        QCOMPARE(cancelled.calls.size(), 1);
        QCOMPARE(cancelled.calls[0].errorCode, UrlSession::Cancelled);

        // Cancelled before it started (from another thread), it never reaches the service.
        Outcome early;
        UrlSessionTask pending;
        QThread *thread = QThread::create([&] { pending = UrlSession::shared().dataTask(requestTo(service.url("/ok")), early.sink()); });
        thread->start();
        thread->wait();
        delete thread;
        pending.cancel();
        QVERIFY(early.wait());
        QCOMPARE(early.calls[0].errorCode, UrlSession::Cancelled);

        // A finished task ignores a late cancel.
        Outcome done;
        UrlSessionTask finished = UrlSession::shared().dataTask(requestTo(service.url("/ok")), done.sink());
        QVERIFY(done.wait());
        QCOMPARE(service.requestsTo("/ok").size(), 1); // this one only
        finished.cancel();
        TestSupport::drainEvents();
        QCOMPARE(done.calls.size(), 1);
        QCOMPARE(done.calls[0].statusCode, 200);
    }

    // An owner that keeps its task while the task's completion keeps the owner (as an image
    // load does) is freed once the task is cancelled, or once its reply goes unfinished, as
    // every running reply does when the manager goes with the application.
    void aCancelledOrDroppedTaskLetsGoOfItsOwner()
    {
        FakeService service;
        service.route("/slow", FakeReply::stalled());
        struct Owner {
            UrlSessionTask task;
            int answers = 0;
        };
        int requests = 0;
        for (const bool cancel : {true, false}) {
            auto owner = std::make_shared<Owner>();
            const std::weak_ptr<Owner> watch = owner;
            owner->task = UrlSession::shared().dataTask(requestTo(service.url("/slow")),
                                                        [owner](const UrlResponse &) { ++owner->answers; });
            QVERIFY(service.waitForRequests(++requests));
            if (cancel) {
                owner->task.cancel();
            } else {
                qDeleteAll(UrlSession::shared().network().findChildren<QNetworkReply *>());
                QVERIFY(owner->task.isFinished());
            }
            owner.reset();
            TestSupport::drainEvents();
            QVERIFY2(watch.expired(), cancel ? "cancelled" : "dropped");
        }
    }

    // A request still running when the application quits: the session aborts it without an
    // answer, and the network goes with its thread while the application object exists. It runs
    // in a child process, whose exit the sanitized build checks for leaks (the network thread's
    // side of a request the manager left running stayed allocated).
    void aRequestRunningAtQuitLeavesNothingAtExit()
    {
        static const char *const kChild = "H5HOST_QUIT_CHILD";
        if (!qEnvironmentVariableIsSet(kChild)) {
            QProcess child;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(kChild, "1");
            child.setProcessEnvironment(environment);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(),
                        {metaObject()->className(), QTest::currentTestFunction()});
            QVERIFY(child.waitForFinished(120000));
            const QByteArray output = child.readAll();
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
            QVERIFY2(!output.contains("LeakSanitizer"), output.constData());
            return;
        }

        // A service that takes the request and never answers, there until the process ends.
        auto *server = new QTcpServer(QCoreApplication::instance());
        QVERIFY(server->listen(QHostAddress::LocalHost));
        bool arrived = false;
        connect(server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *socket = server->nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [&] { arrived = true; });
        });
        int answers = 0;
        const UrlSessionTask task = UrlSession::shared().dataTask(
            requestTo(QString("http://127.0.0.1:%1/stall").arg(server->serverPort())),
            [&](const UrlResponse &) { ++answers; });
        QVERIFY(TestSupport::waitFor([&] { return arrived; }));
        const QPointer<QNetworkAccessManager> network = &UrlSession::shared().network();
        const QPointer<QNetworkReply> reply = network->findChild<QNetworkReply *>();
        QVERIFY(reply && reply->isRunning());

        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        QCoreApplication::exec();
        QVERIFY(!network);
        QVERIFY(!reply);
        QVERIFY(task.isFinished());
        TestSupport::drainEvents();
        QCOMPARE(answers, 0);
    }

    void aBodyOverTheCapEndsTheTask_data()
    {
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<int>("error");
        QTest::newRow("over") << qint64(1000) << UrlSession::DataLengthExceedsMaximum;
        QTest::newRow("exactly") << qint64(4096) << 0;
        QTest::newRow("the session's cap") << qint64(0) << 0;
    }
    void aBodyOverTheCapEndsTheTask()
    {
        QFETCH(qint64, cap);
        QFETCH(int, error);
        FakeService service;
        service.route("/big", 200, QByteArray(4096, 'x'), "application/octet-stream");
        UrlRequest request = requestTo(service.url("/big"));
        request.maxBodyBytes = cap;
        Outcome outcome;
        UrlSession::shared().dataTask(request, outcome.sink());
        QVERIFY(outcome.wait());
        TestSupport::drainEvents();
        QCOMPARE(outcome.calls.size(), 1);
        QCOMPARE(outcome.calls[0].errorCode, error);
        QCOMPARE(outcome.calls[0].body.size(), error ? 0 : 4096);
    }

    // A reply that never ends is aborted at the session's cap (one setting): the service is
    // left with most of its body unsent, and the caller hears a transport failure.
    void aStreamPastTheSessionCapIsAbortedThere_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<qint64>("cap");
        QTest::newRow("default, 16 MiB") << QString() << qint64(16 * 1024 * 1024);
        QTest::newRow("configured, 1 MiB") << "1048576" << qint64(1024 * 1024);
        QTest::newRow("configured nonsense: the default") << "lots" << qint64(16 * 1024 * 1024);
    }
    void aStreamPastTheSessionCapIsAbortedThere()
    {
        QFETCH(QString, setting);
        QFETCH(qint64, cap);
        if (!setting.isEmpty())
            Settings::setOverride("network", "max_reply_bytes", setting);
        auto reset = qScopeGuard([] { Settings::resetForTesting(); });
        QCOMPARE(UrlSession::maxReplyBytes(), cap);

        constexpr qint64 total = 256 * 1024 * 1024;
        FakeService service;
        service.route("/stream", FakeReply::streamed(total));
        UrlRequest request = requestTo(service.url("/stream"));
        request.timeoutMs = 0;
        Outcome outcome;
        UrlSession::shared().dataTask(request, outcome.sink());
        QVERIFY(TestSupport::waitFor([&] { return !outcome.calls.isEmpty(); }, 60000));
        QVERIFY(TestSupport::waitFor([&] { return service.abandonedStreams() == 1; }, 10000));
        TestSupport::drainEvents();
        QCOMPARE(outcome.calls.size(), 1);
        QCOMPARE(outcome.calls[0].errorCode, UrlSession::DataLengthExceedsMaximum);
        QVERIFY(outcome.calls[0].body.isEmpty());
        // Besides the cap, what the sockets' buffers took while the client was busy: on a loaded
        // machine tens of megabytes, still far from the whole body.
        QVERIFY2(service.streamedBytes() < cap + total / 4, qPrintable(QString::number(service.streamedBytes())));
        QVERIFY(service.streamedBytes() > cap);
    }

    // Served from the same machine at full speed, a reply that never ends is aborted at the cap
    // whatever the method, however its length is told and after a redirect: what the service
    // could send and what the process holds stay bounded, and the cap is logged.
    void aFastStreamIsAbortedAtTheCapWhateverTheMethod_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("sendOnce");
        QTest::addColumn<int>("framing");
        QTest::addColumn<bool>("redirected");
        const struct {
            const char *name;
            const char *method;
            bool sendOnce;
        } methods[] = {{"GET", "GET", false}, {"POST", "POST", false}, {"POST sent once", "POST", true}, {"PUT", "PUT", false}};
        for (const auto &m : methods) {
            QTest::addRow("%s, chunked", m.name) << QByteArray(m.method) << m.sendOnce << int(FastStreamServer::Chunked) << false;
            QTest::addRow("%s, Content-Length", m.name)
                << QByteArray(m.method) << m.sendOnce << int(FastStreamServer::ContentLength) << false;
        }
        // The network follows a redirect with a request of its own.
        QTest::newRow("GET, redirected") << QByteArray("GET") << false << int(FastStreamServer::Chunked) << true;
        QTest::newRow("POST, redirected") << QByteArray("POST") << false << int(FastStreamServer::Chunked) << true;
    }
    void aFastStreamIsAbortedAtTheCapWhateverTheMethod()
    {
        QFETCH(QByteArray, method);
        QFETCH(bool, sendOnce);
        QFETCH(int, framing);
        QFETCH(bool, redirected);
        constexpr qint64 cap = UrlSession::DefaultMaxReplyBytes;
        constexpr qint64 total = 512 * 1024 * 1024;
        // What the sockets' buffers and the network's read-ahead may hold besides the cap.
        constexpr qint64 slack = 64 * 1024 * 1024;
        FastStreamServer server(total, FastStreamServer::Framing(framing));
        FakeService service;
        FakeReply moved = FakeReply::text("", 307);
        moved.headers << qMakePair(QByteArray("Location"), server.url("/pay/getPayWayios").toUtf8());
        service.route("/moved", moved);
        UrlRequest request = requestTo(redirected ? service.url("/moved") : server.url("/pay/getPayWayios"), method);
        request.body = "a=1&b=2";
        request.headers << qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        request.sendOnce = sendOnce;
        request.timeoutMs = 0;
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^reply from \"127.0.0.1\" longer than 16777216 bytes: aborted$"));
        const qint64 before = residentBytes();
        resetPeakResident();
        Outcome outcome;
        UrlSession::shared().dataTask(request, outcome.sink());
        QVERIFY(TestSupport::waitFor([&] { return !outcome.calls.isEmpty(); }, 60000));
        QVERIFY(TestSupport::waitFor([&] { return server.endedReplies() == 1; }, 10000));
        TestSupport::drainEvents();
        QCOMPARE(outcome.calls.size(), 1);
        QCOMPARE(outcome.calls[0].errorCode, UrlSession::DataLengthExceedsMaximum);
        QVERIFY(outcome.calls[0].body.isEmpty());
        if (!kMeasuresStreamBounds)
            return;
        QVERIFY2(server.sentBytes() < cap + slack, qPrintable(QString::number(server.sentBytes())));
        QVERIFY2(peakResidentBytes() - before < cap + slack,
                 qPrintable(QString("%1 -> %2").arg(before).arg(peakResidentBytes())));
    }

    void percentEncoding()
    {
        QCOMPARE(PercentEncoding::form("a b&c=d+e"), QByteArray("a%20b%26c%3Dd%2Be"));
        QCOMPARE(PercentEncoding::form("中-._~Az09"), QByteArray("%E4%B8%AD-._~Az09"));
        QCOMPARE(PercentEncoding::form("/?:@!$'()*,;"), QByteArray("%2F%3F%3A%40%21%24%27%28%29%2A%2C%3B"));
        QCOMPARE(PercentEncoding::queryAllowed("http://h:1/p?a=1&b=x y#中%"),
                 QByteArray("http://h:1/p?a=1&b=x%20y%23%E4%B8%AD%25"));
        QCOMPARE(PercentEncoding::queryAllowed("!$&'()*+,-./:;=?@_~"), QByteArray("!$&'()*+,-./:;=?@_~"));
        QCOMPARE(PercentEncoding::queryAllowed("\"<>[]\\^`{|}"), QByteArray("%22%3C%3E%5B%5D%5C%5E%60%7B%7C%7D"));
        // Made legal, an address keeps its escapes, so escaping it twice changes nothing.
        const struct {
            const char *text;
            QByteArray legal;
        } legal[] = {
            {"https://pay.example/h5?redirect=https%3A%2F%2Fa.b%2Fc&x=1", "https://pay.example/h5?redirect=https%3A%2F%2Fa.b%2Fc&x=1"},
            {"https://pay.example/p?name=中 文#top", "https://pay.example/p?name=%E4%B8%AD%20%E6%96%87#top"},
            {"https://pay.example/p?rate=5%&q=\"a\"<b>", "https://pay.example/p?rate=5%25&q=%22a%22%3Cb%3E"},
            {"https://pay.example/p?x=%zz%4", "https://pay.example/p?x=%25zz%254"},
        };
        for (const auto &row : legal) {
            QCOMPARE(PercentEncoding::urlLegal(QString::fromUtf8(row.text)), row.legal);
            QCOMPARE(PercentEncoding::urlLegal(QString::fromLatin1(row.legal)), row.legal);
        }
    }
};

H5HOST_TEST(UrlSessionTest)

#include "tst_urlsession.moc"
