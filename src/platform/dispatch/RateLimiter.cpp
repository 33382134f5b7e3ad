/*
 * Counts events against a window that opens with the first event to arrive after the last one ran
 * out, not on a fixed grid. admit() reports the old window's drops before it resets the counters.
 * The first drop also queues a report for the window's end, and whichever comes first clears the
 * count.
 */
#include "RateLimiter.h"

#include "Dispatch.h"

struct RateLimiter::State {
    int burst;
    qint64 windowMs;
    Report report;
    qint64 budget;
    qint64 windowStart = 0;
    bool open = false;
    int passed = 0;
    qint64 spent = 0;
    qint64 dropped = 0;
};

RateLimiter::RateLimiter(int burst, qint64 windowMs, Report report, qint64 budget)
    : m_state(std::make_shared<State>(State{burst, windowMs, std::move(report), budget}))
{
}

RateLimiter::~RateLimiter() = default;

void RateLimiter::tell(State &state)
{
    if (state.dropped == 0)
        return;
    const qint64 dropped = state.dropped;
    // Zeroed before the report runs, so a report that leads back here does not tell the same count
    // twice.
    state.dropped = 0;
    if (state.report)
        state.report(dropped);
}

bool RateLimiter::admit(qint64 size)
{
    State &state = *m_state;
    const qint64 now = Clock::current().nowMs();
    if (!state.open || now - state.windowStart >= state.windowMs) {
        tell(state);
        state.open = true;
        state.windowStart = now;
        state.passed = 0;
        state.spent = 0;
    }
    if (state.passed < state.burst && (state.budget <= 0 || state.spent + size <= state.budget)) {
        ++state.passed;
        state.spent += size;
        return true;
    }
    if (state.dropped++ == 0) {
        // The count is told when the window ends, even when nothing follows; a window already
        // told (by the next event, or after a change of clock) is not told again.
        const std::weak_ptr<State> weak = m_state;
        const qint64 window = state.windowStart;
        // Waits only for what is left: a window of 1000 opened at 5000 with its first drop at 5300
        // waits 700. The weak pointer lets the limiter go meanwhile.
        Dispatch::after(window + state.windowMs - now, [weak, window] {
            if (const std::shared_ptr<State> later = weak.lock(); later && later->windowStart == window)
                tell(*later);
        });
    }
    return false;
}
