#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

// Keeps what a page can set off (log lines, addresses opened outside) small: in each window of
// windowMs the first `burst` events pass and the rest are dropped and counted; once the window
// has passed the count is told, once. Timed by Clock::current(); main thread only.
class RateLimiter
{
public:
    using Report = std::function<void(qint64 dropped)>;

    RateLimiter(int burst, qint64 windowMs, Report report);
    ~RateLimiter();
    RateLimiter(const RateLimiter &) = delete;
    RateLimiter &operator=(const RateLimiter &) = delete;

    // Whether this event may pass; a dropped one is counted.
    bool admit();

private:
    struct State;
    static void tell(State &state);

    std::shared_ptr<State> m_state;
};
