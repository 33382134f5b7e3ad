#include "FakeService.h"
#include "NVJHNetworkManager.h"
#include "NVPropsSDK.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QTest>

class PropsSDKTest : public QObject
{
    Q_OBJECT
private slots:
    void setUpGivesTheRequestLayerItsHeaders()
    {
        FakeService service;
        service.route("/boot/index", FakeReply::json(QJsonDocument(QJsonObject{{"code", 200}})));
        NVPropsSDK::sharedInstance()->props_initDatasWithDevicesInfo("11111111-2222-3333-4444-555555555555", "256");
        bool answered = false;
        NVJHNetworkManager::getWithURL(service.url("/boot/index"), [&](const QJsonValue &) { answered = true; },
                                       nullptr);
        QVERIFY(TestSupport::waitFor([&] { return answered; }));
        const FakeRequest request = service.lastRequest();
        QCOMPARE(request.header("platformId"), QByteArray("256"));
        QCOMPARE(request.header("devicesInfo"), QByteArray("11111111-2222-3333-4444-555555555555"));
    }
};

H5HOST_TEST(PropsSDKTest)

#include "tst_propssdk.moc"
