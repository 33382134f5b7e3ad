#include "AppDelegate.h"
#include "Application.h"
#include "TJQuickLoginHandOver.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QTest>

// The channel's URLs through the application's hand-off, the delegate, the core and the
// adapter to the channel SDK, and back out to the game-box app.
class URLHandOffTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TJQuickLoginHandOver::shared().cancel(); }

    void quickSignInReachesTheChannelOnlyForAPendingHandOver()
    {
        AppDelegate delegate;
        Application &app = Application::sharedApplication();
        app.setDelegate(&delegate);
        TJQuickLoginHandOver &handOver = TJQuickLoginHandOver::shared();
        const RawURL quick("TarvoCmsAliPayScheme3001://TARVO_QUICK&box01&pw%26x");

        QVERIFY(app.openIncomingURL(quick));
        QVERIFY(!handOver.takeCredentials());

        handOver.begin();
        // Browsers lower-case the scheme: the application and the channel take theirs in any case.
        QVERIFY(app.openIncomingURL(RawURL("tarvocmsalipayscheme3001://TARVO_QUICK&box01&pw%26x")));
        const auto taken = handOver.takeCredentials();
        QVERIFY(taken);
        QCOMPARE(taken->userName, QString("box01"));
        QCOMPARE(taken->passWord, QString("pw&x"));
    }

    void theGameBoxStandInAnswersThroughTheApplicationsScheme()
    {
        AppDelegate delegate;
        Application &app = Application::sharedApplication();
        app.setDelegate(&delegate);
        // The download page stands in for the game-box app and returns as the app does.
        QStringList opened;
        app.setURLHandler("http", [&](const RawURL &url) {
            opened << url.text();
            app.openURL(RawURL("TarvoCmsAliPayScheme3001://TARVO_QUICK&box01&pw"));
            return true;
        });
        TJQuickLoginHandOver::shared().handOverToGameBox();
        app.setURLHandler("http", nullptr);
        QCOMPARE(opened, QStringList{"http://127.0.0.1:18082/download?ag=demo"});
        const auto taken = TJQuickLoginHandOver::shared().takeCredentials();
        QVERIFY(taken);
        QCOMPARE(taken->userName, QString("box01"));
    }
};

H5HOST_TEST(URLHandOffTest)

#include "tst_urlhandoff.moc"
