#include "ScriptMessageHandler.h"
#include "FakeService.h"
#include "LogCapture.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "Dispatch.h"
#include "UserContentController.h"
#include "PropertyList.h"
#include "Value.h"
#include "WebNavigationDelegate.h"
#include "WebUIDelegate.h"
#include "View.h"
#include "WebAddress.h"
#include "WebProfile.h"
#include "WebView.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTest>
#include <QStandardPaths>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <csignal>

namespace {

struct Recorder : ScriptMessageHandler {
    QList<ScriptMessage> messages;
    void userContentController(UserContentController *, const ScriptMessage &message) override { messages << message; }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &m : messages)
            out << Value::text(m.body);
        return out;
    }
};

struct Navigation : WebNavigationDelegate {
    int finished = 0;
    QList<WebError> failures;
    QList<QUrl> asked;
    QString refusePath;
    bool webViewDecidePolicyForNavigationAction(WebView *, const NavigationAction &action) override
    {
        asked << action.url;
        return action.url.path() != refusePath;
    }
    void webViewDidFinishNavigation(WebView *) override { ++finished; }
    void webViewDidFailProvisionalNavigationWithError(WebView *, const WebError &error) override { failures << error; }
};

// Answers every panel later, from the main queue, as a user would.
struct Panels : WebUIDelegate {
    QStringList shown;
    bool confirmAnswer = true;
    std::optional<QString> promptAnswer;
    void webViewRunJavaScriptAlertPanelWithMessage(WebView *, const QString &message, std::function<void()> done) override
    {
        shown << "alert:" + message;
        Dispatch::mainAsync(done);
    }
    void webViewRunJavaScriptConfirmPanelWithMessage(WebView *, const QString &message, std::function<void(bool)> done) override
    {
        shown << "confirm:" + message;
        Dispatch::mainAsync([this, done] { done(confirmAnswer); });
    }
    void webViewRunJavaScriptTextInputPanelWithPrompt(WebView *, const QString &prompt, const QString &defaultText,
                                                      std::function<void(std::optional<QString>)> done) override
    {
        shown << "prompt:" + prompt + "/" + defaultText;
        Dispatch::mainAsync([this, done] { done(promptAnswer); });
    }
};

QVariant evaluate(WebView &view, const QString &script)
{
    return TestSupport::evaluate(&view, script, 10000);
}

QUrl page(const QString &name)
{
    return QUrl::fromLocalFile(TestSupport::pagesPath() + "/" + name);
}

// Loads a page of the service's in the view; whether it finished loading.
bool loadServedPage(FakeService &service, WebView &view, Navigation &nav)
{
    service.route("/page", 200, "<html><body>page</body></html>", "text/html");
    view.setNavigationDelegate(&nav);
    view.loadRequest(UrlRequest{QUrl(service.url("/page"))});
    return TestSupport::waitFor([&] { return nav.finished == 1; }, 20000);
}

// What the pages had logged, in order.
QStringList pageLines(const LogCapture &log)
{
    QStringList lines;
    for (const LogCapture::Line &line : log.lines()) {
        if (line.category == "h5host.web" && line.message.startsWith("page:"))
            lines << line.message;
    }
    return lines;
}

} // namespace

class WebViewTest : public QObject
{
    Q_OBJECT
private slots:
    void messagesReachTheirHandlerInOrder()
    {
        Recorder record, other;
        auto *controller = new UserContentController;
        controller->addScriptMessageHandler(&record, "record");
        controller->addScriptMessageHandler(&other, "other");
        WebView view(controller);
        Navigation nav;
        view.setNavigationDelegate(&nav);
        view.loadRequest(UrlRequest{page("messages.html")});
        QVERIFY(TestSupport::waitFor([&] { return nav.finished == 1; }, 20000));

        evaluate(view, "post('record', '{\"a\":1}'); post('record', 42); post('record', {k: 'v'});"
                       "post('other', 'x'); post('record', [1, 'two']); post('record');");
        QVERIFY(TestSupport::waitFor([&] { return record.messages.size() == 6; }));
        // The early message was queued until the channel was up and still came first.
        QCOMPARE(record.messages[0].body, QJsonValue("early"));
        QCOMPARE(record.messages[1].body, QJsonValue("{\"a\":1}"));
        QCOMPARE(record.messages[2].body, QJsonValue(42));
        QCOMPARE(record.messages[3].body.toObject().value("k"), QJsonValue("v"));
        QCOMPARE(record.messages[4].body.toArray(), (QJsonArray{1, "two"}));
        QVERIFY(record.messages[5].body.isNull());
        QCOMPARE(record.messages[1].name, QString("record"));
        QCOMPARE(record.messages[1].pageUrl, page("messages.html"));
        QCOMPARE(other.texts(), QStringList{"x"});

        // Names not registered do not exist in the page; a handler removed stops receiving.
        QCOMPARE(evaluate(view, "typeof window.webkit.messageHandlers.nope").toString(), QString("undefined"));
        controller->removeScriptMessageHandlerForName("other");
        QCOMPARE(evaluate(view, "typeof window.webkit.messageHandlers.other").toString(), QString("undefined"));
        Recorder late;
        controller->addScriptMessageHandler(&late, "late");
        evaluate(view, "post('late', 'added after load')");
        QVERIFY(TestSupport::waitFor([&] { return late.messages.size() == 1; }));
        QCOMPARE(other.messages.size(), 1);

        // Large bodies and texts the JSON transport must keep intact.
        const QString tricky = QString::fromUtf8("quote' \" back\\slash \n\r \u2028\u2029 中文 ") + QString(QChar(0));
        evaluate(view, "post('record', 'quote\\' \" back\\\\slash \\n\\r \\u2028\\u2029 中文 \\u0000');"
                       "post('record', 'x'.repeat(4 * 1024 * 1024));");
        QVERIFY(TestSupport::waitFor([&] { return record.messages.size() == 8; }, 20000));
        QCOMPARE(record.messages[6].body.toString(), tricky);
        QCOMPARE(record.messages[7].body.toString().size(), 4 * 1024 * 1024);
    }

