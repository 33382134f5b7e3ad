/*
 * Runs each scheduled block from its own single-shot QTimer, found by id in a table until it fires
 * or is cancelled.
 */
#include "RealClock.h"

#include <QTimer>

RealClock::RealClock()
{
    m_elapsed.start();
}

RealClock::~RealClock()
{
    qDeleteAll(m_timers);
}

qint64 RealClock::nowMs() const
{
    return m_elapsed.elapsed();
}

QDateTime RealClock::currentDateTime() const
{
    return QDateTime::currentDateTime();
}

Clock::TimerId RealClock::schedule(qint64 delayMs, std::function<void()> block)
{
    const TimerId id = m_next++;
    auto *timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, [this, id, block = std::move(block)] {
        // Taken out before the block runs, so cancelling this id from inside the block finds
        // nothing. Deletion is deferred because the timer is still emitting.
        if (QTimer *t = m_timers.take(id))
            t->deleteLater();
        block();
    });
    m_timers.insert(id, timer);
    timer->start(int(qBound<qint64>(0, delayMs, qint64(INT_MAX))));
    return id;
}

void RealClock::cancel(TimerId id)
{
    if (QTimer *t = m_timers.take(id)) {
        t->stop();
        t->deleteLater();
    }
}
