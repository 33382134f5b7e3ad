#include "HostTestSupport.h"

#include "Resources.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "WebView.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using HostTest::evaluate;

class DemoGameTest : public QObject
{
    Q_OBJECT
private slots:
    void everyButtonSendsItsActionAndEveryCallbackIsLogged()
    {
        RecordingCore core;
        auto screen = HostTest::gameScreen(QString());
        QCOMPARE(screen->wkWebView()->URL(), QUrl::fromLocalFile(Resources::appFile("demo-game/index.html")));
        WebView *view = screen->wkWebView();

        for (const char *button : {"login", "uploadGameRoleInfo", "pay", "logout", "openStore", "openResourseStore",
                                   "onOpenSuperDiscount"})
            evaluate(view, QString("document.getElementById('%1').click()").arg(button));
        QVERIFY(TestSupport::waitFor([&] { return core.calls.size() == 8; }));
        core.calls.sort();
        QCOMPARE(core.calls, (QStringList{"login", "logout", "openGmShop", "openResourceStore", "openSuperDiscount",
                                          "order", "role", "setStartLoginListener"}));
        const QJsonObject role = QJsonDocument::fromJson(core.roles[0].toUtf8()).object();
        QCOMPARE(role.value("role_name").toString(), QString("剑客小明"));
        QCOMPARE(role.value("service_name").toString(), QString("一区 青龙"));
        const QJsonObject order = QJsonDocument::fromJson(core.orders[0].toUtf8()).object();
        QCOMPARE(order.value("good_name").toString(), QString("60钻石"));
        QCOMPARE(order.value("money").toString(), QString("6"));
        QVERIFY(order.value("game_order_sn").toString().startsWith("demo"));

        core.delegate()->nvjh_LightGetChannelLoginCallBack({{"super_user_id", "u-1"}, {"token", "t-123456"}});
        core.delegate()->getPayFailCallBack({{"order_id", "o-1"}, {"cpOrder", "c'1"}});
        QVERIFY(TestSupport::waitFor([&] {
            return evaluate(view, "document.querySelectorAll('#log .entry').length").toInt() == 2;
        }));
        const QString log = evaluate(view, "document.getElementById('log').innerText").toString();
        QVERIFY(log.contains("\"cp_order\":\"c'1\""));
        QVERIFY(log.contains("loginNotify"));
        QVERIFY(evaluate(view, "document.getElementById('status').textContent").toString().contains("u-1"));
    }
};

H5HOST_TEST(DemoGameTest)

#include "tst_demogame.moc"
