#include "HostTestSupport.h"

#include "AlertController.h"
#include "Dispatch.h"
#include "Json.h"
#include "LogCapture.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "WebView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

using HostTest::evaluate;

namespace {

QJsonObject parseObject(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QStringList keysInOrder(const QString &json)
{
    // QJsonObject sorts keys; read them in the order the text gives.
    QStringList keys;
    const QRegularExpression key(QStringLiteral("^\\s*\"([^\"]+)\"\\s*:"), QRegularExpression::MultilineOption);
    for (auto it = key.globalMatch(json); it.hasNext();)
        keys << it.next().captured(1);
    return keys;
}

} // namespace

class BridgeTest : public QObject
{
    Q_OBJECT
private slots:
    void badMessagesAreDroppedWithoutAnswer()
    {
        RecordingCore core;
        auto screen = HostTest::gameScreen();
        QCOMPARE(core.calls, QStringList{"setStartLoginListener"});
        core.calls.clear();

        const QString role = "\"role_id\":\"1\",\"role_name\":\"n\",\"service_id\":\"2\",\"service_name\":\"s\"";
        const QStringList bodies{
            "'not json'",
            "'{\"action\":\"login\"'",
            "'[{\"action\":\"login\"}]'",
            "'\"login\"'",
            "null",
            "42",
            // an object body is not text: its "%@" form is not JSON
            "{action: 'login'}",
            "'{\"action\":\"Login\"}'",
            "'{\"action\":\"LOGOUT\"}'",
            "'{\"action\":\"uploadgameroleinfo\",\"data\":{" + role + "}}'",
            "'{\"action\":\"unknown\",\"data\":{" + role + "}}'",
            "'{\"action\":[\"login\"]}'",
            "'{\"data\":{\"action\":\"login\"}}'",
            "'{\"action\":\"uploadGameRoleInfo\",\"data\":\"" + QString(role).replace("\"", "\\\\\"") + "\"}'",
            "'{\"action\":\"uploadGameRoleInfo\",\"data\":[1,2,3]}'",
            "'{\"action\":\"uploadGameRoleInfo\"}'",
            // very large: a valid action that is still not acted on
            "'{\"action\":\"logout\",\"data\":{\"x\":\"' + 'x'.repeat(2 * 1024 * 1024) + '\"}}'",
        };
        for (const QString &body : bodies)
            HostTest::postAndSettle(screen.get(), core, body);
        QCOMPARE(core.calls, QStringList(bodies.size(), "login"));
        QVERIFY(HostTest::received(screen.get()).isEmpty());
    }

    void roleMessagesAreCheckedAndCompleted()
    {
        RecordingCore core;
        auto screen = HostTest::gameScreen();

        // The four required fields alone: defaults fill the rest.
        HostTest::postAndSettle(screen.get(), core,
                                "JSON.stringify({action:'uploadGameRoleInfo', data:{role_id:'r1', service_id:'7',"
                                "service_name:'一区', role_name:'剑客'}})");
        QCOMPARE(core.roles.size(), 1);
        QCOMPARE(keysInOrder(core.roles[0]), (QStringList{"super_user_id", "service_id", "service_name", "role_id",
                                                          "role_name", "role_level", "power_value", "describe",
                                                          "money", "experience"}));
        QCOMPARE(parseObject(core.roles[0]),
                 (QJsonObject{{"super_user_id", ""}, {"service_id", "7"}, {"service_name", "一区"},
                              {"role_id", "r1"}, {"role_name", "剑客"}, {"role_level", "1"},
                              {"power_value", "(null)"}, {"describe", ""}, {"money", "金币"}, {"experience", ""}}));

        struct Case {
            const char *data;
            bool passes;
            const char *roleLevel;
        };
        const Case cases[] = {
            {"role_id:'r', service_id:'1', service_name:'s', role_name:''", false, nullptr},
            {"role_id:'r', service_id:'1', service_name:'s'", false, nullptr},
            {"role_id:'(null)', service_id:'1', service_name:'s', role_name:'n'", false, nullptr},
            {"role_id:'r', service_id:'', service_name:'s', role_name:'n'", false, nullptr},
            {"role_id:'r', service_id:'1', role_name:'n'", false, nullptr},
            {"role_id:'r', service_id:'1', service_name:'s', role_name:'n', role_level:'(null)'", true, "1"},
            {"role_id:'r', service_id:'1', service_name:'s', role_name:'n', role_level:''", true, "1"},
            // numbers are read as their text
            {"role_id:12, service_id:3, service_name:'s', role_name:'n', role_level:45, power_value:6.5", true, "45"},
        };
        for (const Case &c : cases) {
            core.roles.clear();
            HostTest::postAndSettle(screen.get(), core,
                                    QString("JSON.stringify({action:'uploadGameRoleInfo', data:{%1}})").arg(c.data));
            QCOMPARE(core.roles.size(), c.passes ? 1 : 0);
            if (c.passes)
                QCOMPARE(parseObject(core.roles[0]).value("role_level").toString(), QString(c.roleLevel));
        }
        QCOMPARE(parseObject(core.roles[0]).value("role_id").toString(), QString("12"));
        QCOMPARE(parseObject(core.roles[0]).value("power_value").toString(), QString("6.5"));
        QVERIFY(HostTest::received(screen.get()).isEmpty());
    }

