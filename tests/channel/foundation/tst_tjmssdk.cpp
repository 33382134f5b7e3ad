#include "TJmsSDK.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QTest>

class TJmsSDKTest : public QObject
{
    Q_OBJECT
private slots:
    void signInWithoutAChannelReportsAFailure()
    {
        bool succeeded = false;
        qint64 code = 0;
        QString message;
        TJmsSDK::loadLoginViewResultSuccess(
            [&](const QJsonValue &, const QJsonValue &, const QJsonValue &, const QJsonValue &) { succeeded = true; },
            [&](qint64 c, const QString &m) {
                code = c;
                message = m;
            });
        QVERIFY(message.isEmpty()); // reported later, on the main queue
        QVERIFY(TestSupport::waitFor([&] { return !message.isEmpty(); }));
        QVERIFY(!succeeded);
        QCOMPARE(code, qint64(-1));
    }

    void orientationMaskFollowsTheInfoPropertyList()
    {
        // The bundle's Info.plist supports portrait and both landscape orientations.
        QCOMPARE(TJmsSDK::applicationSupportedInterfaceOrientationsForWindow(nullptr), 26);
    }
};

H5HOST_TEST(TJmsSDKTest)

#include "tst_tjmssdk.moc"
