/*
 * Checks which scheme the quick-login hand-over opens, when it counts as pending afterwards, and
 * how long credentials it accepted can still be taken. Handlers registered on the shared
 * Application stand in for installed apps and record the text they are opened with. The hand-over,
 * the settings and the store are shared by the whole process, so they are reset after each test.
 */
#include "Application.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJQuickLoginHandOver.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QTest>

namespace {

// Records what the application hands to the apps that open a scheme.
struct InstalledApps {
    QStringList opened;
    QStringList schemes;
    void install(const QString &scheme, bool opens = true)
    {
        schemes << scheme;
        // The handler captures this, so the record must stay at one address until the destructor
        // takes the handlers off again.
        Application::sharedApplication().setURLHandler(scheme, [this, opens](const RawURL &url) {
            opened << url.text();
            return opens;
        });
    }
    ~InstalledApps()
    {
        for (const QString &scheme : schemes)
            Application::sharedApplication().setURLHandler(scheme, nullptr);
    }
};

} // namespace

class QuickLoginHandOverTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        TJQuickLoginHandOver::shared().cancel();
        ShareVale::distroyInstance();
        Settings::resetForTesting();
    }

    void theGameBoxAppOpensWithTheGameIdElseItsDownloadPage()
    {
        struct Row {
            QStringList installed;
            QString opened;
        };
        const QList<Row> rows{
            {{"http"}, "http://127.0.0.1:18082/download?ag=demo"},
            {{"http", "qorvan"}, "Qorvan://quickLogin&3001"},
        };
        for (const Row &row : rows) {
            InstalledApps apps;
            for (const QString &scheme : row.installed)
                apps.install(scheme);
            // The row before this one leaves a hand-over pending; cancelling it makes the pending
            // check below speak for this row alone.
            TJQuickLoginHandOver::shared().cancel();
            TJQuickLoginHandOver::shared().handOverToGameBox();
            QCOMPARE(apps.opened, QStringList{row.opened});
            QVERIFY(TJQuickLoginHandOver::shared().isPending());
        }
    }

    void nothingPendsWhenNothingOpened()
    {
        InstalledApps apps;
        apps.install("http", false);
        TJQuickLoginHandOver::shared().handOverToGameBox();
        // The handler records the address before it answers false, so an app was asked and still
        // nothing is pending.
        QCOMPARE(apps.opened.size(), 1);
        QVERIFY(!TJQuickLoginHandOver::shared().isPending());

        Settings::setOverride("channel", "download_page", "");
        TJQuickLoginHandOver::shared().handOverToGameBox();
        QCOMPARE(apps.opened.size(), 1); // "?ag=demo" is no address
        QVERIFY(!TJQuickLoginHandOver::shared().isPending());
    }

    void aNewHandOverDropsCredentialsNotTaken()
    {
        TJQuickLoginHandOver &handOver = TJQuickLoginHandOver::shared();
        handOver.begin();
        QVERIFY(handOver.accept("n", "p"));
        handOver.begin();
        QVERIFY(!handOver.takeCredentials());
        handOver.cancel();
        // accept needs a begun hand-over: the pair that was accepted above is refused after
        // cancel.
        QVERIFY(!handOver.accept("n", "p"));
    }
};

H5HOST_TEST(QuickLoginHandOverTest)

#include "tst_quickloginhandover.moc"
