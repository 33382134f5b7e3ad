/*
 * Drives the shared JHLCoreEntity through sign-in, a role report and an order, with a
 * SandboxPlayerChannel standing where TJmsSDK would be and the fixture as its client. Page records
 * the callbacks the core makes. The steps depend on each other, so the test waits for the outcome
 * of one before it starts the next.
 */
#include "SandboxFixture.h"
#include "SandboxPlayerChannel.h"

#include "JHLCoreEntity.h"
#include "NVPropsSDK.h"
#include "Screen.h"
#include "ShareVale.h"
#include "TJmsSDK.h"
#include "TestRegistry.h"
#include "ViewController.h"
#include "Window.h"

#include <QTest>

namespace {

struct QuietProps : NVPropsSDK {
    void props_initDatasWithDevicesInfo(const QString &, const QString &) override {}
    void props_roleUpdateWithRoleModel(const NVJSuperRoleModel &) override {}
};

// Only sign-in and role callbacks leave a trace in calls; the payment and logout ones are ignored,
// so the order has to be checked elsewhere.
struct Page : JHLCoreEntityDelegate {
    QStringList calls;
    QJsonObject login;
    void nvjh_LightGetChannelLoginCallBack(const QJsonObject &o) override
    {
        calls << "login";
        login = o;
    }
    void getUpdateRoleCallBack(const QJsonObject &) override { calls << "role"; }
    void canEnterListenCallBack(const QString &) override {}
    void getPaySuccessCallBack(const QJsonObject &) override {}
    void getPayFailCallBack(const QJsonObject &) override {}
    void logOutCallBack(const QString &) override {}
    void rechargeCallBack(const QString &) override {}
};

} // namespace

// The real aggregation core against the sandbox: what the demo run does.
class SandboxRoadsTest : public QObject
{
    Q_OBJECT
private slots:
    void theCoreSignsInReportsARoleAndOrdersAgainstTheSandbox()
    {
        SandboxFixture f;
        SandboxPlayerChannel channel;
        channel.client = &f;
        QuietProps props;
        Page page;
        // Both replacements go in before the launch call, so start-up and sign-in already run
        // against them.
        TJmsSDK::setReplacementForTesting(&channel);
        NVPropsSDK::setSharedInstanceForTesting(&props);
        Screen::main().setSize(QSize(1334, 750));
        Window::applicationWindow()->setRootViewController(new ViewController);
        JHLCoreEntity *core = JHLCoreEntity::sharedInstance();
        core->nvjh_setStartLoginListener(&page);
        core->applicationDidFinishLaunchingWithOptions({});

        core->nvjh_lightLoginStart();
        QVERIFY(TestSupport::waitFor([&] { return page.calls.contains("login"); }));
        QVERIFY(page.login.value("token").toString().size() >= 6);
        f.time.advance(1000);

        core->nvjh_superRoleUpdate(R"({"service_id":"S1","service_name":"一区","role_id":"R7","role_name":"勇者",
                                      "role_level":"30","power_value":"900"})");
        QVERIFY(TestSupport::waitFor([&] { return page.calls.contains("role"); }));
        f.time.advance(1000);

        core->nvjh_superOrder(R"({"good_id":"P5","good_name":"月卡","money":"30","game_order_sn":"G-1","remark":""})");
        // The order is judged by the arguments that reach the channel, not by a callback to the
        // page.
        QVERIFY(TestSupport::waitFor([&] { return !channel.payArguments.isEmpty(); }));
        QCOMPARE(channel.payArguments.value(1), QString("30"));
        // The order number handed to the channel starts with "AG", so it is not the "G-1" the game
        // sent.
        QVERIFY(channel.payArguments.value(4).startsWith("AG"));

        // channel and props are locals of this method, so the shared pointers to them are cleared
        // before it ends.
        TJmsSDK::setReplacementForTesting(nullptr);
        NVPropsSDK::setSharedInstanceForTesting(nullptr);
        ShareVale::distroyInstance();
    }
};

H5HOST_TEST(SandboxRoadsTest)

#include "tst_sandboxroads.moc"
