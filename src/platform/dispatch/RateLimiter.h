#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

// Keeps what a page can set off (log lines, addresses opened outside) small: in each window of
// windowMs the first `burst` events pass, as long as their sizes stay within the window's
// budget when one is given, and the rest are dropped and counted; once the window has passed
// the count is told, once. Timed by Clock::current(); main thread only.
class RateLimiter
{
public:
    using Report = std::function<void(qint64 dropped)>;

    // budget: what the sizes of a window's events may add up to; 0 for no bound.
    RateLimiter(int burst, qint64 windowMs, Report report, qint64 budget = 0);
    ~RateLimiter();
    RateLimiter(const RateLimiter &) = delete;
    RateLimiter &operator=(const RateLimiter &) = delete;

    // Whether this event, of the given size, may pass; a dropped one is counted.
    bool admit(qint64 size = 0);

private:
    struct State;
    static void tell(State &state);

    std::shared_ptr<State> m_state;
};
