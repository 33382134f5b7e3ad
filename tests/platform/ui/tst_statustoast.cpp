/*
 * Checks that StatusToast keeps a separate, ordered record of texts for its core and props layers,
 * and that a presenter shared by both receives each text with a duration in milliseconds. The last
 * test confirms that a process reset drops the records and the presenter alike.
 */
#include "Dispatch.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QTest>

class StatusToastTest : public QObject
{
    Q_OBJECT
private slots:
    void eachLayerRecordsItsOwnTextsInOrder()
    {
        StatusToast::core().show("区服ID为空");
        StatusToast::core().show("(null)");
        StatusToast::props().show("领取成功");
        QCOMPARE(StatusToast::core().shown(), (QStringList{"区服ID为空", "(null)"}));
        QCOMPARE(StatusToast::props().shown(), QStringList{"领取成功"});
        QCOMPARE(StatusToast::core().last(), QString("(null)"));
    }

    void presenterDrawsOnTheMainThreadForAtLeastTwoSeconds()
    {
        QList<QPair<QString, qint64>> drawn;
        bool allOnMain = true;
        StatusToast::setPresenter([&](const QString &text, qint64 ms) {
            allOnMain = allOnMain && Dispatch::isMainThread();
            drawn.append({text, ms});
        });
        const QString longText(80, QChar(0x5b57));
        StatusToast::props().show("好");
        // Shown from a background job to prove that the presenter is still called on the main
        // thread. The text is captured by value because the job may run later.
        Dispatch::globalAsync([longText] { StatusToast::props().show(longText); });
        QVERIFY(TestSupport::waitFor([&] { return drawn.size() == 2; }));
        QVERIFY(allOnMain);
        QCOMPARE(drawn[0].first, QString("好"));
        QCOMPARE(drawn[0].second, 2000);
        QVERIFY(drawn[1].second > 2000);
    }

    void resetClearsRecordsAndPresenter()
    {
        int draws = 0;
        StatusToast::setPresenter([&](const QString &, qint64) { ++draws; });
        StatusToast::core().show("x");
        TestSupport::resetProcessState();
        StatusToast::core().show("y");
        // Only "x" was drawn: after the reset "y" is recorded but reaches no presenter.
        QCOMPARE(draws, 1);
        QCOMPARE(StatusToast::core().shown(), QStringList{"y"});
    }
};

H5HOST_TEST(StatusToastTest)

#include "tst_statustoast.moc"
