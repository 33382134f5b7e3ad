/*
 * Real-time clock whose blocks wait on Qt timers.
 */
#pragma once

#include "Clock.h"

#include <QElapsedTimer>
#include <QHash>

class QTimer;

class RealClock : public Clock
{
public:
    RealClock();
    ~RealClock() override;

    qint64 nowMs() const override;
    QDateTime currentDateTime() const override;
    TimerId schedule(qint64 delayMs, std::function<void()> block) override;
    void cancel(TimerId id) override;

private:
    QElapsedTimer m_elapsed;
    /* Only timers still waiting; the destructor deletes them, so no callback outlives the clock it
       captures. */
    QHash<TimerId, QTimer *> m_timers;
    TimerId m_next = 1;
};
