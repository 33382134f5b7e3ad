/*
 * Keeps pending blocks in a map sorted by due time, which advance() drains while moving the time
 * forward by hand.
 */
#include "ManualClock.h"

ManualClock::ManualClock(const QDateTime &start)
    : m_start(start)
{
}

Clock::TimerId ManualClock::schedule(qint64 delayMs, std::function<void()> block)
{
    const TimerId id = m_next++;
    m_queue.emplace(std::make_pair(m_now + qMax<qint64>(0, delayMs), id), std::move(block));
    return id;
}

void ManualClock::cancel(TimerId id)
{
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->first.second == id) {
            m_queue.erase(it);
            return;
        }
    }
}

void ManualClock::advance(qint64 ms)
{
    const qint64 end = m_now + qMax<qint64>(0, ms);
    while (!m_queue.empty() && m_queue.begin()->first.first <= end) {
        // The entry leaves the queue before its block runs, so the block may schedule or cancel
        // freely. From 100, advance(50) also runs a block added at 120 with delay 20.
        auto node = m_queue.extract(m_queue.begin());
        m_now = node.key().first;
        node.mapped()();
    }
    m_now = end;
}

void ManualClock::setDateTime(const QDateTime &dateTime)
{
    m_start = dateTime.addMSecs(-m_now);
}
