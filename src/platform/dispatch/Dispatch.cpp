/*
 * Hands blocks to the main event loop, the thread pool or the current clock, and builds a
 * repeating timer out of one-shot clock delays. The clock is a process-wide pointer looked up at
 * each call, so a timer id means something only to the clock that issued it. A running timer
 * schedules its next fire at each fire, until cancel() or a restart breaks the chain.
 */
#include "Dispatch.h"
#include "RealClock.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

namespace {
Clock *installedClock = nullptr;
quint64 installs = 0;

RealClock &realClock()
{
    static RealClock clock;
    return clock;
}
} // namespace

Clock &Clock::current()
{
    return installedClock ? *installedClock : realClock();
}

void Clock::install(Clock *clock)
{
    installedClock = clock;
    ++installs;
}

quint64 Clock::installCount()
{
    return installs;
}

namespace Dispatch {

void mainAsync(Block block)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(block), Qt::QueuedConnection);
}

void globalAsync(Block block)
{
    QThreadPool::globalInstance()->start(std::move(block));
}

Clock::TimerId after(qint64 delayMs, Block block)
{
    return Clock::current().schedule(delayMs, std::move(block));
}

Clock::TimerId after(qint64 delayMs, QObject *context, Block block)
{
    // Checked when the delay ends; a null context counts as destroyed, so its block never runs.
    QPointer<QObject> guard(context);
    return Clock::current().schedule(delayMs, [guard, block = std::move(block)] {
        if (guard)
            block();
    });
}

void cancel(Clock::TimerId id)
{
    if (id)
        Clock::current().cancel(id);
}

bool isMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace Dispatch

DispatchTimer::~DispatchTimer()
{
    cancel();
}

void DispatchTimer::start(qint64 intervalMs, Dispatch::Block block, bool fireNow)
{
    startAfter(fireNow ? 0 : qMax<qint64>(1, intervalMs), intervalMs, std::move(block));
}

void DispatchTimer::startAfter(qint64 firstDelayMs, qint64 intervalMs, Dispatch::Block block)
{
    cancel();
    m_block = std::move(block);
    // An interval of 0 or less becomes 1 ms, so repeats always have a delay between them.
    m_interval = qMax<qint64>(1, intervalMs);
    m_active = true;
    arm(qMax<qint64>(0, firstDelayMs));
}

void DispatchTimer::cancel()
{
    Dispatch::cancel(m_pending);
    m_pending = 0;
    m_active = false;
    // A callback armed earlier holds the old number and returns without firing, even after a
    // restart.
    ++m_generation;
}

void DispatchTimer::arm(qint64 delayMs)
{
    const quint64 generation = m_generation;
    m_pending = Dispatch::after(delayMs, [this, generation] {
        if (generation != m_generation || !m_active)
            return;
        m_pending = 0;
        // Re-arm before firing so the block may cancel or restart the timer.
        arm(m_interval);
        // A copy, because the block may restart the timer and so replace m_block while it runs.
        Dispatch::Block block = m_block;
        block();
    });
}
