/*
 * Keeps the seconds left for each key beside the timers of the shared service. start drops the
 * keys no longer wanted and starts the rest, and each tick or finish updates m_remaining before it
 * calls the owner's block.
 */
#include "NVTierCountdowns.h"

#include "NVJHCountdown.h"

#include <QPointer>

NVTierCountdowns::NVTierCountdowns(QObject *owner)
    : QObject(owner)
{
}

void NVTierCountdowns::start(const QList<std::pair<QString, qint64>> &runs)
{
    NVJHCountdown *countdown = NVJHCountdown::shareInstance();
    QSet<QString> keys;
    for (const auto &run : runs)
        keys.insert(run.first);
    // keys() returns a copy, so removing entries inside the loop does not disturb it.
    for (const QString &key : m_remaining.keys()) {
        if (!keys.contains(key)) {
            m_remaining.remove(key);
            countdown->cancelTimer(key, this);
        }
    }
    QPointer<NVTierCountdowns> self(this);
    for (const auto &[key, seconds] : runs) {
        // Stored before the timer starts, so remaining() answers at once and not only after the
        // first tick.
        m_remaining.insert(key, seconds);
        countdown->time(
            double(seconds),
            [self, key](double remaining) {
                if (!self)
                    return;
                self->m_remaining.insert(key, qint64(remaining));
                const TickBlock tick = self->m_tick;
                if (tick)
                    tick(key, qint64(remaining));
            },
            [self](const QString &key) {
                if (!self)
                    return;
                // Removed first, so remaining(key) already gives -1 inside the finish block.
                self->m_remaining.remove(key);
                const FinishBlock finish = self->m_finish;
                if (finish)
                    finish(key);
            },
            key, this);
    }
}
