/*
 * Tests the start-up notice, the age badge and the age notice, from the service's reply to the
 * geometry on screen. Most cases route a reply on a fake service, launch the core or start a
 * sign-in, and then find the popup among the key window's children; others build a notice directly
 * and feed it with binData(). Pages run in the real web engine, so their waits are long, while
 * intervals and guards follow the fixture's manual clock. The screen size, the property list and
 * the routes must be set before the step that reads them.
 */
#include "Application.h"
#include "ApplicationDelegate.h"
#include "Button.h"
#include "CoreFixture.h"
#include "ImageView.h"
#include "Label.h"
#include "LogCapture.h"
#include "NVJHInitNoticeView.h"
#include "NVJHNoticeView.h"
#include "NoticePalette.h"
#include "NVScale.h"
#include "Resources.h"
#include "Screen.h"
#include "ScriptMessageHandler.h"
#include "TestRegistry.h"
#include "TextView.h"
#include "ViewController.h"
#include "WebView.h"
#include "Window.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

namespace {

// Finds a popup of the given type among the direct children of the key window, where a shown
// notice stands. Hidden ones are passed over. The result is null without a key window, so it can
// be polled from the start.
template <typename T>
T *shownOnKeyWindow()
{
    Window *window = Window::keyWindow();
    if (!window)
        return nullptr;
    for (T *view : window->findChildren<T *>(Qt::FindDirectChildrenOnly)) {
        if (view->isVisible())
            return view;
    }
    return nullptr;
}

// Wraps a notice in the envelope of an "/init" reply: the code on top, the notice under
// data.notice_data.
QJsonObject initReply(const QString &code, const QJsonObject &notice)
{
    return QJsonObject{{"code", code}, {"msg", ""}, {"data", QJsonObject{{"notice_data", notice}}}};
}

// A resources folder whose NVJHPLIST.plist says age and position; the art is the real one.
class PlistRoot
{
public:
    // The position is the raw text of the property list, such as "10,20", so that malformed values
    // can be written too.
    PlistRoot(const QString &age, const QString &position)
    {
        QDir(dir.path()).mkpath("app");
        // The bundle and Info.plist are taken from the current root, so both steps have to come
        // before the root is switched to the temporary folder.
        QFile::link(QDir(Resources::root()).absoluteFilePath("NVFUNSDK.bundle"), dir.path() + "/NVFUNSDK.bundle");
        QFile::copy(Resources::appFile("Info.plist"), dir.path() + "/app/Info.plist");
        QFile plist(dir.path() + "/app/NVJHPLIST.plist");
        if (plist.open(QIODevice::WriteOnly))
            plist.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                                       "<key>game_id</key><string>1001</string><key>age</key><string>%1</string>"
                                       "<key>position</key><string>%2</string></dict></plist>")
                            .arg(age, position)
                            .toUtf8());
        Resources::setRootForTesting(dir.path());
    }
    // The body runs before the members are destroyed, so the root no longer points at the folder
    // when QTemporaryDir deletes it.
    ~PlistRoot() { Resources::setRootForTesting(QString()); }
    QTemporaryDir dir;
};

// The start-up notice of the fixture's "/init" is a page that runs script, with
// postOpen(link) posting an "openurl" message.
void serveNoticePage(CoreFixture &f, const QString &script)
{
    // The message is JSON text whose data field is again JSON text, hence the two stringify calls.
    // Call this before launch(), which asks for "/init".
    f.aggregation.route("/page", FakeReply::text(("<html><body><script>function postOpen(link) {"
                                                  "window.webkit.messageHandlers.eventComplete.postMessage("
                                                  "JSON.stringify({action: 'openurl', data: JSON.stringify({link: link})}));}"
                                                  + script + "</script></body></html>").toUtf8(),
                                                 200, "text/html"));
    f.aggregation.route("/init", FakeReply::json(QJsonDocument(initReply(
                                     "200", {{"notice_title", "公告"}, {"notice_type", "2"},
                                             {"notice_url", f.aggregation.url("/page")}}))));
}

// A notice page that posts "openurl" in a loop, with no click, counting its posts in window.n.
const QString kOpenLoop = QStringLiteral(
    "window.n = 0; window.loop = setInterval(() => postOpen('https://example.com/from-page?n=' + window.n++), 2);");

// The lines logged that hold the text.
QStringList linesHolding(const LogCapture &log, const QString &text)
{
    QStringList lines;
    for (const LogCapture::Line &line : log.lines()) {
        if (line.message.contains(text))
            lines << line.message;
    }
    return lines;
}

// Records addresses instead of letting them reach a browser. Schemes that must stay closed are
// registered too, so that a wrongly opened file, script or phone link shows up in urls. The
// handlers hold a pointer to this object, so it must not be copied or moved and has to outlive the
// opening; the destructor takes them away again.
struct OpenedLinks {
    QStringList urls;
    OpenedLinks()
    {
        for (const QString scheme : {"http", "https", "file", "javascript", "tel"})
            Application::sharedApplication().setURLHandler(scheme, [this](const RawURL &url) {
                urls << url.text();
                // Reports the address as handled.
                return true;
            });
    }
    ~OpenedLinks()
    {
        for (const QString scheme : {"http", "https", "file", "javascript", "tel"})
            Application::sharedApplication().setURLHandler(scheme, nullptr);
    }
};

} // namespace