    void signInUserIdTravelsWithLaterMessages()
    {
        RecordingCore core;
        auto screen = HostTest::gameScreen();
        core.delegate()->nvjh_LightGetChannelLoginCallBack(
            {{"channel_id", "256"}, {"super_user_id", "u-77"}, {"token", "tok-123"}, {"auth", "1"}, {"birthday", "2007-10-12"}});
        QVERIFY(TestSupport::waitFor([&] { return HostTest::received(screen.get()).size() == 1; }));
        const QJsonObject login = parseObject(HostTest::received(screen.get())[0]);
        QCOMPARE(login, (QJsonObject{{"action", "loginNotify"},
                                     {"data", QJsonObject{{"super_user_id", "u-77"}, {"token", "tok-123"}}}}));
        QCOMPARE(screen->serviceToken(), QString("tok-123"));

        HostTest::postAndSettle(screen.get(), core,
                                "JSON.stringify({action:'uploadGameRoleInfo', data:{role_id:'r', service_id:'1',"
                                "service_name:'s', role_name:'n'}})");
        QCOMPARE(parseObject(core.roles.value(0)).value("super_user_id").toString(), QString("u-77"));

        // An order reaches the core after the message returns, missing keys as "(null)".
        HostTest::postAndSettle(screen.get(), core, "JSON.stringify({action:'pay', data:{money:'6', game_order_sn:'g-1'}})");
        QCOMPARE(core.orders.size(), 1);
        QCOMPARE(keysInOrder(core.orders[0]), (QStringList{"good_id", "good_name", "game_order_sn", "role_level",
                                                           "super_user_id", "money", "service_id", "service_name",
                                                           "role_id", "role_name", "remark"}));
        const QJsonObject order = parseObject(core.orders[0]);
        QCOMPARE(order.value("super_user_id").toString(), QString("u-77"));
        QCOMPARE(order.value("game_order_sn").toString(), QString("g-1"));
        QCOMPARE(order.value("good_id").toString(), QString("(null)"));
        QCOMPARE(order.value("role_level").toString(), QString("(null)"));

        // The remaining actions, spelled exactly.
        core.calls.clear();
        for (const char *action : {"logout", "openStore", "openResourseStore", "onOpenSuperDiscount"})
            HostTest::postAndSettle(screen.get(), core, QString("'{\"action\":\"%1\"}'").arg(action));
        QCOMPARE(core.calls, (QStringList{"logout", "login", "openGmShop", "login", "openResourceStore", "login",
                                          "openSuperDiscount", "login"}));
    }

    void callbacksReachThePageUnchanged()
    {
        RecordingCore core;
        auto screen = HostTest::gameScreen();
        const QString tricky = QString::fromUtf8("a'b\"c\\d\ne\rf\u2028g\u2029h </script> 中文 \\u0041 ''");
        core.delegate()->getPaySuccessCallBack({{"order_id", tricky}, {"cpOrder", "cp'1"}});
        core.delegate()->getPayFailCallBack({{"order_id", 99}, {"cpOrder", "cp-2"}});
        core.delegate()->getUpdateRoleCallBack({{"code", "200"}});
        core.delegate()->rechargeCallBack("openChargeView");
        core.delegate()->canEnterListenCallBack("1");
        QVERIFY(TestSupport::waitFor([&] { return HostTest::received(screen.get()).size() == 4; }));
        TestSupport::drainEvents();
        const QStringList got = HostTest::received(screen.get());
        QCOMPARE(got.size(), 4);

        const QJsonObject success{{"action", "payNotify"},
                                  {"data", QJsonObject{{"status", "1"}, {"order_id", tricky}, {"channel_order", tricky},
                                                       {"cp_order", "cp'1"}}}};
        // The page gets the very JSON text that was written, as its one argument.
        QCOMPARE(got[0], QString::fromUtf8(Json::compact(success)));
        QCOMPARE(parseObject(got[0]), success);
        QCOMPARE(parseObject(got[1]),
                 (QJsonObject{{"action", "payNotify"},
                              {"data", QJsonObject{{"status", "2"}, {"order_id", "99"}, {"channel_order", "99"},
                                                   {"cp_order", "cp-2"}}}}));
        QCOMPARE(parseObject(got[2]), (QJsonObject{{"action", "uploadGameRoleInfo"}, {"data", ""}}));
        QCOMPARE(parseObject(got[3]), (QJsonObject{{"action", "goPay"}}));
    }

