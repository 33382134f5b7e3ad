#include "HostTestSupport.h"

#include "Application.h"
#include "ApplicationDelegate.h"
#include "FakeService.h"
#include "LogCapture.h"
#include "NVJHInitNoticeView.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJCouponsVC.h"
#include "TJLoginRzView.h"
#include "TJLoginWebView.h"
#include "TJSuCouponVC.h"
#include "TJSuOrderVC.h"
#include "TJSuUserVC.h"
#include "TJSuWebVC.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "WebView.h"

#include <QDesktopServices>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>
#include <QWebEngineView>
#include <memory>

using HostTest::evaluate;

namespace {

const QStringList kDesktopSchemes{"smb", "ssh", "mailto"};

// Stands in for the desktop's programs: records every address the desktop is asked to open.
class DesktopHandlers : public QObject
{
    Q_OBJECT
public:
    DesktopHandlers()
    {
        for (const QString &scheme : kDesktopSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~DesktopHandlers() override
    {
        for (const QString &scheme : kDesktopSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

// A page that is one link over the whole view, and counts the clicks that reach it.
FakeReply linkPage(const FakeRequest &request)
{
    return FakeReply::text("<html><body style='margin:0'>"
                           "<a id=link href='" + request.queryValue("to").toUtf8() + "' "
                           "style='position:fixed;left:0;top:0;right:0;bottom:0;display:block'>link</a>"
                           "<script>window.clicks = 0; document.addEventListener('click', () => ++window.clicks);"
                           "window.CallbackFromIOS = () => {};</script></body></html>",
                           200, "text/html");
}

// A click of the player's, as the engine receives it from the window system.
void clickIn(WebView *view)
{
    QWidget *surface = view->findChild<QWebEngineView *>()->focusProxy();
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
}

// Hears the addresses of the application's own schemes, as the desktop hands them in.
struct IncomingURLs : ApplicationDelegate {
    QStringList urls;
    bool applicationOpenURLOptions(const RawURL &url, const QVariantMap &) override
    {
        urls << url.text();
        return true;
    }
};

// Each screen's way to the game box, with the address the sign-in reply gave for it.
void openTheGameBoxFrom(const QString &screen)
{
    if (screen == "user centre") {
        TJSuUserVC centre;
        centre.goToOtherVC(10);
    } else if (screen == "reservations") {
        TJSuOrderVC games;
        // Its list belongs to its view, as when the screen is shown.
        games.view();
        games.didSelectRowAt(games.tableView(), {0, 0});
    } else if (screen == "coupon choice") {
        TJCouponsVC coupons;
        coupons.goToGameBox();
    } else if (screen == "coupon centre") {
        TJSuCouponVC coupons;
        coupons.goToBox();
    } else if (screen == "identity form") {
        TJLoginRzView form;
        form.doReceive();
    } else if (screen == "service page") {
        TJSuWebVC page;
        page.webViewDecidePolicyForNavigationAction(nullptr, NavigationAction{QUrl("tarvocms://rw"), true, true});
    }
}

} // namespace

class OutsideLinksTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Settings::resetForTesting(); }

    // The game box's address comes with the sign-in reply: each screen that leads there opens it
    // only as a web page, in the browser. A mail address reaches no program of the desktop, and
    // the application's own payment-return address is not taken in as a payment's result.
    void aReplysGameBoxLinkOpensOnlyAsAWebPage_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        for (const QString screen : {"user centre", "reservations", "coupon choice", "coupon centre",
                                     "identity form", "service page"}) {
            QTest::newRow(qPrintable(screen + ", web page")) << screen << "https://box.example/home?ag=1" << true;
            QTest::newRow(qPrintable(screen + ", mail")) << screen << "mailto:someone@evil.example" << false;
            QTest::newRow(qPrintable(screen + ", own payment return"))
                << screen << "TarvoCmsAliPayScheme3001://safepay/?resultStatus=9000&memo=ok" << false;
        }
    }
    void aReplysGameBoxLinkOpensOnlyAsAWebPage()
    {
        QFETCH(QString, screen);
        QFETCH(QString, link);
        QFETCH(bool, opened);
        Application &app = Application::sharedApplication();
        QStringList browser;
        app.setURLHandler("https", [&](const RawURL &url) {
            browser << url.text();
            return true;
        });
        DesktopHandlers desktop;
        IncomingURLs incoming;
        ApplicationDelegate *previous = app.delegate();
        app.setDelegate(&incoming);
        auto restore = qScopeGuard([&] {
            app.setDelegate(previous);
            app.setURLHandler("https", nullptr);
        });
        ShareVale::sharedInstance()->setIosWapBoxUrl(link);

        openTheGameBoxFrom(screen);
        TestSupport::drainEvents();
        QCOMPARE(browser, opened ? QStringList{link} : QStringList());
        QCOMPARE(desktop.opened, QList<QUrl>());
        QCOMPARE(incoming.urls, QStringList());
    }

    // Whatever web view shows a page, a link of a scheme the desktop would open (a file share,
    // a shell, a mail program) goes nowhere: no program of the desktop hears of it.
    void aClickedLinkOfAnotherSchemeReachesNoDesktopProgram_data()
    {
        QTest::addColumn<QString>("viewKind");
        QTest::addColumn<QString>("target");
        for (const QString kind : {"start-up notice", "game page", "anti-addiction page"}) {
            QTest::newRow(qPrintable(kind + ", smb")) << kind << "smb://evil.example/share";
            QTest::newRow(qPrintable(kind + ", ssh")) << kind << "ssh://evil.example";
            QTest::newRow(qPrintable(kind + ", mailto")) << kind << "mailto:someone@evil.example";
        }
    }
    void aClickedLinkOfAnotherSchemeReachesNoDesktopProgram()
    {
        QFETCH(QString, viewKind);
        QFETCH(QString, target);
        FakeService pages;
        pages.route("/link", &linkPage);
        const QString address = pages.url("/link?to=" + QUrl::toPercentEncoding(target));
        DesktopHandlers desktop;
        RecordingCore core;

        QWidget window;
        window.resize(667, 375);
        WebView *view = nullptr;
        std::unique_ptr<Host::ViewController> game;
        if (viewKind == "start-up notice") {
            auto *notice = new NVJHInitNoticeView;
            notice->setParent(&window);
            notice->setGeometry(window.rect());
            notice->binData(QJsonObject{{"code", "200"},
                                        {"data", QJsonObject{{"notice_data", QJsonObject{{"notice_title", "公告"},
                                                                                         {"notice_type", "2"},
                                                                                         {"notice_url", address}}}}}});
            view = notice->wkWebView();
        } else if (viewKind == "game page") {
            Settings::setOverride("game", "page_url", address);
            game = std::make_unique<Host::ViewController>();
            game->view()->setParent(&window);
            game->view()->resize(window.size());
            view = game->wkWebView();
        } else {
            auto *panel = new TJLoginWebView(&window);
            panel->setName("防沉迷");
            panel->setUrl(address);
            view = panel->webView();
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(view->isVisible() && !view->size().isEmpty());
        QVERIFY(TestSupport::waitFor([&] { return evaluate(view, "typeof window.clicks").toString() == "number"; },
                                     20000));

        LogCapture log;
        const auto refused = [&] {
            for (const LogCapture::Line &line : log.lines()) {
                if (line.message.startsWith("address refused"))
                    return true;
            }
            return false;
        };
        // The view may take a moment before its first input reaches the page: clicked again
        // until a click has landed (each one is refused the same way).
        QVERIFY(TestSupport::waitFor(
            [&] {
                if (evaluate(view, "window.clicks").toInt() > 0)
                    return true;
                clickIn(view);
                return false;
            },
            20000));
        QVERIFY(TestSupport::waitFor([&] { return refused() || !desktop.opened.isEmpty(); }, 10000));
        TestSupport::drainEvents();
        QCOMPARE(desktop.opened, QList<QUrl>());
        QCOMPARE(view->URL(), QUrl(address));
    }
};

H5HOST_TEST(OutsideLinksTest)

#include "tst_outsidelinks.moc"