class NoticesTest : public QObject
{
    Q_OBJECT
private slots:
    // The last column names the one body that may be visible. An unknown type still shows the
    // notice with its title, but none of the three bodies.
    void startupNoticeShowsItsType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("visibleBody");
        QTest::newRow("text") << "1" << QSize(1334, 750) << "text";
        QTest::newRow("page landscape") << "2" << QSize(1334, 750) << "web";
        QTest::newRow("page portrait") << "2" << QSize(750, 1334) << "web";
        QTest::newRow("link") << "3" << QSize(1334, 750) << "link";
        QTest::newRow("unknown type") << "7" << QSize(1334, 750) << "";
    }
    void startupNoticeShowsItsType()
    {
        QFETCH(QString, type);
        QFETCH(QSize, screen);
        QFETCH(QString, visibleBody);
        CoreFixture f;
        // Set before the launch, as the layout depends on whether the screen is wider than high.
        Screen::main().setSize(screen);
        // For type 3 the notice_url field holds no address but JSON text with the sentence, the
        // link's words and the link's address.
        const QString linkJson = QString::fromUtf8(QJsonDocument(QJsonObject{
            {"content", "活动已开启，"}, {"url_content", "点此查看"}, {"url", "https://example.com/event"}}).toJson());
        f.aggregation.route("/init", FakeReply::json(QJsonDocument(initReply(
                                         "200", {{"notice_title", "公告"},
                                                 {"notice_type", type},
                                                 {"notice_content", "维护结束"},
                                                 {"notice_url", type == "3" ? linkJson : f.aggregation.url("/page")}}))));
        f.aggregation.route("/page", FakeReply::text("<html><body>notice</body></html>", 200, "text/html"));
        f.launch();
        QVERIFY(TestSupport::waitFor([] { return shownOnKeyWindow<NVJHInitNoticeView>() != nullptr; }));
        NVJHInitNoticeView *notice = shownOnKeyWindow<NVJHInitNoticeView>();

        const FakeRequest init = f.aggregation.requestsTo("/init").value(0);
        // Exactly the three fields checked below are sent.
        QCOMPARE(init.form.size(), 3);
        QCOMPARE(init.formValue("platform_id"), QString("256"));
        QCOMPARE(init.formValue("game_id"), QString("1001"));
        QCOMPARE(init.formValue("os_type"), QString("2"));
        QCOMPARE(notice->titleLabel()->text(), QString("公告"));
        QCOMPARE(notice->backBg()->imageName(), QString("NVFUNSDK.bundle/portrait/bg_init"));
        QCOMPARE(notice->textView()->isVisible(), visibleBody == "text");
        QCOMPARE(notice->wkWebView()->isVisible(), visibleBody == "web");
        QCOMPARE(notice->keyTextView()->isVisible(), visibleBody == "link");
        const bool landscape = screen.width() > screen.height();
        // The design size is 400 by 320 units in landscape and 360 by 360 in portrait. The width
        // is always the full one; the height follows the content and may be less.
        const QSize full = NVScaleFrame(landscape, 0, 0, landscape ? 400 : 360, landscape ? 320 : 360).size();
        QCOMPARE(notice->width(), full.width());
        QVERIFY(notice->height() <= full.height());
        // The fitted height can be odd, which moves the centre by a pixel of rounding.
        QVERIFY(qAbs(notice->geometry().center().y() - Window::keyWindow()->rect().center().y()) <= 1);
        QCOMPARE(notice->geometry().center().x(), Window::keyWindow()->rect().center().x());
        QVERIFY(notice->coverView()->isVisible());

        if (visibleBody == "text")
            QCOMPARE(notice->textView()->text(), QString("维护结束"));
        if (visibleBody == "web") {
            // Where the page's box stands: startupNoticePageFillsTheArtsField.
            QVERIFY(TestSupport::waitFor([&] { return f.aggregation.requestsTo("/page").size() == 1; }));
            QVERIFY(notice->closeBtn()->geometry().top() >= notice->wkWebView()->geometry().bottom());
        }
        if (visibleBody == "link") {
            QCOMPARE(notice->keyTextView()->text(), QString("活动已开启，点此查看"));
            OpenedLinks opened;
            TextView *view = notice->keyTextView();
            QTextCursor sentence(view->document());
            // Position 2 lies in the plain sentence before the link, so a click there must open
            // nothing.
            sentence.setPosition(2);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cursorRect(sentence).center());
            QVERIFY(opened.urls.isEmpty());
            // The document holds invisible word joiners: find the link by its text.
            const QTextCursor link = view->document()->find(QStringLiteral("此"));
            // After find() the cursor stands behind the match and charFormat() describes the
            // character before it, which is the found one. That character occurs in the link's
            // words and not in the sentence before them.
            QVERIFY(link.charFormat().fontUnderline());
            QCOMPARE(link.charFormat().foreground().color(), QColor(33, 175, 215));
            QVERIFY(!sentence.charFormat().fontUnderline());
            QCOMPARE(sentence.charFormat().foreground().color(), QColor(152, 113, 91));
            const QPoint at = view->cursorRect(link).center();
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(opened.urls, QStringList{"https://example.com/event"});
        }

        QPointer<NVJHInitNoticeView> guard(notice);
        QPointer<Cover> cover(notice->coverView());
        // A click on the cover behind the panel does not dismiss the notice; the close button
        // does, and then both the notice and its cover are deleted. The guarded pointers turn null
        // at that moment.
        QTest::mouseClick(cover, Qt::LeftButton);
        TestSupport::drainEvents();
        QVERIFY(guard);
        notice->closeBtn()->click();
        QVERIFY(TestSupport::waitFor([&] { return !guard && !cover; }));
    }

    // One screen at a time: a sign-in asked for while the start-up notice is on its way or
    // showing opens once no notice stands in the way, once however often it was asked. A page
    // logout meanwhile drops the sign-in it waited for, not one asked for after it.
    void aSignInWaitsForTheStartUpNotice_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("notice");
        QTest::addColumn<bool>("logout");
        const QJsonObject notice{{"notice_title", "公告"}, {"notice_type", "1"}, {"notice_content", "维护结束"}};
        const QByteArray withNotice = QJsonDocument(initReply("200", notice)).toJson();
        QTest::newRow("notice") << 200 << withNotice << true << false;
        QTest::newRow("notice, a logout meanwhile") << 200 << withNotice << true << true;
        QTest::newRow("no notice") << 200 << QByteArray(R"({"code":"200","data":{}})") << false << false;
        QTest::newRow("502 page") << 502 << QByteArray("<html><h1>502 Bad Gateway</h1></html>") << false << false;
    }
    // The sign-in is asked for twice here, the second time one second later so that the repeat
    // guard does not swallow it. Without a logout both requests end in one login. With one, the
    // first is dropped and the second alone opens the channel, so the expected count is 1 in every
    // row.
    void aSignInWaitsForTheStartUpNotice()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, notice);
        QFETCH(bool, logout);
        CoreFixture f;
        f.aggregation.route("/init", status, body, "application/json");
        f.launch();
        f.core()->nvjh_lightLoginStart();
        // The reply to "/init" has not been handled yet, so the sign-in must wait, whatever the
        // reply will say.
        QVERIFY(!f.channel.calls.contains("login"));
        QVERIFY(f.waitForReply("/init"));
        if (notice) {
            QVERIFY(TestSupport::waitFor([] { return shownOnKeyWindow<NVJHInitNoticeView>() != nullptr; }));
            if (logout)
                f.core()->nvjh_logout();
            f.time.advance(1000);
            f.core()->nvjh_lightLoginStart();
            TestSupport::drainEvents();
            QVERIFY(!f.channel.calls.contains("login"));
            shownOnKeyWindow<NVJHInitNoticeView>()->closeBtn()->click();
        }
        // In the rows without a notice the handled reply is enough to let the sign-in through; in
        // the others it is the click on the close button.
        QVERIFY(TestSupport::waitFor([&] { return f.channel.calls.contains("login"); }));
        TestSupport::drainEvents();
        QCOMPARE(f.channel.calls.count("login"), 1);
        QVERIFY(!shownOnKeyWindow<NVJHInitNoticeView>());

        // With the notice gone a sign-in opens at once; after an error page, once the notice
        // has been asked for again.
        f.time.advance(1000);
        f.core()->nvjh_lightLoginStart();
        // After a proper answer the login happens inside the call. After the 502 page "/init" is
        // sent once more and the login follows its reply, which explains the wait here and the two
        // requests counted below.
        if (status == 200)
            QCOMPARE(f.channel.calls.count("login"), 2);
        else
            QVERIFY(TestSupport::waitFor([&] { return f.channel.calls.count("login") == 2; }));
        QCOMPARE(f.aggregation.requestsTo("/init").size(), status == 200 ? 1 : 2);
    }

    // The services down at start: the start-up notice is asked for again at the next sign-in
    // (and then shown before it) or when the application becomes active, until it is answered.
    void theStartUpNoticeIsAskedAgainOnceTheServicesAnswer()
    {
        CoreFixture f;
        f.aggregation.route("/init", FakeReply::dropped());
        f.launch();
        f.core()->nvjh_lightLoginStart();
        // A dropped connection does not hold the sign-in back: it goes on as soon as the failure
        // is known.
        QVERIFY(TestSupport::waitFor([&] { return f.channel.calls.contains("login"); }));
        // Still down when the application becomes active.
        f.core()->applicationDidBecomeActive();
        // The launch made the first attempt and becoming active makes the second; a dropped
        // connection counts as handled too.
        QVERIFY(f.waitForReply("/init", 2));

        const QJsonObject notice{{"notice_title", "公告"}, {"notice_type", "1"}, {"notice_content", "维护结束"}};
        f.aggregation.route("/init", FakeReply::json(QJsonDocument(initReply("200", notice))));
        // Passes the one-second guard against repeated sign-in starts, which would otherwise
        // swallow the next call.
        f.time.advance(1000);
        f.core()->nvjh_lightLoginStart();
        QVERIFY(TestSupport::waitFor([] { return shownOnKeyWindow<NVJHInitNoticeView>() != nullptr; }));
        // Still the login from before: the new sign-in stands behind the notice until it is
        // closed.
        QCOMPARE(f.channel.calls.count("login"), 1);
        shownOnKeyWindow<NVJHInitNoticeView>()->closeBtn()->click();
        QVERIFY(TestSupport::waitFor([&] { return f.channel.calls.count("login") == 2; }));

        // Answered: not asked again.
        const qsizetype asked = f.aggregation.requestsTo("/init").size();
        f.core()->applicationDidBecomeActive();
        f.time.advance(1000);
        f.core()->nvjh_lightLoginStart();
        QCOMPARE(f.channel.calls.count("login"), 3);
        TestSupport::drainEvents();
        QCOMPARE(f.aggregation.requestsTo("/init").size(), asked);
    }

    // A notice page's address from the service opens only as a web page: a local file's stays
    // out, and the notice shows no empty box in its place but its text, when it has one; without
    // one it is not shown, as an empty notice is not.
    void startupNoticePageOpensOnlyAWebPage_data()
    {
        QTest::addColumn<QJsonValue>("content");
        QTest::newRow("with a text") << QJsonValue("维护结束");
        // Undefined stands for a reply without the notice_content key.
        QTest::newRow("without") << QJsonValue(QJsonValue::Undefined);
    }
    void startupNoticePageOpensOnlyAWebPage()
    {
        QFETCH(QJsonValue, content);
        CoreFixture f;
        QTemporaryDir dir;
        // A real, readable file with a title of its own: if the web view did load it, the title
        // would give it away below.
        QFile secret(dir.filePath("hostname"));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("<title>local file</title>");
        secret.close();
        QJsonObject notice{{"notice_title", "公告"}, {"notice_type", "2"},
                           {"notice_url", QUrl::fromLocalFile(secret.fileName()).toString()}};
        if (!content.isUndefined())
            notice.insert("notice_content", content);
        f.aggregation.route("/init", FakeReply::json(QJsonDocument(initReply("200", notice))));
        // Also a check: QTest fails the test when a message announced this way does not come. It
        // has to be announced before the launch that leads to it.
        QTest::ignoreMessage(QtInfoMsg, "address refused: not a web page (scheme file in the main frame)");
        f.launch();
        // A page that may not open and no text leave nothing to show, so the notice stays away.
        if (!content.isString()) {
            QVERIFY(f.waitForReply("/init"));
            TestSupport::drainEvents();
            QVERIFY(!shownOnKeyWindow<NVJHInitNoticeView>());
            // Nothing waits for it: a sign-in opens at once.
            f.time.advance(1000);
            f.core()->nvjh_lightLoginStart();
            QVERIFY(TestSupport::waitFor([&] { return f.channel.calls.count("login") == 1; }));
            return;
        }
        QVERIFY(TestSupport::waitFor([] { return shownOnKeyWindow<NVJHInitNoticeView>() != nullptr; }));
        NVJHInitNoticeView *shown = shownOnKeyWindow<NVJHInitNoticeView>();
        TestSupport::drainEvents();
        // The box is hidden, has no address and does not bear the file's title, so the page was
        // neither shown nor loaded out of sight.
        QVERIFY(!shown->wkWebView()->isVisible());
        QVERIFY(shown->wkWebView()->URL().isEmpty());
        QVERIFY(shown->wkWebView()->title() != "local file");
        QCOMPARE(shown->titleLabel()->text(), QString("公告"));
        QVERIFY(shown->textView()->isVisible());
        QCOMPARE(shown->textView()->text(), content.toString());
        QPointer<NVJHInitNoticeView> guard(shown);
        shown->closeBtn()->click();
        QVERIFY(TestSupport::waitFor([&] { return !guard; }));
    }

    // The link of a text-and-link notice opens only as a web page in the browser: one of the
    // application's own schemes is not taken in as a payment's return, nor handed to the desktop.
    void startupNoticeLinkOpensOnlyAWebPage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opened");
        QTest::newRow("web page") << "https://example.com/event" << "https://example.com/event";
        QTest::newRow("own payment scheme") << "TarvoCmsAliPayScheme3001://safepay/?resultStatus=9000&memo=ok" << "";
        QTest::newRow("mail") << "mailto:someone@evil.example" << "";
    }
    // An address could leave the notice in several ways, and each is watched: links records the
    // web and other common schemes, while handed collects mail links and addresses passed to the
    // application's own delegate.
    void startupNoticeLinkOpensOnlyAWebPage()
    {
        QFETCH(QString, url);
        QFETCH(QString, opened);
        CoreFixture f;
        OpenedLinks links;
        QStringList handed;
        Application::sharedApplication().setURLHandler("mailto", [&](const RawURL &link) {
            handed << link.text();
            return true;
        });
        // Takes the place of the application's delegate, to see whether an address of the
        // application's own scheme is treated as one that came in from outside.
        struct Incoming : ApplicationDelegate {
            QStringList *urls;
            bool applicationOpenURLOptions(const RawURL &link, const QVariantMap &) override
            {
                *urls << link.text();
                return true;
            }
        } delegate;
        delegate.urls = &handed;
        ApplicationDelegate *previous = Application::sharedApplication().delegate();
        Application::sharedApplication().setDelegate(&delegate);
        // The delegate and the list live on this stack frame, so both registrations have to go
        // even when a check returns early. The guard is declared after them and therefore runs
        // before they are destroyed.
        auto restore = qScopeGuard([&] {
            Application::sharedApplication().setDelegate(previous);
            Application::sharedApplication().setURLHandler("mailto", nullptr);
        });
        NVJHInitNoticeView notice;
        const QString link = QString::fromUtf8(QJsonDocument(QJsonObject{
            {"content", "活动已开启，"}, {"url_content", "点此查看"}, {"url", url}}).toJson());
        notice.binData(initReply("200", {{"notice_title", "公告"}, {"notice_type", "3"}, {"notice_url", link}}));
        // Raises the tap's signal directly, without showing the notice or aiming a click at the
        // text.
        emit notice.keyTextView()->linkTapped();
        QCOMPARE(links.urls, opened.isEmpty() ? QStringList() : QStringList{opened});
        QCOMPARE(handed, QStringList());
    }

    // Each row breaks one thing. The first has a complete notice and only a wrong code; the next
    // ones have the right code but an empty, null or absent title; in the last, data is a string
    // instead of an object.
    void startupNoticeNeedsCodeAndTitle_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        const QJsonObject full{{"notice_title", "公告"}, {"notice_type", "1"}, {"notice_content", "x"}};
        QTest::newRow("code 201") << initReply("201", full);
        QTest::newRow("empty title") << initReply("200", {{"notice_title", ""}, {"notice_type", "1"}});
        QTest::newRow("null title") << initReply("200", {{"notice_title", QJsonValue::Null}, {"notice_type", "1"}});
        QTest::newRow("empty notice") << initReply("200", {});
        QTest::newRow("no data") << QJsonObject{{"code", "200"}, {"data", "none"}};
    }
    void startupNoticeNeedsCodeAndTitle()
    {
        QFETCH(QJsonObject, reply);
        CoreFixture f;
        f.aggregation.route("/init", FakeReply::json(QJsonDocument(reply)));
        f.launch();
        // Waits for the handled reply, so that the missing notice is a decision and not just a
        // matter of being early.
        QVERIFY(f.waitForReply("/init"));
        QVERIFY(!shownOnKeyWindow<NVJHInitNoticeView>());
    }

    void noticePageOpensOnlyWebLinks_data()
    {
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QString>("opened");
        // Builds the message as the page sends it: the link object as text inside the action
        // object, which is text as well.
        auto message = [](const QString &action, const QString &link) {
            return QJsonValue(QString::fromUtf8(QJsonDocument(QJsonObject{
                {"action", action},
                {"data", QString::fromUtf8(QJsonDocument(QJsonObject{{"link", link}}).toJson())}}).toJson()));
        };
        QTest::newRow("https") << message("openurl", "https://example.com/a?b=1") << "https://example.com/a?b=1";
        QTest::newRow("http") << message("openurl", "http://example.com/") << "http://example.com/";
        QTest::newRow("file") << message("openurl", "file:///etc/passwd") << "";
        QTest::newRow("script") << message("openurl", "javascript:alert(1)") << "";
        QTest::newRow("phone") << message("openurl", "tel:123") << "";
        QTest::newRow("other action") << message("close", "https://example.com/") << "";
        // Plain text that contains a fine address still opens nothing.
        QTest::newRow("not json") << QJsonValue("openurl https://example.com/") << "";
        // Both levels may also come as objects rather than as text.
        QTest::newRow("data as object")
            << QJsonValue(QJsonObject{{"action", "openurl"}, {"data", QJsonObject{{"link", "https://example.com/o"}}}})
            << "https://example.com/o";
    }
    void noticePageOpensOnlyWebLinks()
    {
        QFETCH(QJsonValue, body);
        QFETCH(QString, opened);
        CoreFixture f;
        OpenedLinks links;
        NVJHInitNoticeView notice;
        // Calls the handler directly, so no web engine is involved. Each row has a new notice, so
        // the interval between two addresses plays no part.
        notice.userContentController(nullptr, ScriptMessage{"eventComplete", body, QUrl()});
        QCOMPARE(links.urls, opened.isEmpty() ? QStringList() : QStringList{opened});
    }

    void noticePagePostsThroughTheRealWebEngine()
    {
        CoreFixture f;
        OpenedLinks links;
        serveNoticePage(f, "postOpen('https://example.com/from-page');");
        f.launch();
        // The long limit allows for the start of the web engine, which runs in real time.
        QVERIFY(TestSupport::waitFor([&] { return !links.urls.isEmpty(); }, 15000));
        QCOMPARE(links.urls, QStringList{"https://example.com/from-page"});
    }

    // A notice page that posts "openurl" in a loop, with no click: one address opens in each
    // two seconds at most, the rest are dropped with one line.
    void aNoticePageOpensOneAddressInTwoSecondsAtMost()
    {
        CoreFixture f;
        OpenedLinks links;
        serveNoticePage(f, kOpenLoop);
        LogCapture log;
        const auto dropLines = [&] { return linesHolding(log, "requests to open an address outside dropped"); };
        f.launch();
        QVERIFY(TestSupport::waitFor([&] { return !links.urls.isEmpty(); }, 15000));
        NVJHInitNoticeView *shown = shownOnKeyWindow<NVJHInitNoticeView>();
        QVERIFY(shown);
        QVERIFY(TestSupport::waitFor([&] { return TestSupport::evaluate(shown->wkWebView(), "window.n").toInt() > 100; }, 15000));
        TestSupport::drainEvents();
        QCOMPARE(links.urls, QStringList{"https://example.com/from-page?n=0"});
        // Nothing is logged while requests are being dropped; their number is written in one line
        // when the next address opens.
        QCOMPARE(dropLines(), QStringList());

        // A full interval lets exactly one more address through. The loop is stopped only after
        // that, so there is a dropped batch to report.
        f.time.advance(NoticePopupView::OpenIntervalMs);
        QVERIFY(TestSupport::waitFor([&] { return links.urls.size() == 2; }, 15000));
        TestSupport::evaluate(shown->wkWebView(), "clearInterval(window.loop)");
        TestSupport::drainEvents();
        QCOMPARE(links.urls.size(), 2);
        QCOMPARE(dropLines().size(), 1);
        // The count in the line has at least two digits, which fits the hundred and more posts
        // before.
        QVERIFY2(QRegularExpression("^notice page: [1-9][0-9]+ more requests").match(dropLines().first()).hasMatch(),
                 qPrintable(dropLines().first()));
    }

    // However long it is shown, a notice page that posts "openurl" in a loop opens five
    // addresses at most, one in each two seconds; the rest are dropped with one line.
    void aNoticePageOpensFiveAddressesAtMostEachTimeItIsShown()
    {
        CoreFixture f;
        OpenedLinks links;
        serveNoticePage(f, kOpenLoop);
        LogCapture log;
        const auto spentLines = [&] { return linesHolding(log, "further requests dropped"); };
        f.launch();
        QVERIFY(TestSupport::waitFor([&] { return !links.urls.isEmpty(); }, 15000));
        NVJHInitNoticeView *shown = shownOnKeyWindow<NVJHInitNoticeView>();
        QVERIFY(shown);
        const auto posted = [&] { return TestSupport::evaluate(shown->wkWebView(), "window.n").toInt(); };
        // One address is open before the loop, and each pass moves the clock by one interval. The
        // expected number is 2 after the first pass and 5 after the fourth; passes five to seven
        // must leave it at 5.
        for (int window = 1; window < 8; ++window) {
            f.time.advance(NoticePopupView::OpenIntervalMs);
            const int from = posted();
            // Twenty more posts after the clock has moved make sure the page did try within this
            // interval.
            QVERIFY(TestSupport::waitFor([&] { return posted() > from + 20; }, 15000));
            TestSupport::drainEvents();
            QCOMPARE(links.urls.size(), qMin(window + 1, 5));
        }
        TestSupport::evaluate(shown->wkWebView(), "clearInterval(window.loop)");
        TestSupport::drainEvents();
        QCOMPARE(links.urls.size(), 5);
        // A single line for the whole time the notice is shown, however many requests follow it.
        QCOMPARE(spentLines(), QStringList{"notice page: opened 5 addresses; further requests dropped while it is shown"});
    }

    // An empty image stands for no badge. An age without art of its own, such as 18, gets the
    // badge for 16, and a position that does not consist of two numbers gives no badge at all.
    void ageBadgeFollowsThePropertyList_data()
    {
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("image");
        QTest::newRow("12 landscape") << "12" << "10,20" << QSize(1334, 750) << "NVFUNSDK.bundle/age12";
        QTest::newRow("8 portrait") << "8" << "5,300" << QSize(750, 1334) << "NVFUNSDK.bundle/age8";
        QTest::newRow("other age") << "18" << "0,0" << QSize(1334, 750) << "NVFUNSDK.bundle/age16";
        QTest::newRow("one number") << "12" << "10" << QSize(1334, 750) << "";
        QTest::newRow("three numbers") << "12" << "1,2,3" << QSize(1334, 750) << "";
    }
    void ageBadgeFollowsThePropertyList()
    {
        QFETCH(QString, age);
        QFETCH(QString, position);
        QFETCH(QSize, screen);
        QFETCH(QString, image);
        CoreFixture f;
        // Has to stand before the sign-in start, which places the badge from the property list.
        PlistRoot root(age, position);
        Screen::main().setSize(screen);
        f.core()->nvjh_lightLoginStart();
        Button *badge = f.core()->ageBtn();
        QWidget *rootView = Window::applicationWindow()->rootViewController()->view();
        if (image.isEmpty()) {
            // The button object exists in any case; not being a child of the root view is what
            // keeps it off the screen.
            QVERIFY(badge->parentWidget() != rootView);
            return;
        }
        QCOMPARE(badge->parentWidget(), rootView);
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->currentBackgroundImage(), image);
        const QStringList xy = position.split(',');
        const bool landscape = screen.width() > screen.height();
        // The position gives the corner in design units, the badge is 55 by 80 of them. For
        // "10,20" in landscape that is the scaled frame 10, 20, 55, 80.
        QCOMPARE(badge->geometry(), NVScaleFrame(landscape, xy[0].toInt(), xy[1].toInt(), 55, 80));
        // The topmost child at the badge's centre is the badge itself, so nothing covers it and a
        // tap would reach it.
        QCOMPARE(rootView->childAt(badge->geometry().center()), badge);

        // A role report takes it away; the next sign-in start puts it back.
        f.core()->nvjh_superRoleUpdate("{}");
        QVERIFY(badge->parentWidget() != rootView);
        // Without this second the new sign-in start would be swallowed by the guard against
        // repeats and the badge would stay away.
        f.time.advance(1000);
        f.core()->nvjh_lightLoginStart();
        QCOMPARE(badge->parentWidget(), rootView);
    }

    // A notice's panel is as high as its text asks, from a few lines up to its full size, at
    // every window size: the whole text shows, the close button lies under it inside the panel.
    void noticePanelFitsItsText_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("full");
        // Six sizes, landscape and portrait, each with three lengths of text, give eighteen rows.
        // Forty lines are more than any panel holds, so those rows expect the full height.
        for (const QSize size : {QSize(1334, 750), QSize(750, 1334), QSize(1024, 576), QSize(576, 1024),
                                 QSize(1920, 1080), QSize(1080, 1920)}) {
            const QString name = QString("%1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable(name + " one line")) << size << 1 << false;
            QTest::newRow(qPrintable(name + " three lines")) << size << 3 << false;
            QTest::newRow(qPrintable(name + " forty lines")) << size << 40 << true;
        }
    }
    void noticePanelFitsItsText()
    {
        QFETCH(QSize, screen);
        QFETCH(int, lines);
        QFETCH(bool, full);
        CoreFixture f;
        Screen::main().setSize(screen);
        // The core is not launched here, so the test makes the window visible and key itself.
        Window::applicationWindow()->makeKeyAndVisible();
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QString("第%1行：服务器维护").arg(i + 1);
        const bool landscape = screen.width() > screen.height();

        // Created on the heap because a closed notice deletes itself.
        auto *start = new NVJHInitNoticeView;
        start->binData(initReply("200", {{"notice_title", "公告"}, {"notice_type", "1"}, {"notice_content", text.join("\n")}}));
        start->show();
        auto *age = new NVJHNoticeView;
        age->binData(QJsonObject{{"title", "适龄提示"}, {"content", text.join("\n")}});
        age->show();
        // The design sizes differ by notice and orientation, so each notice is paired with its own
        // largest size.
        const QList<std::pair<NoticePopupView *, QSize>> notices{
            {start, landscape ? QSize(400, 320) : QSize(360, 360)}, {age, landscape ? QSize(435, 360) : QSize(360, 520)}};
        const auto scaled = [landscape](double units) {
            return qRound(landscape ? NVScaleLandscape(units) : NVScalePortrait(units));
        };
        for (const auto &[notice, design] : notices) {
            const QSize most = NVScaleFrame(landscape, 0, 0, design.width(), design.height()).size();
            QCOMPARE(notice->width(), most.width());
            // The texts grow with the panel: their sizes are in its design units.
            QCOMPARE(notice->titleLabel()->font().pixelSize(), scaled(notice == start ? 20 : 18));
            QCOMPARE(notice->textView()->font().pixelSize(), scaled(16));
            QCOMPARE(notice->keyTextView()->font().pixelSize(), scaled(16));
            if (full)
                QCOMPARE(notice->height(), most.height());
            else
                QVERIFY2(notice->height() < most.height(), qPrintable(QString::number(notice->height())));
            TextView *body = notice->textView();
            if (!full) {
                // Every line shows inside the body.
                body->document()->setTextWidth(body->viewport()->width());
                // The document is laid out at the width of the viewport first, since its height
                // depends on where lines wrap. One pixel is left for rounding.
                QVERIFY(body->document()->size().height() <= body->height() + 1);
            }
            QVERIFY(QRect(QPoint(0, 0), notice->size()).contains(body->geometry()));
            if (!full) {
                // No empty band under a short text: what follows it (the button, or the
                // panel's foot) comes close under its last line.
                const double unit = landscape ? NVScaleLandscape(1) : NVScalePortrait(1);
                // The height of the document includes a margin above and below the text. Taking
                // one margin off again gives the bottom of the last line, in the panel's
                // coordinates.
                const double textBottom = body->geometry().top() + body->frameWidth() + body->document()->size().height() -
                                          body->document()->documentMargin();
                // The start-up notice has its button under the text. The age notice has it in the
                // top corner, so there the bottom of the body is measured instead.
                const int next = notice == start ? notice->closeBtn()->geometry().top() : body->geometry().bottom();
                QVERIFY2(next - textBottom <= 20 * unit, qPrintable(QString::number((next - textBottom) / unit)));
            }
            {
                // One band in both notices: no deeper than its title's line with 8 units over and
                // under it, and centred on the title.
                const double unit = landscape ? NVScaleLandscape(1) : NVScalePortrait(1);
                // Draws this notice alone, so the second one on the same window does not get into
                // the picture.
                const QImage shown = notice->grab().toImage();
                const QColor band = NoticePalette::band;
                // Looks at one column, a fifth of the way across, and allows a difference of 3 in
                // each colour channel.
                const auto onBand = [&](int y) {
                    const QColor c = shown.pixelColor(shown.width() / 5, y);
                    return qAbs(c.red() - band.red()) <= 3 && qAbs(c.green() - band.green()) <= 3
                        && qAbs(c.blue() - band.blue()) <= 3;
                };
                // Finds the first row in the band's colour and then the first row after it that is
                // not. If the colour is not found, both end at the picture's height and the
                // comparison with the title's centre fails.
                int top = 0;
                while (top < shown.height() && !onBand(top))
                    ++top;
                int bottom = top;
                while (bottom < shown.height() && onBand(bottom))
                    ++bottom;
                const QRect title = notice->titleLabel()->geometry();
                // A title of 24 units may have a band of 41: 8 above, 8 below and 1 for rounding.
                QVERIFY2((bottom - top) / unit <= title.height() / unit + 16 + 1,
                         qPrintable(QString("band %1 units deep").arg((bottom - top) / unit)));
                QVERIFY2(qAbs((top + bottom) / 2.0 - title.center().y()) <= 3 * unit,
                         qPrintable(QString("band %1..%2, title %3..%4").arg(top).arg(bottom).arg(title.top()).arg(title.bottom())));
            }
            if (notice == start) {
                QVERIFY(notice->closeBtn()->geometry().top() >= body->geometry().bottom());
                QVERIFY(QRect(QPoint(0, 0), notice->size()).contains(notice->closeBtn()->geometry()));
            }
            notice->closeBtn()->click();
        }
        // Lets the closed notices be deleted before the fixture goes.
        TestSupport::drainEvents();
    }

    // A page notice's box spans the field inside the border drawn in the art, clear of that
    // border, at every window size, and is no higher than its page asks.
    void startupNoticePageFillsTheArtsField_data()
    {
        QTest::addColumn<QSize>("screen");
        for (const QSize size : {QSize(1334, 750), QSize(750, 1334), QSize(1024, 576), QSize(576, 1024),
                                 QSize(1920, 1080), QSize(1080, 1920)})
            QTest::newRow(qPrintable(QString("%1x%2").arg(size.width()).arg(size.height()))) << size;
    }
    void startupNoticePageFillsTheArtsField()
    {
        QFETCH(QSize, screen);
        CoreFixture f;
        Screen::main().setSize(screen);
        Window::applicationWindow()->makeKeyAndVisible();
        f.aggregation.route("/page", FakeReply::text("<!doctype html><html><body style=\"margin:8px\"><p>停服维护</p>"
                                                     "<p>维护期间无法登录游戏</p></body></html>",
                                                     200, "text/html"));
        auto *notice = new NVJHInitNoticeView;
        notice->binData(initReply("200", {{"notice_title", "公告"}, {"notice_type", "2"},
                                          {"notice_url", f.aggregation.url("/page")}}));
        notice->show();
        QPointer<NVJHInitNoticeView> guard(notice);
        // Closes the notice even when a check returns early. The pointer is guarded because the
        // notice deletes itself when closed.
        const auto closeNotice = qScopeGuard([guard] {
            if (guard)
                guard->closeBtn()->click();
            TestSupport::drainEvents();
        });
        // The panel takes the page's height once the page has loaded.
        const int full = notice->height();
        QVERIFY(TestSupport::waitFor([&] { return notice->height() < full; }, 20000));

        const bool landscape = screen.width() > screen.height();
        const double unit = landscape ? NVScaleLandscape(1) : NVScalePortrait(1);
        // The art's inner border runs inside 19.5 and 380.5 of its 400 units across, from 45.5
        // of its 360 units down to 11.5 above its foot's bottom.
        const QRectF art(notice->backBg()->mapTo(notice, QPoint(0, 0)), notice->backBg()->size());
        // The border's place is given in units of the art and scaled to its drawn size: with art
        // 800 pixels wide the field runs from 39 to 761. The lower edge is measured from the
        // panel's bottom, since the panel may be shorter than its art.
        const QRectF field(QPointF(art.left() + art.width() * 19.5 / 400, art.top() + art.height() * 45.5 / 360),
                           QPointF(art.left() + art.width() * 380.5 / 400, notice->height() - art.height() * 11.5 / 360));
        const QRectF box(notice->wkWebView()->geometry());
        QVERIFY2(field.contains(box), qPrintable(QString("box %1,%2 %3x%4 field %5,%6 %7x%8")
                                                     .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                                     .arg(field.x()).arg(field.y()).arg(field.width()).arg(field.height())));
        // Lying inside the field would also be true of a much too narrow box; at most 6 units may
        // stay free on either side.
        QVERIFY2(box.left() - field.left() <= 6 * unit, qPrintable(QString::number((box.left() - field.left()) / unit)));
        QVERIFY2(field.right() - box.right() <= 6 * unit, qPrintable(QString::number((field.right() - box.right()) / unit)));
        // The page grows with the panel too: its two paragraphs take the same design height
        // (some 90 units) at every window size, once the page has drawn at the panel's size.
        const auto pageUnits = [&] { return notice->wkWebView()->height() / unit; };
        // The result is not checked here, because the next line does so and prints the measured
        // height when it fails.
        TestSupport::waitFor([&] { return pageUnits() <= 130; }, 5000);
        QVERIFY2(pageUnits() >= 70 && pageUnits() <= 130, qPrintable(QString::number(pageUnits())));
        // The close button lies under the box, inside the field.
        QVERIFY(notice->closeBtn()->geometry().top() >= box.bottom());
        QVERIFY(field.contains(QRectF(notice->closeBtn()->geometry())));
    }

    void ageBadgeTapShowsTheAgeNotice()
    {
        CoreFixture f;
        // Gives the badge an age and a valid position; without both numbers there would be nothing
        // to tap.
        PlistRoot root("16", "20,20");
        Screen::main().setSize(QSize(750, 1334));
        f.launch();
        // The age notice comes from the props service, not from the aggregation service that
        // answers "/init". The route is ready before the tap asks for it.
        f.props.route("/notice/index", FakeReply::json(QJsonDocument(QJsonObject{
                                           {"code", 200}, {"data", QJsonObject{{"title", "适龄提示"}, {"content", "本游戏适合16岁以上"}}}})));
        f.core()->nvjh_lightLoginStart();
        QTest::mouseClick(f.core()->ageBtn(), Qt::LeftButton);
        QVERIFY(TestSupport::waitFor([] { return shownOnKeyWindow<NVJHNoticeView>() != nullptr; }));
        const FakeRequest request = f.props.requestsTo("/notice/index").value(0);
        QCOMPARE(request.method, QByteArray("GET"));
        // Compared as raw text, so the order of the two parameters counts as well.
        QCOMPARE(request.rawQuery, QByteArray("game_id=1001&platform_id=256"));

        NVJHNoticeView *notice = shownOnKeyWindow<NVJHNoticeView>();
        QCOMPARE(notice->titleLabel()->text(), QString("适龄提示"));
        QCOMPARE(notice->textView()->text(), QString("本游戏适合16岁以上"));
        QCOMPARE(notice->backBg()->imageName(), QString("NVFUNSDK.bundle/portrait/bg_notice"));
        // One short line: the panel is as high as its text, not its full 520.
        QCOMPARE(notice->width(), NVScaleFrame(false, 0, 0, 360, 520).width());
        QVERIFY(notice->height() < NVScaleFrame(false, 0, 0, 360, 520).height());
        // The button spans 290 to 355 of the 360 units across and begins at the panel's top edge,
        // so its place does not depend on how high the text makes the panel.
        QCOMPARE(notice->closeBtn()->geometry(), NVScaleFrame(false, 290, 0, 65, 65));
        QVERIFY(!notice->wkWebView()->isVisible());
        QVERIFY(!notice->keyTextView()->isVisible());

        // Any other reply shows nothing.
        f.props.route("/notice/index", FakeReply::json(QJsonDocument(QJsonObject{{"code", "500"}})));
        notice->closeBtn()->click();
        QVERIFY(TestSupport::waitFor([] { return shownOnKeyWindow<NVJHNoticeView>() == nullptr; }));
        QTest::mouseClick(f.core()->ageBtn(), Qt::LeftButton);
        // The second reply on this path, counting the one that showed the notice. Only once it has
        // been handled does the absence of a notice mean anything.
        QVERIFY(f.waitForReply("/notice/index", 2));
        QVERIFY(!shownOnKeyWindow<NVJHNoticeView>());
    }
};

H5HOST_TEST(NoticesTest)

#include "tst_notices.moc"
