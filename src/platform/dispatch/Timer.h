#pragma once

#include "Dispatch.h"

#include <QObject>
#include <functional>

// A timer as the run loop keeps it: scheduled on the main queue, it fires interval seconds
// later, once or again and again, until it is invalidated. Its next fire can be moved: put
// off without end (it stands still while valid), or to any time from now; a repeating
// timer keeps its interval from that fire on. An invalidated timer deletes itself later,
// so callers hold it through a QPointer; the owner, when given, takes it down with it.
class Timer : public QObject
{
    Q_OBJECT
public:
    using Block = std::function<void(Timer *timer)>;

    static Timer *scheduledTimer(double interval, bool repeats, Block block, QObject *owner = nullptr);

    void invalidate();
    bool isValid() const { return m_valid; }
    double timeInterval() const { return double(m_intervalMs) / 1000.0; }
    bool repeats() const { return m_repeats; }

    // Puts the next fire off without end.
    void setFireDateDistantFuture();
    // The next fire comes seconds from now (0: on the next turn of the main queue).
    void setFireDateAfter(double seconds);
    bool isStandingStill() const { return m_valid && !m_timer.isActive(); }

private:
    Timer(qint64 intervalMs, bool repeats, Block block, QObject *owner);
    void fire();

    DispatchTimer m_timer;
    qint64 m_intervalMs;
    bool m_repeats;
    Block m_block;
    bool m_valid = true;
};