    void panelsWaitForTheDelegate()
    {
        WebView view;
        Navigation nav;
        view.setNavigationDelegate(&nav);
        view.loadRequest(UrlRequest{page("messages.html")});
        QVERIFY(TestSupport::waitFor([&] { return nav.finished == 1; }, 20000));

        // Without a delegate: alert returns, confirm answers false, prompt null.
        QCOMPARE(evaluate(view, "alert('a'); [confirm('c'), prompt('p', 'd')]").toList(),
                 (QVariantList{false, QVariant()}));

        Panels panels;
        view.setUIDelegate(&panels);
        QCOMPARE(evaluate(view, "alert('hello'); confirm('sure?')").toBool(), true);
        panels.confirmAnswer = false;
        QCOMPARE(evaluate(view, "confirm('')").toBool(), false);
        panels.promptAnswer = QString("typed 中文");
        QCOMPARE(evaluate(view, "prompt('name?', 'default')").toString(), QString("typed 中文"));
        panels.promptAnswer = std::nullopt;
        QVERIFY(evaluate(view, "prompt('again?')").isNull());
        QCOMPARE(panels.shown, (QStringList{"alert:hello", "confirm:sure?", "confirm:", "prompt:name?/default",
                                            "prompt:again?/"}));
    }

    void backGoesThroughThePagesShown()
    {
        FakeService service;
        service.route("/one", FakeReply::text("<p>one</p>", 200, "text/html"));
        service.route("/two", FakeReply::text("<p>two</p>", 200, "text/html"));
        WebView view;
        Navigation nav;
        view.setNavigationDelegate(&nav);
        QVERIFY(!view.canGoBack());
        view.goBack();

        view.loadRequest(UrlRequest{QUrl(service.url("/one"))});
        QVERIFY(TestSupport::waitFor([&] { return nav.finished == 1; }, 20000));
        QVERIFY(!view.canGoBack());
        view.loadRequest(UrlRequest{QUrl(service.url("/two"))});
        QVERIFY(TestSupport::waitFor([&] { return nav.finished == 2; }, 20000));
        QVERIFY(view.canGoBack());

        view.goBack();
        QVERIFY(TestSupport::waitFor([&] { return nav.finished == 3; }, 20000));
        QCOMPARE(view.URL(), QUrl(service.url("/one")));
        QVERIFY(!view.canGoBack());
        view.goBack();
        TestSupport::drainEvents();
        QCOMPARE(view.URL(), QUrl(service.url("/one")));
    }

    void navigationEventsAndRequestHeaders()
    {
        QHttpServer server;
        QList<QByteArray> referers;
        server.route("/page", [&](const QHttpServerRequest &request) {
            referers << request.value("Referer");
            return QString("<html><body><a id=link href='/refused'>x</a></body></html>");
        });
        server.route("/missing", [] {
            return QHttpServerResponse("text/html", "<p>gone</p>", QHttpServerResponder::StatusCode::NotFound);
        });
        const quint16 port = server.listen(QHostAddress::LocalHost);
        QVERIFY(port != 0);
        const QString base = QString("http://127.0.0.1:%1").arg(port);

        WebView view;
        Navigation nav;
        nav.refusePath = "/refused";
        view.setNavigationDelegate(&nav);
        UrlRequest request{QUrl(base + "/page")};
        request.headers << qMakePair(QByteArray("Referer"), QByteArray("http://pay.example/"));
        view.loadRequest(request);
        QVERIFY(TestSupport::waitFor([&] { return nav.finished == 1; }, 20000));
        QCOMPARE(referers, QList<QByteArray>{"http://pay.example/"});

        // A server's error answer counts as loaded; no server at all is a provisional failure.
        view.loadRequest(UrlRequest{QUrl(base + "/missing")});
        QVERIFY(TestSupport::waitFor([&] { return nav.finished == 2; }, 20000));
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 closedPort = closed.serverPort();
        closed.close();
        view.loadRequest(UrlRequest{QUrl(QString("http://127.0.0.1:%1/").arg(closedPort))});
        QVERIFY(TestSupport::waitFor([&] { return nav.failures.size() == 1; }, 20000));
        QCOMPARE(nav.failures[0].code, UrlSession::CannotConnectToHost);
        QCOMPARE(nav.finished, 2);

        // A refused link is asked about and goes nowhere. Last, so the aborted navigation
        // cannot cut into another load.
        view.loadRequest(request);
        QVERIFY(TestSupport::waitFor([&] { return nav.finished == 3; }, 20000));
        evaluate(view, "document.getElementById('link').click()");
        QVERIFY(TestSupport::waitFor([&] { return nav.asked.contains(QUrl(base + "/refused")); }));
        QCOMPARE(view.URL(), QUrl(base + "/page"));
    }