    void logoutReloadsTheGamePage()
    {
        RecordingCore core;
        auto screen = HostTest::gameScreen();
        evaluate(screen->wkWebView(), "window.marker = 'before'");
        screen->activityIndicator()->stopAnimating();
        core.delegate()->logOutCallBack("success");
        QVERIFY(screen->activityIndicator()->isAnimating());
        QVERIFY(TestSupport::waitFor(
            [&] { return evaluate(screen->wkWebView(), "String(window.marker) + typeof window.received").toString()
                      == "undefinedobject"; },
            20000));
        QCOMPARE(screen->wkWebView()->URL(), Host::ViewController::gamePageURL());
    }

    // A page that posts in a loop: the lines about its messages come in a burst, then as one
    // count of the rest once the window has passed.
    void aFloodOfPageMessagesIsLoggedInABurstThenCounted()
    {
        RecordingCore core;
        // The clock first: the screen's timers are armed on it and cancelled on it as the screen goes.
        TestSupport::ManualClockScope time;
        auto screen = HostTest::gameScreen();
        LogCapture log;
        const auto messageLines = [&] {
            QStringList lines;
            for (const LogCapture::Line &line : log.lines()) {
                if (line.message.contains("not a JSON object dropped") || line.message.contains("page messages dropped"))
                    lines << line.message;
            }
            return lines;
        };
        evaluate(screen->wkWebView(), "for (let i = 0; i < 300; ++i) post('not json ' + i); 0");
        HostTest::postAndSettle(screen.get(), core, "'not json, last'");
        QCOMPARE(messageLines().size(), 20);
        time.advance(5000);
        const QStringList lines = messageLines();
        QCOMPARE(lines.size(), 21);
        // 301 messages that are not JSON and the marker's action (a debug line, on while captured).
        QCOMPARE(lines.last(), QString("282 lines about page messages dropped"));
    }

    // A renderer that dies takes the game with it: the page is loaded again, with a log line,
    // and the signed-in session stays (no logout, the same user id on later messages).
    void aDeadRendererLoadsTheGamePageAgain()
    {
        RecordingCore core;
        auto screen = HostTest::gameScreen();
        WebView *view = screen->wkWebView();
        screen->nvjh_LightGetChannelLoginCallBack({{"super_user_id", "u42"}, {"token", "t42"}});
        evaluate(view, "window.marker = 'before'");
        screen->activityIndicator()->stopAnimating();
        const qint64 renderer = view->page()->renderProcessPid();
        QVERIFY(renderer > 0);
        QSignalSpy loads(view->page(), &QWebEnginePage::loadFinished);
        {
            LogCapture log;
            QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
            // A page without a renderer answers no script: wait for the new page first (after the
            // empty document that brings its renderer up).
            QVERIFY(TestSupport::waitFor([&] { return !loads.isEmpty() && view->URL() == Host::ViewController::gamePageURL(); },
                                         30000));
            QVERIFY(std::any_of(log.lines().cbegin(), log.lines().cend(), [](const LogCapture::Line &line) {
                return line.category == "h5host.host" && line.message.contains("renderer ended");
            }));
        }
        QCOMPARE(loads.last().first().toBool(), true);
        QVERIFY(view->page()->renderProcessPid() != renderer);
        QCOMPARE(view->URL(), Host::ViewController::gamePageURL());
        QVERIFY(TestSupport::waitFor(
            [&] { return evaluate(view, "String(window.marker) + typeof window.received").toString() == "undefinedobject"; },
            20000));
        QVERIFY(!core.calls.contains("logout"));
        QCOMPARE(screen->super_user_id(), QString("u42"));
        HostTest::postAndSettle(screen.get(), core, "JSON.stringify({action:'pay', data:{money:'6', game_order_sn:'g-1'}})");
        QCOMPARE(core.orders.size(), 1);
        QCOMPARE(parseObject(core.orders[0]).value("super_user_id").toString(), QString("u42"));
    }

