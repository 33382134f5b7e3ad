/*
 * Tests the adapter between the channel and the core by putting a recording listener in the core's
 * place, raising results on the fake channel and comparing what the listener receives. The results
 * are counted as they come, so each step relies on those before it. A second test sends opened
 * URLs through the core's application hooks and checks that the channel gets their exact text.
 */
#include "CoreFixture.h"
#include "Dispatch.h"
#include "TestRegistry.h"
#include "libNVJHLightChannel.h"

#include <QTest>

namespace {
// Takes the core's place as the adapter's delegate. Its callbacks all end in note(), which keeps
// the order of the names and the object of the latest call. A logout passes no object, so last is
// empty after it.
struct ChannelListener : NVJHLightChannelDelegate {
    QStringList calls;
    QJsonObject last;
    // Starts true and is only ever and-ed in note(), so a single call on another thread or inside
    // the caller leaves it false for good.
    bool onMainOutsideCaller = true;
    // The test sets this while it raises results on the channel; a callback that arrives meanwhile
    // was made directly from inside the channel's call.
    bool inCall = false;
    void note(const QString &name, const QJsonObject &o = {})
    {
        calls << name;
        last = o;
        onMainOutsideCaller = onMainOutsideCaller && Dispatch::isMainThread() && !inCall;
    }
    void nvjhChannel_LightGetChannelLoginCallBack(const QJsonObject &o) override { note("login", o); }
    void nvjhChannel_getUpdateRoleCallBack(const QJsonObject &o) override { note("role", o); }
    void nvjhChannel_getPaySuccessCallBack(const QJsonObject &o, const NVJHChannelOrderInfo &order) override
    {
        lastOrder = order.gameOrderSn;
        note("paySuccess", o);
    }
    void nvjhChannel_getPayFailCallBack(const QJsonObject &o, const NVJHChannelOrderInfo &order) override
    {
        lastOrder = order.gameOrderSn;
        note("payFail", o);
    }
    QString lastOrder;
    void nvjhChannel_logOutCallBack(const QString &) override { note("logout"); }
};
} // namespace

class LightChannelTest : public QObject
{
    Q_OBJECT
private slots:
    void channelResultsMapToTheCoreCalls()
    {
        CoreFixture f;
        ChannelListener listener;
        libNVJHLightChannel *adapter = libNVJHLightChannel::sharedInstance();
        adapter->setDelegate(&listener);
        QCOMPARE(adapter->platformId(), QString("256"));
        QCOMPARE(adapter->orderUrl(), f.aggregation.url("/order/index"));

        adapter->nvjhChannel_lightLoginStart();
        listener.inCall = true;
        f.channel.loginSuccess(QJsonValue(1700000123), QJsonValue("name"), QJsonValue("sig"), QJsonValue(0));
        // A closed login is not passed on. The count shows it: after the success and the -9 below
        // there are two calls, not three.
        f.channel.loginFailed(-1, "closed");
        listener.inCall = false;
        QVERIFY(TestSupport::waitFor([&] { return listener.calls.size() == 1; }));
        // The first three values map to channel_code, uid and token, and the numeric code becomes
        // the string "1700000123". The fourth value does not appear in the object.
        QCOMPARE(listener.last, (QJsonObject{{"token", "sig"}, {"uid", "name"}, {"channel_code", "1700000123"}}));
        f.channel.loginFailed(-9, "注销");
        QVERIFY(TestSupport::waitFor([&] { return listener.calls.size() == 2; }));
        QCOMPARE(listener.calls.last(), QString("logout"));

        // A refused channel role report is still announced as handed over.
        f.channel.roleResult = 0;
        NVJHChannelRoleInfo role;
        role.roleId = "88";
        adapter->nvjhChannel_superRoleUpdate(role);
        QVERIFY(TestSupport::waitFor([&] { return listener.calls.size() == 3; }));
        QCOMPARE(listener.last, (QJsonObject{{"status", "success"}}));

        NVJHChannelOrderInfo order;
        order.gameOrderSn = "A";
        adapter->nvjhChannel_superOrder(order);
        f.channel.payFailed("no", 3, "6");
        QVERIFY(TestSupport::waitFor([&] { return listener.calls.size() == 4; }));
        QCOMPARE(listener.calls.last(), QString("payFail"));
        // The object is the same as for the handed-over role report, even though the payment
        // failed; the name of the callback tells the outcome.
        QCOMPARE(listener.last, (QJsonObject{{"status", "success"}}));
        // The result names the order its cashier was opened for.
        QCOMPARE(listener.lastOrder, QString("A"));
        QVERIFY(listener.onMainOutsideCaller);

        // The core's own logout is answered at once.
        adapter->nvjhChannel_logout();
        // Read without a wait, unlike the results above, which come through the event loop.
        QCOMPARE(listener.calls.last(), QString("logout"));
        QCOMPARE(listener.calls.size(), 5);
    }

    void openUrlHooksAnswerTrue()
    {
        CoreFixture f;
        // The channel's URLs reach it as their text: mixed case and "&" in the host kept.
        const RawURL url("TarvoCmsAliPayScheme1001://TARVO_QUICK&Name&p%w");
        // A general URL parser would lower the case of the host and may alter the stray "%w". The
        // hooks take RawURL, whose text is compared character by character below.
        QVERIFY(f.core()->applicationOpenURLOptions(url, {}));
        QVERIFY(f.core()->applicationHandleOpenURL(RawURL("other://host")));
        QVERIFY(f.core()->applicationOpenURLSourceApplicationAnnotation(url, "app", {}));
        // Two of the three hooks were given this address, the third the other one, so the counts
        // are 2 and 1.
        QCOMPARE(f.channel.calls.count("openURL " + url.text()), 2);
        QCOMPARE(f.channel.calls.count("openURL other://host"), 1);
    }
};

H5HOST_TEST(LightChannelTest)

#include "tst_lightchannel.moc"
