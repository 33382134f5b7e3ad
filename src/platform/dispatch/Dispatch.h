#pragma once

#include "Clock.h"

#include <QObject>
#include <QPointer>
#include <QReadWriteLock>
#include <functional>
#include <memory>

// Queues as the system uses them. The main queue is the Qt main thread's event loop;
// every delay goes through Clock::current(), so tests control time.
namespace Dispatch {

using Block = std::function<void()>;

// Runs block on the main thread after the current call returns. Callable from any thread.
void mainAsync(Block block);
// Runs block on a worker thread. It must hop back with mainAsync before touching shared state.
void globalAsync(Block block);
// Runs block on the main thread after delayMs. Must be called on the main thread.
Clock::TimerId after(qint64 delayMs, Block block);
// As after(), but drops the block when context is destroyed first.
Clock::TimerId after(qint64 delayMs, QObject *context, Block block);
void cancel(Clock::TimerId id);
bool isMainThread();

} // namespace Dispatch

// A repeating timer on the main queue, driven by Clock::current().
class DispatchTimer
{
public:
    DispatchTimer() = default;
    ~DispatchTimer();
    DispatchTimer(const DispatchTimer &) = delete;
    DispatchTimer &operator=(const DispatchTimer &) = delete;

    // Fires every intervalMs; with fireNow the first fire is immediate (as a dispatch
    // timer started with a start time of now). Restarting replaces the previous schedule.
    void start(qint64 intervalMs, Dispatch::Block block, bool fireNow = false);
    // The first fire after firstDelayMs (0: at once), then every intervalMs.
    void startAfter(qint64 firstDelayMs, qint64 intervalMs, Dispatch::Block block);
    void cancel();
    bool isActive() const { return m_active; }

private:
    void arm(qint64 delayMs);

    Dispatch::Block m_block;
    qint64 m_interval = 0;
    Clock::TimerId m_pending = 0;
    bool m_active = false;
    quint64 m_generation = 0;
};

// A concurrent queue with barrier writes: many readers, one writer at a time. Copies are
// the same queue.
class ConcurrentQueue
{
public:
    explicit ConcurrentQueue(const char *label)
        : m_label(label)
        , m_lock(std::make_shared<QReadWriteLock>())
    {
    }

    template <typename F>
    auto sync(F &&read) const
    {
        QReadLocker locker(m_lock.get());
        return read();
    }

    template <typename F>
    void barrier(F &&write)
    {
        QWriteLocker locker(m_lock.get());
        write();
    }

    // Runs block later on a worker thread of the queue. It takes the lock itself (sync or
    // barrier) for what it touches, so it may call back into the queue's owner.
    void async(Dispatch::Block block) const { Dispatch::globalAsync(std::move(block)); }

    const char *label() const { return m_label; }

private:
    const char *m_label;
    std::shared_ptr<QReadWriteLock> m_lock;
};