    // A renderer killed right after each load, again and again: every page the game is shown
    // with again has its bridge before its own first script runs (no load without it, which the
    // check after a load would mend only by loading once more), and its messages reach the core.
    void theBridgeIsThereAfterEveryReloadOfARendererThatKeepsDying()
    {
        RecordingCore core;
        auto screen = HostTest::gameScreen();
        WebView *view = screen->wkWebView();
        // Each cycle kills the renderer, and the renderer of the page loaded again the moment
        // that page has loaded; the page after that is looked at.
        int killsLeft = 0;
        int loadedSinceKill = 0;
        QObject guard;
        connect(view->page(), &QWebEnginePage::loadFinished, &guard, [&](bool ok) {
            // The game page's loads (after a renderer's end an empty document comes first).
            if (!ok || view->title() != "bridge")
                return;
            if (killsLeft > 0) {
                --killsLeft;
                loadedSinceKill = 0;
                ::kill(pid_t(view->page()->renderProcessPid()), SIGKILL);
                return;
            }
            ++loadedSinceKill;
        });
        constexpr int cycles = 15;
        for (int cycle = 0; cycle < cycles; ++cycle) {
            const qint64 renderer = view->page()->renderProcessPid();
            QVERIFY(renderer > 0);
            killsLeft = 1;
            loadedSinceKill = 0;
            QCOMPARE(::kill(pid_t(renderer), SIGKILL), 0);
            QVERIFY2(TestSupport::waitFor([&] { return killsLeft == 0 && loadedSinceKill > 0; }, 60000),
                     qPrintable(QString("cycle %1").arg(cycle)));
            QVERIFY2(TestSupport::waitFor([&] { return evaluate(view, "window.bridgeAtLoad === true").toBool(); }, 20000),
                     qPrintable(QString("cycle %1: no bridge").arg(cycle)));
        }
        const QString loads = evaluate(view, "sessionStorage.getItem('bridgeAtLoads')").toString();
        QVERIFY2(loads.count('1') > cycles && loads.count('0') == 0, qPrintable(loads));
        HostTest::postAndSettle(screen.get(), core, "JSON.stringify({action:'logout'})");
        QVERIFY(core.calls.contains("logout"));
    }

    void confirmAndPromptPanelsAskThePlayer()
    {
        RecordingCore core;
        auto screen = HostTest::gameScreen();
        WebView *view = screen->wkWebView();

        // Taps the first action titled `title` of the alert once it is up, as a player would.
        QStringList seen;
        // Each poll re-posts itself until its alert is up; the list owns them (a poll holding
        // its own shared pointer would never be freed).
        std::vector<std::unique_ptr<std::function<void()>>> polls;
        auto answer = [&](const QString &title, const QString &typed = QString()) {
            auto *poll = polls.emplace_back(std::make_unique<std::function<void()>>()).get();
            *poll = [&, title, typed, poll] {
                auto *alert = qobject_cast<AlertController *>(screen->presentedViewController());
                if (!alert) {
                    Dispatch::mainAsync(*poll);
                    return;
                }
                QStringList actions;
                for (const auto &a : alert->actions())
                    actions << a.title + (a.style == AlertAction::Style::Cancel ? "(cancel)" : "");
                seen << alert->title() + "|" + alert->message() + "|" + actions.join(",")
                        + (alert->textFields().isEmpty() ? QString() : "|" + alert->textFields()[0]->text());
                if (!typed.isNull())
                    alert->textFields()[0]->setText(typed);
                alert->tapAction(title);
            };
            Dispatch::mainAsync(*poll);
        };

        answer("取消");
        QCOMPARE(evaluate(view, "confirm('确定吗?')").toBool(), false);
        answer("确认");
        QCOMPARE(evaluate(view, "confirm()").toBool(), true);
        answer("完成", "新名字");
        QCOMPARE(evaluate(view, "prompt('名字', '旧名字')").toString(), QString("新名字"));
        QCOMPARE(seen, (QStringList{"提示|确定吗?|取消(cancel),确认", "提示||取消(cancel),确认", "名字||完成|旧名字"}));

        // The page's alert shows nothing and returns at once.
        QCOMPARE(evaluate(view, "alert('x'); 'after'").toString(), QString("after"));
        QVERIFY(!screen->presentedViewController());
        QVERIFY(!screen->activityIndicator()->isAnimating());
    }
};

H5HOST_TEST(BridgeTest)

#include "tst_bridge.moc"
