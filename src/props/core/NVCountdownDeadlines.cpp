/*
 * Keeps an absolute end time per key, so the seconds left come from the clock and not from a
 * running counter.
 */
#include "NVCountdownDeadlines.h"

#include "Clock.h"

#include <cmath>

std::optional<double> NVCountdownDeadlines::resume(const QString &key, qint64 seconds, bool counts)
{
    const qint64 now = Clock::current().nowMs();
    // Rounded up: 1200 ms left reads as 2. A deadline already passed gives zero or less, not
    // nothing.
    if (const auto it = m_deadlines.constFind(key); it != m_deadlines.constEnd())
        return std::ceil(double(it.value() - now) / 1000.0);
    if (counts)
        m_deadlines.insert(key, now + seconds * 1000);
    return std::nullopt;
}
