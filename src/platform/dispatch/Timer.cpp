/*
 * Drives a QObject timer through a DispatchTimer: every start, first or moved, goes through
 * setFireDateAfter(), and each expiry lands in fire().
 */
#include "Timer.h"

#include <QtMath>

namespace {
qint64 toMs(double seconds)
{
    return qMax<qint64>(0, qRound64(seconds * 1000.0));
}
} // namespace

Timer::Timer(qint64 intervalMs, bool repeats, Block block, QObject *owner)
    : QObject(owner)
    , m_intervalMs(qMax<qint64>(1, intervalMs))
    , m_repeats(repeats)
    , m_block(std::move(block))
{
}

Timer *Timer::scheduledTimer(double interval, bool repeats, Block block, QObject *owner)
{
    auto *timer = new Timer(toMs(interval), repeats, std::move(block), owner);
    timer->setFireDateAfter(timer->timeInterval());
    return timer;
}

void Timer::invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    m_timer.cancel();
    m_block = nullptr;
    deleteLater();
}

void Timer::setFireDateDistantFuture()
{
    if (m_valid)
        m_timer.cancel();
}

void Timer::setFireDateAfter(double seconds)
{
    if (m_valid)
        m_timer.startAfter(toMs(seconds), m_intervalMs, [this] { fire(); });
}

void Timer::fire()
{
    // Copied because invalidate() clears m_block, here for a one-shot or from within the block
    // itself. The block still gets a usable pointer, since deletion is deferred, but a one-shot
    // already reads as invalid.
    const Block block = m_block;
    if (!m_repeats)
        invalidate();
    if (block)
        block(this);
}
