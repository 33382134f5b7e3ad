#include "AppRun.h"
#include "XScreen.h"

#include "FakeService.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <csignal>

namespace {

// A game page that reports what it finds in its web storage (/found), then, on its first run,
// keeps a value in local storage, in IndexedDB and in a cookie for a day, with a session cookie
// beside it, and says so (/stored). A cookie set from a script reaches the browser's store on
// its own way, apart from the page's requests: the page says so again until its request
// carries the cookie, so the quit comes only once the store holds it.
const QByteArray kGamePage = R"(<!DOCTYPE html>
<html><body>game
<script>
function database() {
  return new Promise(function (done, fail) {
    var open = indexedDB.open('game', 1);
    open.onupgradeneeded = function () { open.result.createObjectStore('saves'); };
    open.onsuccess = function () { done(open.result); };
    open.onerror = function () { fail(open.error); };
  });
}
function transact(mode, work) {
  return database().then(function (db) {
    return new Promise(function (done, fail) {
      var t = db.transaction('saves', mode);
      var request = work(t.objectStore('saves'));
      t.oncomplete = function () { done(request.result); };
      t.onerror = function () { fail(t.error); };
    });
  });
}
transact('readonly', function (s) { return s.get('best'); }).then(function (saved) {
  var found = new URLSearchParams({local: localStorage.getItem('best') || '', indexed: saved || '',
                                   cookie: document.cookie});
  return fetch('/found?' + found).then(function () {
    if (localStorage.getItem('best'))
      return;
    localStorage.setItem('best', '2048');
    document.cookie = 'kept=day; max-age=86400; path=/';
    document.cookie = 'session=run; path=/';
    return transact('readwrite', function (s) { return s.put('4096', 'best'); }).then(function tell() {
      return fetch('/stored').then(function (r) { return r.text(); }).then(function (answer) {
        if (answer !== 'ok')
          return new Promise(function (later) { setTimeout(later, 50); }).then(tell);
      });
    });
  });
});
</script></body></html>)";

} // namespace

// The game page's web storage outlives the application: what it kept in one run (local storage,
// IndexedDB, a cookie with a lifetime) is there in the next, after a window close; a session
// cookie is not. The store lies in the user's data folder, for the user only.
class WebStorageDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void whatAPageKeepsIsThereAtTheNextStart_data()
    {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("window closed") << false;
        // The desktop session's end: the same quit, so nothing the page kept is lost.
        QTest::newRow("SIGTERM") << true;
    }
    void whatAPageKeepsIsThereAtTheNextStart()
    {
        QFETCH(bool, bySignal);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        XScreen x;
        QVERIFY2(x.isOpen(), "no X display");
        // One origin for both runs: the page's storage belongs to it.
        FakeService game;
        game.route("/game", FakeReply::text(kGamePage, 200, "text/html"));
        game.route("/found", FakeReply::text("ok"));
        const auto carriesTheCookie = [](const FakeRequest &request) {
            return request.header("Cookie").contains("kept=day");
        };
        game.route("/stored", [carriesTheCookie](const FakeRequest &request) {
            return FakeReply::text(carriesTheCookie(request) ? "ok" : "again");
        });

        AppRun app;
        QVERIFY2(app.isValid(), qPrintable(app.error()));
        app.set("H5HOST_GAME_PAGE_URL", game.url("/game"));
        const auto found = [&] { return game.requestsTo("/found"); };

        QVERIFY(app.start());
        QVERIFY(app.waitForWindow(x) != 0);
        const auto stored = [&] {
            const auto requests = game.requestsTo("/stored");
            return std::any_of(requests.begin(), requests.end(), carriesTheCookie);
        };
        QVERIFY2(TestSupport::waitFor(stored, 60000), app.output().constData());
        const qsizetype storedAsks = game.requestsTo("/stored").size();
        QCOMPARE(found().size(), 1);
        QCOMPARE(found().first().queryValue("local"), QString());
        QCOMPARE(found().first().queryValue("indexed"), QString());
        if (bySignal) {
            ::kill(pid_t(app.process().processId()), SIGTERM);
            QVERIFY2(app.exitsCleanly(), app.output().constData());
        } else {
            QVERIFY2(app.closeWindowAndWait(x), app.output().constData());
        }

        const QString store = app.folder("data") + "/com.h5host.demo/web";
        QVERIFY(TestSupport::isUsersOnlyFolder(store));
        QVERIFY(QDirIterator(store, QDir::Files, QDirIterator::Subdirectories).hasNext());

        QVERIFY(app.start());
        QVERIFY(app.waitForWindow(x) != 0);
        QVERIFY2(TestSupport::waitFor([&] { return found().size() == 2; }, 60000), app.output().constData());
        const FakeRequest again = found().last();
        QCOMPARE(again.queryValue("local"), QString("2048"));
        QCOMPARE(again.queryValue("indexed"), QString("4096"));
        QCOMPARE(again.queryValue("cookie"), QString("kept=day"));
        QCOMPARE(again.header("Cookie"), QByteArray("kept=day"));
        QVERIFY2(app.closeWindowAndWait(x), app.output().constData());
        QCOMPARE(game.requestsTo("/stored").size(), storedAsks);
        QVERIFY2(!app.output().contains("Release of profile requested"), app.output().constData());
    }
};

H5HOST_TEST(WebStorageDesktopTest)
#include "tst_desktopwebstorage.moc"