    // An address from a server or a page opens as a web page only; a frame may also hold the
    // documents a page makes itself.
    void serverAddressesOpenOnlyAsWebPages_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("mainFrame");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("https") << "https://pay.example/h5?o=1" << true << true;
        QTest::newRow("http, upper-case scheme") << "HTTP://pay.example/" << true << true;
        QTest::newRow("file") << "file:///etc/hostname" << true << false;
        QTest::newRow("file in a frame") << "file:///etc/passwd" << false << false;
        QTest::newRow("file with a host") << "file://localhost/etc/passwd" << true << false;
        QTest::newRow("about") << "about:blank" << true << false;
        QTest::newRow("data") << "data:text/html,<p>x</p>" << true << false;
        QTest::newRow("blob") << "blob:https://pay.example/5e1c" << true << false;
        QTest::newRow("script") << "javascript:alert(1)" << true << false;
        QTest::newRow("http without a host") << "http:///etc/passwd" << true << false;
        QTest::newRow("no scheme") << "/etc/passwd" << true << false;
        QTest::newRow("empty") << "" << true << false;
        QTest::newRow("payment app") << "alipays://platformapi/startapp" << true << false;
        QTest::newRow("about in a frame") << "about:blank" << false << true;
        QTest::newRow("data in a frame") << "data:text/html,<p>x</p>" << false << true;
        QTest::newRow("blob in a frame") << "blob:https://pay.example/5e1c" << false << true;
        QTest::newRow("https in a frame") << "https://pay.example/frame" << false << true;
        QTest::newRow("script in a frame") << "javascript:alert(1)" << false << false;
    }
    void serverAddressesOpenOnlyAsWebPages()
    {
        QFETCH(QString, url);
        QFETCH(bool, mainFrame);
        QFETCH(bool, admitted);
        QCOMPARE(WebAddress::admits(QUrl(url), mainFrame), admitted);
    }

    // A refused server address loads nothing; the delegate hears of it as of a failed load.
    void aRefusedServerAddressIsAFailedLoad()
    {
        WebView view;
        Navigation nav;
        view.setNavigationDelegate(&nav);
        QTest::ignoreMessage(QtInfoMsg, "address refused: not a web page (scheme file in the main frame)");
        view.loadServerRequest(UrlRequest{page("webvc.html")});
        QVERIFY(TestSupport::waitFor([&] { return nav.failures.size() == 1; }));
        QCOMPARE(nav.failures[0].code, UrlSession::UnsupportedUrl);
        TestSupport::drainEvents();
        QVERIFY(view.URL().isEmpty());
        QCOMPARE(nav.finished, 0);
    }

    // A page's address is logged by scheme and host, whether its load failed or its script
    // wrote an error: its path and query may carry an account name, an identifier or a signature.
    void aPageAddressIsLoggedBySchemeAndHostOnly_data()
    {
        QTest::addColumn<bool>("served");
        QTest::addColumn<QString>("expected");
        QTest::newRow("failed load") << false << "load failed: http://127.0.0.1 ";
        QTest::newRow("console error") << true << "page: boom at http://127.0.0.1";
    }
    void aPageAddressIsLoggedBySchemeAndHostOnly()
    {
        QFETCH(bool, served);
        QFETCH(QString, expected);
        FakeService service;
        service.route("/task/list", 200, "<html><body><script>console.error('boom')</script></body></html>", "text/html");
        WebView view;
        Navigation nav;
        view.setNavigationDelegate(&nav);
        LogCapture log;
        const QString origin = served ? service.baseUrl() : QString("http://127.0.0.1:%1").arg(FakeService::refusedPort());
        view.loadRequest(UrlRequest{QUrl(origin + "/task/list?user_login=player01&idfa=0000&sign=5f2b8c1e")});
        QStringList lines;
        const auto logged = [&] {
            lines.clear();
            for (const LogCapture::Line &line : log.lines())
                lines << line.message;
            return !lines.filter(expected).isEmpty();
        };
        QVERIFY2(TestSupport::waitFor(logged, 20000), qPrintable(lines.join('\n')));
        for (const QString secret : {"player01", "5f2b8c1e", "/task"})
            QVERIFY2(lines.filter(secret).isEmpty(), qPrintable(lines.join('\n')));
    }

    // A page that writes to its console in a loop: a burst of lines, each address in them cut to
    // its scheme, host and path, then one count of the rest once the window has passed; a window
    // it asks for is refused with a line.
    void aPagesConsoleIsLoggedInABurstThenCounted()
    {
        TestSupport::ManualClockScope time;
        FakeService service;
        WebView view;
        Navigation nav;
        QVERIFY(loadServedPage(service, view, nav));
        LogCapture log;
        const auto pageLines = [&] { return ::pageLines(log); };
        TestSupport::evaluate(&view, "for (let i = 0; i < 500; ++i) console.error('blocked by CORS: "
                                     "https://pay:pw@pay.example/api/order?uid=player01&sign=5f2b8c1e#top ' + i); 0");
        QVERIFY(TestSupport::waitFor([&] { return pageLines().size() >= 20; }, 20000));
        TestSupport::evaluate(&view, "0");
        TestSupport::drainEvents();
        QStringList lines = pageLines();
        QCOMPARE(lines.size(), 20);
        QVERIFY2(lines.first().startsWith("page: blocked by CORS: https://pay.example/api/order 0 at "),
                 qPrintable(lines.first()));
        for (const QString secret : {"player01", "5f2b8c1e", "pw", "top"})
            QVERIFY2(lines.filter(secret).isEmpty(), qPrintable(lines.join('\n')));

        time.advance(5000);
        QCOMPARE(pageLines().mid(20), QStringList{"page: 480 console lines dropped"});
        // A new window of time starts with a new burst.
        TestSupport::evaluate(&view, "console.error('again'); window.open('https://elsewhere.example/'); 0");
        QVERIFY(TestSupport::waitFor([&] { return pageLines().size() == 22; }, 20000));
        const auto refusals = [&] {
            int count = 0;
            for (const LogCapture::Line &line : log.lines())
                count += line.message.startsWith("new window refused") ? 1 : 0;
            return count;
        };
        QVERIFY(TestSupport::waitFor([&] { return refusals() == 1; }, 20000));
    }

    // A page that sends without end is bounded before what it sends crosses: a burst a second of
    // its messages and console lines, the rest dropped in the page and counted on its console.
    void aPagesFloodIsBoundedInThePage()
    {
        Recorder record;
        auto *controller = new UserContentController;
        controller->addScriptMessageHandler(&record, "record");
        WebView view(controller);
        FakeService service;
        Navigation nav;
        QVERIFY(loadServedPage(service, view, nav));
        LogCapture log;
        // As in a run: the page's ordinary lines are not written, its errors are.
        QLoggingCategory::setFilterRules(QStringLiteral("h5host.*=true\nh5host.web.debug=false"));
        const auto logged = [&](const QString &text) { return !pageLines(log).filter(text).isEmpty(); };
        evaluate(view, "for (let i = 0; i < 3000; ++i) {"
                       " window.webkit.messageHandlers.record.postMessage(i); console.log('line ' + i); } 0");
        const QString messagesDropped = QString("h5host: %1 script messages dropped in the page").arg(3000 - UserContentController::MessagesPerSecond);
        QVERIFY2(TestSupport::waitFor([&] { return logged(messagesDropped); }, 20000), qPrintable(pageLines(log).join('\n')));
        const QString linesDropped = QString("h5host: %1 console lines dropped in the page").arg(3000 - UserContentController::ConsoleLinesPerSecond);
        QVERIFY(TestSupport::waitFor([&] { return logged(linesDropped); }, 20000));
        TestSupport::drainEvents();
        QCOMPARE(record.messages.size(), UserContentController::MessagesPerSecond);
        QCOMPARE(record.messages.last().body, QJsonValue(UserContentController::MessagesPerSecond - 1));
        // The page reaches the channel through its handlers, or its transport within a limit, only.
        QCOMPARE(evaluate(view, "typeof window.__h5hostMessageState + typeof QWebChannel"
                                " + typeof Object.getPrototypeOf(qt.webChannelTransport).send").toString(),
                 QString("undefinedundefinedundefined"));
    }

    // What a page has logged is cut before it is written: each line to 2 KiB of UTF-8 at a
    // character's start, with the count of what was cut after it; a source's lines to a budget of
    // bytes in each window of time beside their count; and every address in them, of any scheme,
    // percent-encoded or scheme-relative, to its scheme, host and path.
    void whatAPageLogsIsCutAndBounded_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("secrets");
        QTest::addColumn<int>("maxBytes");
        const auto line = [](const QString &text) { return "console.error('" + text + "'); 0"; };
        QTest::newRow("long line") << "console.error('a'.repeat(1 << 20)); 0" << 1
                                   << QStringList{"aaa… (1046528 more bytes) at "} << QStringList{} << 2200;
        QTest::newRow("long line of wide characters")
            << "console.error('汉'.repeat(100000)); 0" << 1 << QStringList{"汉… (297954 more bytes) at "}
            << QStringList{QString(QChar::ReplacementCharacter)} << 2200;
        QTest::newRow("flood of long lines")
            << "{ const s = 'b'.repeat(1 << 18); for (let i = 0; i < 40; ++i) console.error(i + s); } 0" << 7
            << QStringList{"page: 33 console lines dropped"} << QStringList{} << 17 * 1024;
        QTest::newRow("ws") << line("socket closed: ws://127.0.0.1:9/live?token=T0KEN#frag") << 1
                            << QStringList{"page: socket closed: ws://127.0.0.1:9/live at "} << QStringList{"T0KEN", "frag"} << 400;
        QTest::newRow("file") << line("read file:///home/player/save.json?sign=S1GN") << 1
                              << QStringList{"page: read file:///home/player/save.json at "} << QStringList{"S1GN"} << 400;
        QTest::newRow("own scheme") << line("back to h5host://pay?order=1&sign=S1GN") << 1
                                    << QStringList{"page: back to h5host://pay at "} << QStringList{"S1GN", "order"} << 400;
        QTest::newRow("percent-encoded")
            << line("redirect=http%3A%2F%2Fpay.example%2Fpay%3Fsign%3DS1GN%26uid%3Dplayer01") << 1
            << QStringList{"page: redirect=http%3A%2F%2Fpay.example%2Fpay at "} << QStringList{"S1GN", "player01"} << 400;
        QTest::newRow("percent-encoded twice")
            << line("next=https%253A%252F%252Fh.example%252Fp%253Fsign%253DS1GN") << 1
            << QStringList{"page: next=https%253A%252F%252Fh.example%252Fp at "} << QStringList{"S1GN"} << 400;
        QTest::newRow("scheme-relative") << line("loading //cdn.example/a.js?sign=S1GN") << 1
                                         << QStringList{"page: loading //cdn.example/a.js at "} << QStringList{"S1GN"} << 400;
        QTest::newRow("name, password and fragment")
            << line("POST wss://pay:pw0rd@pay.example/api#top") << 1 << QStringList{"page: POST wss://pay.example/api at "}
            << QStringList{"pw0rd", "top"} << 400;
        // What a server writes (slashes escaped for JSON), and addresses without "//".
        QTest::newRow("json-escaped slashes")
            << line(R"({"url":"https:\\/\\/pay:pw0rd@pay.example\\/cb?token=T0KEN"})") << 1
            << QStringList{R"(page: {"url":"https:\/\/pay.example\/cb"} at )"} << QStringList{"T0KEN", "pw0rd"} << 400;
        QTest::newRow("json-escaped as unicode")
            << line(R"(https:\\u002F\\u002Fpay.example\\u002Fcb\\u003Ftoken=T0KEN //cdn.example\\u002Fa?sign=S1GN)") << 1
            << QStringList{R"(page: https:\u002F\u002Fpay.example\u002Fcb //cdn.example\u002Fa at )"} << QStringList{"T0KEN", "S1GN"}
            << 400;
        QTest::newRow("backslashes") << line(R"(open https:\\\\pay.example\\cb?token=T0KEN)") << 1
                                     << QStringList{R"(page: open https:\\pay.example\cb at )"} << QStringList{"T0KEN"} << 400;
        QTest::newRow("file with one slash") << line("read file:/home/player/save.json?sign=S1GN") << 1
                                             << QStringList{"page: read file:/home/player/save.json at "} << QStringList{"S1GN"} << 400;
        QTest::newRow("mail") << line("mailto:help@pay.example?subject=order&body=T0KEN") << 1
                              << QStringList{"page: mailto:help@pay.example at "} << QStringList{"T0KEN", "order"} << 400;
        QTest::newRow("own scheme without //")
            << line("TarvoCmsAliPayScheme3001:safepay/?resultStatus=9000&memo=T0KEN") << 1
            << QStringList{"page: TarvoCmsAliPayScheme3001:safepay/ at "} << QStringList{"9000", "T0KEN"} << 400;
        QTest::newRow("inline document") << line("img data:text/plain;base64,VDBLRU4gUzFHTg== failed") << 1
                                         << QStringList{"page: img data:text/plain;base64, failed at "}
                                         << QStringList{"VDBLRU4"} << 400;
        // Cut inside a character written as two UTF-16 units: the whole character goes.
        QTest::newRow("long line cut inside a character")
            << QString("console.error('a'.repeat(2047) + '\U0001F600'.repeat(10)); 0") << 1
            << QStringList{"aaa… (40 more bytes) at "} << QStringList{"?"} << 2200;
    }
    void whatAPageLogsIsCutAndBounded()
    {
        QFETCH(QString, script);
        QFETCH(int, lines);
        QFETCH(QStringList, written);
        QFETCH(QStringList, secrets);
        QFETCH(int, maxBytes);
        TestSupport::ManualClockScope time;
        FakeService service;
        WebView view;
        Navigation nav;
        QVERIFY(loadServedPage(service, view, nav));
        LogCapture log;
        const auto pageLines = [&] { return ::pageLines(log); };
        TestSupport::evaluate(&view, script);
        QVERIFY(TestSupport::waitFor([&] { return pageLines().size() >= lines; }, 20000));
        TestSupport::evaluate(&view, "0");
        TestSupport::drainEvents();
        QCOMPARE(pageLines().size(), lines);
        qsizetype bytes = 0;
        for (const QString &line : pageLines())
            bytes += line.toUtf8().size();
        QVERIFY2(bytes <= maxBytes, qPrintable(QString::number(bytes)));

        // What was dropped is told once the window has passed.
        time.advance(5000);
        const QString all = pageLines().join('\n');
        for (const QString &text : written)
            QVERIFY2(all.contains(text), qPrintable(all.left(8000)));
        for (const QString &secret : secrets)
            QVERIFY2(!all.contains(secret), qPrintable(all.left(8000)));
    }

    // A renderer that dies is a failed load of the page it showed, unless the delegate says otherwise.
    void aDeadRendererIsAFailedLoad()
    {
        FakeService service;
        service.route("/page", 200, "<html><title>page</title><body>page</body></html>", "text/html");
        WebView view;
        Navigation nav;
        view.setNavigationDelegate(&nav);
        view.loadRequest(UrlRequest{QUrl(service.url("/page"))});
        QVERIFY(TestSupport::waitFor([&] { return nav.finished == 1; }, 20000));
        const qint64 renderer = view.page()->renderProcessPid();
        QVERIFY(renderer > 0);
        QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
        QVERIFY(TestSupport::waitFor([&] { return !nav.failures.isEmpty(); }, 20000));
        QCOMPARE(nav.failures[0].code, UrlSession::NetworkConnectionLost);
        QCOMPARE(nav.failures[0].url, QUrl(service.url("/page")));
    }

    // A view that tells no one (a notice's page) shows its page again once after its renderer
    // ends; a second end leaves it be.
    void aDeadRendererOfAViewWithoutDelegateLoadsItsPageAgainOnce()
    {
        FakeService service;
        service.route("/page", 200, "<html><title>page</title><body>page</body></html>", "text/html");
        WebView view;
        int loaded = 0;
        // The page's own loads (after a renderer's end an empty document comes first).
        QObject::connect(view.page(), &QWebEnginePage::loadFinished, &view,
                         [&](bool ok) { loaded += ok && view.title() == "page" ? 1 : 0; });
        view.loadRequest(UrlRequest{QUrl(service.url("/page"))});
        QVERIFY(TestSupport::waitFor([&] { return loaded == 1; }, 20000));
        const qint64 first = view.page()->renderProcessPid();
        QVERIFY(first > 0);
        QCOMPARE(::kill(pid_t(first), SIGKILL), 0);
        QVERIFY(TestSupport::waitFor([&] { return loaded == 2; }, 20000));
        const qint64 second = view.page()->renderProcessPid();
        QVERIFY(second > 0 && second != first);
        QCOMPARE(view.URL(), QUrl(service.url("/page")));
        QCOMPARE(service.requests().size(), 2);

        QCOMPARE(::kill(pid_t(second), SIGKILL), 0);
        QVERIFY(!TestSupport::waitFor([&] { return loaded > 2 || service.requests().size() > 2; }, 3000));
    }

    // After a renderer's end the next load waits for a warm-up document, so the new renderer has
    // the handlers' script before the page is made; only that document's own end ends the
    // warm-up, not the failure of the load the dead renderer had under way (here a page still
    // waiting for a picture), which comes in meanwhile. Loads asked for as the end is told: the
    // page comes after the warm-up as a navigation of its own, with its handlers; a second load
    // takes the first one's place; a stop drops the warm-up and the waiting load, and the next
    // load warms up again. The delegate hears one navigation after the end, the page shown.
    void loadsDuringTheWarmUpAfterARendererEnd_data()
    {
        QTest::addColumn<QString>("during");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a load") << "load a" << "a";
        QTest::newRow("a second load") << "load a, load b" << "b";
        QTest::newRow("a stop") << "load a, stop, then load b" << "b";
    }

    void loadsDuringTheWarmUpAfterARendererEnd()
    {
        QFETCH(QString, during);
        QFETCH(QString, shown);
        FakeService service;
        const QByteArray posts = "<script>window.webkit.messageHandlers.probe.postMessage(document.title)</script>";
        for (const QByteArray name : {"a", "b"})
            service.route("/" + name, 200, "<html><title>" + name + "</title><body>" + posts + "</body></html>", "text/html");
        service.route("/waiting", 200, "<html><title>waiting</title><body>" + posts + "<img src='/never'></body></html>",
                      "text/html");
        service.route("/never", FakeReply::stalled());
        service.route("/ready", 200, "<html><title>ready</title><body>" + posts + "</body></html>", "text/html");
        // It lets pages open only web addresses, as a payment page's delegate does: the warm-up
        // document is the view's own and loads all the same.
        struct Starts : Navigation {
            int started = 0;
            bool webViewDecidePolicyForNavigationAction(WebView *view, const NavigationAction &action) override
            {
                return Navigation::webViewDecidePolicyForNavigationAction(view, action) && action.url.scheme() == "http";
            }
            void webViewDidStartProvisionalNavigation(WebView *) override { ++started; }
            void webViewWebContentProcessDidTerminate(WebView *) override {}
        } nav;
        Recorder probe;
        auto *controller = new UserContentController;
        controller->addScriptMessageHandler(&probe, "probe");
        WebView view(controller);
        view.setNavigationDelegate(&nav);
        const QUrl a(service.url("/a")), b(service.url("/b"));
        // A page that finishes first: the view's first renderer has its scripts once it has
        // loaded (a page that came without them is loaded again), before the one that never
        // finishes, whose load could not tell.
        view.loadRequest(UrlRequest{QUrl(service.url("/ready"))});
        QVERIFY(TestSupport::waitFor([&] { return probe.texts() == QStringList{"ready"} && !view.isLoading(); }, 20000));
        probe.messages.clear();
        view.loadRequest(UrlRequest{QUrl(service.url("/waiting"))});
        QVERIFY(TestSupport::waitFor([&] { return probe.texts() == QStringList{"waiting"} && service.requestsTo("/never").size() == 1; },
                                     20000));
        QVERIFY(view.isLoading());

        // As soon as the engine tells of the end, before the dead renderer's load has failed.
        QObject::connect(view.page(), &QWebEnginePage::renderProcessTerminated, &view, [&] {
            view.loadRequest(UrlRequest{a});
            if (during == "load a, load b") {
                view.loadRequest(UrlRequest{b});
            } else if (during == "load a, stop, then load b") {
                view.stopLoading();
                Dispatch::mainAsync([&] { view.loadRequest(UrlRequest{b}); });
            }
        });
        nav.started = 0;
        const int finished = nav.finished;
        // The engine's own account: which loads started after the end.
        QList<QUrl> engineStarts;
        QObject::connect(view.page(), &QWebEnginePage::loadingChanged, &view, [&](const QWebEngineLoadingInfo &info) {
            if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
                engineStarts << info.url();
        });
        QCOMPARE(::kill(pid_t(view.page()->renderProcessPid()), SIGKILL), 0);

        QVERIFY2(TestSupport::waitFor([&] { return probe.texts().size() == 2 && nav.finished == finished + 1; }, 20000),
                 qPrintable(probe.texts().join(',') + QStringLiteral(" finished %1").arg(nav.finished - finished)));
        TestSupport::drainEvents();
        QCOMPARE(probe.texts(), (QStringList{"waiting", shown}));
        QCOMPARE(view.URL(), shown == "a" ? a : b);
        QCOMPARE(nav.started, 1);
        // The page's load began as a load of its own, after the warm-up, not in its place.
        QCOMPARE(engineStarts.count(view.URL()), 1);
        QCOMPARE(nav.finished, finished + 1);
        QCOMPARE(service.requestsTo("/a").size(), shown == "a" ? 1 : 0);

        // Back goes to the page shown before, past the warm-up document nobody saw.
        QVERIFY(view.canGoBack());
        view.goBack();
        QVERIFY(TestSupport::waitFor([&] { return probe.texts().size() == 3; }, 20000));
        QCOMPARE(probe.texts().last(), QString("waiting"));
        QCOMPARE(view.URL(), QUrl(service.url("/waiting")));
    }

    // A page whose load never finishes (a picture never sent) is not checked at its end. Left
    // without its handlers (here they are taken from the parsed page, as from a document the
    // engine made before it had their script), it is given them where it stands, keeping what it
    // holds; a page with them is left alone. Neither is loaded again. The page shown before, which
    // has its handlers, answers while the next one's server is slow: the next is still asked.
    void aPageStillLoadingIsGivenTheHandlersItWasMadeWithout_data()
    {
        QTest::addColumn<bool>("madeWithout");
        QTest::addColumn<bool>("afterAPageWithThem");
        QTest::newRow("made without them") << true << false;
        QTest::newRow("made with them") << false << false;
        QTest::newRow("made without them, its server slow after a page with them") << true << true;
    }

    void aPageStillLoadingIsGivenTheHandlersItWasMadeWithout()
    {
        QFETCH(bool, madeWithout);
        QFETCH(bool, afterAPageWithThem);
        TestSupport::ManualClockScope time;
        FakeService service;
        const QByteArray game = "<html><body><script>window.made = (window.made || 0) + 1;</script><img src='/never'></body></html>";
        service.route("/game", afterAPageWithThem ? FakeReply::held(FakeReply::text(game, 200, "text/html"))
                                                  : FakeReply::text(game, 200, "text/html"));
        service.route("/never", FakeReply::stalled());
        service.route("/before", 200, "<html><body>before</body></html>", "text/html");
        Recorder probe;
        auto *controller = new UserContentController;
        controller->addScriptMessageHandler(&probe, "probe");
        WebView view(controller);
        Navigation nav;
        view.setNavigationDelegate(&nav);
        // Each second's check is answered before the next: a script run after it is answered
        // after it.
        const auto advance = [&](int seconds) {
            for (int second = 0; second < seconds; ++second) {
                time.clock().advance(1000);
                evaluate(view, "0");
            }
        };
        if (afterAPageWithThem) {
            view.loadRequest(UrlRequest{QUrl(service.url("/before"))});
            QVERIFY(TestSupport::waitFor([&] { return nav.finished == 1; }, 20000));
        }
        LogCapture log;
        view.loadRequest(UrlRequest{QUrl(service.url("/game"))});
        if (afterAPageWithThem) {
            QVERIFY(TestSupport::waitFor([&] { return service.heldCount() == 1; }, 20000));
            advance(3);
            service.releaseHeld();
        }
        QVERIFY(TestSupport::waitFor([&] {
            return service.requestsTo("/never").size() == 1 && evaluate(view, "document.readyState").toString() == "interactive";
        }, 20000));
        const QString handler = QStringLiteral("typeof (window.webkit && window.webkit.messageHandlers.probe)");
        if (madeWithout)
            evaluate(view, "window.webkit = undefined");
        QCOMPARE(evaluate(view, handler).toString(), madeWithout ? QString("undefined") : QString("object"));

        advance(3);
        QVERIFY(TestSupport::waitFor([&] { return evaluate(view, handler).toString() == "object"; }, 10000));
        evaluate(view, "window.webkit.messageHandlers.probe.postMessage('after')");
        QVERIFY(TestSupport::waitFor([&] { return probe.texts() == QStringList{"after"}; }));
        QVERIFY(view.isLoading());
        QCOMPARE(evaluate(view, "window.made").toInt(), 1);
        QCOMPARE(service.requestsTo("/game").size(), 1);
        int given = 0;
        for (const LogCapture::Line &line : log.lines())
            given += line.message.startsWith("page made without its script message handlers") ? 1 : 0;
        QCOMPARE(given, madeWithout ? 1 : 0);
    }

    // The engine stacks a page whose background is not opaque over every widget of the
    // window, so the page always gets an opaque colour: a translucent one laid over the view's
    // backdrop (its nearest opaque ancestor, else black).
    void softwareRenderersAreToldFromHardwareOnes_data()
    {
        QTest::addColumn<QByteArray>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
        QTest::newRow("softpipe") << QByteArray("softpipe") << true;
        QTest::newRow("swrast") << QByteArray("Mesa X11 Software Rasterizer") << true;
        QTest::newRow("swiftshader") << QByteArray("Google SwiftShader") << true;
        QTest::newRow("case") << QByteArray("LLVMpipe (LLVM 12.0.0, 128 bits)") << true;
        QTest::newRow("intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
        QTest::newRow("amd") << QByteArray("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)") << false;
        QTest::newRow("nvidia") << QByteArray("NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2") << false;
        QTest::newRow("virgl") << QByteArray("virgl (Intel(R) UHD Graphics 630)") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void softwareRenderersAreToldFromHardwareOnes()
    {
        QFETCH(QByteArray, renderer);
        QFETCH(bool, software);
        QCOMPARE(WebView::isSoftwareRenderer(renderer), software);
    }

    void aTranslucentBackgroundReachesTheEngineOpaque_data()
    {
        QTest::addColumn<QColor>("backdrop");
        QTest::addColumn<QColor>("asked");
        QTest::addColumn<QColor>("given");
        QTest::newRow("opaque as asked") << QColor(Qt::white) << QColor(10, 20, 30) << QColor(10, 20, 30);
        QTest::newRow("transparent on white") << QColor(Qt::white) << QColor(Qt::transparent) << QColor(Qt::white);
        QTest::newRow("transparent on nothing") << QColor() << QColor(Qt::transparent) << QColor(Qt::black);
        QTest::newRow("half red on white") << QColor(Qt::white) << QColor(255, 0, 0, 128) << QColor(255, 127, 127);
    }
    // Every view's page is on the application's one profile, which keeps a page's storage: not off
    // the record, its store under the user's data folder for the bundle identifier and open to the
    // user only, its HTTP cache on disk under the cache folder, persistent cookies kept and
    // session cookies not.
    void pagesKeepTheirStorageInTheApplicationsProfile()
    {
        WebView game;
        WebView service;
        QWebEngineProfile *profile = WebProfile::shared();
        QCOMPARE(game.page()->profile(), profile);
        QCOMPARE(service.page()->profile(), profile);
        QVERIFY(!profile->isOffTheRecord());
        QCOMPARE(profile->storageName(), QString("h5host"));
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/"
            + Bundle::identifier() + "/web";
        QCOMPARE(profile->persistentStoragePath(), data);
        QVERIFY(TestSupport::isUsersOnlyFolder(data));
        QCOMPARE(profile->cachePath(), QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/"
                                           + Bundle::identifier() + "/web");
        QCOMPARE(profile->httpCacheType(), QWebEngineProfile::DiskHttpCache);
        QCOMPARE(profile->persistentCookiesPolicy(), QWebEngineProfile::AllowPersistentCookies);
    }

    void aTranslucentBackgroundReachesTheEngineOpaque()
    {
        QFETCH(QColor, backdrop);
        QFETCH(QColor, asked);
        QFETCH(QColor, given);
        View root;
        View card(&root); // a view without a background of its own lets its parent's through
        if (backdrop.isValid())
            root.setBackgroundColor(backdrop);
        auto *web = new WebView(nullptr, &card);
        web->setBackgroundColor(asked);
        const QColor engine = web->page()->backgroundColor();
        QCOMPARE(engine.alpha(), 255);
        QVERIFY2(qAbs(engine.red() - given.red()) <= 1 && qAbs(engine.green() - given.green()) <= 1
                     && qAbs(engine.blue() - given.blue()) <= 1,
                 qPrintable(engine.name()));
        QCOMPARE(web->backgroundColor(), asked);

        // Given a parent later, the colour follows the new backdrop.
        View other;
        other.setBackgroundColor(QColor(0, 0, 255));
        web->setParent(&other);
        if (asked.alpha() == 0)
            QCOMPARE(web->page()->backgroundColor(), QColor(0, 0, 255));
        delete web;
    }
};

H5HOST_TEST(WebViewTest)

#include "tst_webview.moc"
