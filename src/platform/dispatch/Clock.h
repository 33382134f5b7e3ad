#pragma once

#include <QDateTime>
#include <QtGlobal>
#include <functional>

// The time source behind every delay, timer and countdown. Production runs on the
// real clock; tests install a ManualClock and advance it.
class Clock
{
public:
    using TimerId = quint64;
    virtual ~Clock() = default;

    // Monotonic milliseconds, for measuring intervals.
    virtual qint64 nowMs() const = 0;
    // Wall-clock time, for dates and timestamps.
    virtual QDateTime currentDateTime() const = 0;
    // Runs block on the main thread once delayMs have passed. Must be called on the main thread.
    virtual TimerId schedule(qint64 delayMs, std::function<void()> block) = 0;
    virtual void cancel(TimerId id) = 0;

    static Clock &current();
    // Installs a clock for the process (nullptr restores the real clock). Not owned.
    static void install(Clock *clock);
    // Grows with every install(): a timer id kept from an earlier clock belongs to a clock
    // that may be gone, even when a new one sits at the same address.
    static quint64 installCount();
};
