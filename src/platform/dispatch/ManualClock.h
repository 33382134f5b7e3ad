#pragma once

#include "Clock.h"

#include <map>
#include <utility>

// A clock that moves only when told to: advance() runs every block that falls due,
// in time order (ties in scheduling order), with nowMs() set to each block's due time.
class ManualClock : public Clock
{
public:
    explicit ManualClock(const QDateTime &start = QDateTime(QDate(2026, 1, 1), QTime(12, 0)));

    qint64 nowMs() const override { return m_now; }
    QDateTime currentDateTime() const override { return m_start.addMSecs(m_now); }
    TimerId schedule(qint64 delayMs, std::function<void()> block) override;
    void cancel(TimerId id) override;

    void advance(qint64 ms);
    void setDateTime(const QDateTime &dateTime);
    int pending() const { return int(m_queue.size()); }

private:
    QDateTime m_start;
    qint64 m_now = 0;
    TimerId m_next = 1;
    // (due, id) -> block; ids grow, so equal due times keep scheduling order.
    std::map<std::pair<qint64, TimerId>, std::function<void()>> m_queue;
};
