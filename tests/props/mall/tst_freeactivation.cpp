/*
 * Checks, row by row, that countText turns a number of seconds into days, hours and minutes,
 * dropping leftover seconds and showing zeros for negative input.
 */
#include "NVFreeActivation.h"
#include "TestRegistry.h"

#include <QTest>

class FreeActivationTest : public QObject
{
    Q_OBJECT
private slots:
    void countText_data()
    {
        // The 2^40 row expects the text of 2147483647 seconds, the 32-bit maximum: 24855 days
        // leave 11647 seconds, or 3 hours 14 minutes, so larger counts must saturate, not wrap.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("one of each") << qint64(86400 + 3600 + 60 + 1) << QStringLiteral("1天1时1分");
        QTest::newRow("under a minute") << qint64(59) << QStringLiteral("0天0时0分");
        QTest::newRow("a whole day") << qint64(86400) << QStringLiteral("1天0时0分");
        QTest::newRow("negative") << qint64(-5) << QStringLiteral("0天0时0分");
        QTest::newRow("beyond 32 bits") << (qint64(1) << 40) << QStringLiteral("24855天3时14分");
    }

    void countText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(NVFreeActivation::countText(seconds), text);
    }
};

H5HOST_TEST(FreeActivationTest)
#include "tst_freeactivation.moc"
