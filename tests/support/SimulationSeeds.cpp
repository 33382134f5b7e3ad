/*
 * Turns environment variables or defaults into ranges of seeds, and runs a range through a
 * callback. addRows() belongs in a test's data function; the test function then hands each row's
 * first and count to run(). Both need the same prefix, since it names the variables and appears in
 * the replay hint.
 */
#include "SimulationSeeds.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QTest>

namespace SimulationSeeds {

void addRows(const char *prefix, std::initializer_list<quint64> found, quint64 count, quint64 row)
{
    QTest::addColumn<quint64>("first");
    QTest::addColumn<quint64>("count");
    const QByteArray name(prefix);
    const QByteArray one = qgetenv(name + "_SEED");
    if (!one.isEmpty()) {
        QTest::addRow("seed %s", one.constData()) << one.toULongLong() << quint64(1);
        return;
    }
    const auto addRange = [row](const char *what, quint64 first, quint64 size) {
        for (quint64 start = first; start < first + size; start += row) {
            // The last row is cut short: 25 seeds from 1 with row 10 give 1 to 10, 11 to 20 and 21
            // to 25. row must be above 0, or start would never move.
            const quint64 rows = qMin(row, first + size - start);
            QTest::addRow("%s seeds %llu to %llu", what, start, start + rows - 1) << start << rows;
        }
    };
    const int asked = qEnvironmentVariableIntValue(name + "_SEEDS");
    const QByteArray from = qgetenv(name + "_FIRST");
    if (asked > 0 && !from.isEmpty()) {
        addRange("asked", from.toULongLong(), quint64(asked));
        return;
    }
    for (const quint64 seed : found)
        QTest::addRow("found seed %llu", seed) << seed << quint64(1);
    // Without _FIRST, _SEEDS resizes both the fixed and the fresh range, and the found seeds still
    // run.
    if (asked > 0)
        count = quint64(asked);
    addRange("fixed", 1, count);
    // New ground every run: a random first seed, printed so a failure replays.
    const quint64 fresh = 1000000 + QRandomGenerator::global()->bounded(quint64(1) << 40);
    qInfo("fresh seeds this run start at %llu (replay one with %s_SEED)", fresh, prefix);
    addRange("fresh", fresh, count);
}

void run(quint64 first, quint64 count, const char *prefix, const std::function<QString(quint64)> &runSeed)
{
    int failed = 0;
    QString firstFailure;
    for (quint64 seed = first; seed < first + count; ++seed) {
        const QString failure = runSeed(seed);
        if (failure.isEmpty())
            continue;
        if (++failed == 1)
            firstFailure = failure;
        qWarning().noquote() << failure.section('\n', 0, 0);
    }
    if (failed > 0)
        qInfo().noquote() << firstFailure;
    // QVERIFY2 returns from run() alone, so the calling test function goes on after it.
    QVERIFY2(failed == 0, qPrintable(QString("%1 of %2 seeds failed; replay one with %3_SEED. The first (its run above): %4")
                                         .arg(failed)
                                         .arg(count)
                                         .arg(QString::fromLatin1(prefix), firstFailure.section('\n', 0, 0))));
}

} // namespace SimulationSeeds
