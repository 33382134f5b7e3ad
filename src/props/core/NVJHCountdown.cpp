/*
 * Counts down named keys in steps of one and calls blocks on the way. A call to countdown() hops
 * to the main queue if needed, then start() puts a fresh Run into the key's Timer and arms it;
 * tick() lowers the run and, at zero, drops the table entry before calling the finish. The table
 * and the run pointers change under the queue's barrier, while timers are armed and cancelled
 * outside it. A cancel clears the run, so a tick that still arrives finds nothing to call.
 */
#include "NVJHCountdown.h"

#include "TestHooks.h"

#include <QPointer>
#include <atomic>
#include <cmath>

// One run of a key: its counter and blocks. Replaced on restart, dropped on finish or
// cancel, so the blocks (and whatever they hold) never outlive the run.
struct NVJHCountdown::Run {
    QString key; // as the caller named it, without its scope
    // Atomic because tick() lowers it outside the barrier while timerDictionary() may read it from
    // another thread.
    std::atomic<double> remaining;
    TimeDownBlock progress;
    FinishBlock finish;
    QPointer<QObject> owner;
    // Tells a run started without an owner from one whose owner has died, as the pointer is null
    // in both cases.
    bool guarded = false;

    bool ownerGone() const { return guarded && !owner; }
};

struct NVJHCountdown::Timer {
    DispatchTimer timer;
    std::shared_ptr<Run> run; // written under the queue's barrier
};

namespace {
const char *const kScopeProperty = "nvCountdownScope";
} // namespace

NVJHCountdown::NVJHCountdown()
{
    setQueue(ConcurrentQueue("com.NVJHCountdown.queue"));
    setTimerDictionary({});
}

NVJHCountdown *NVJHCountdown::shareInstance()
{
    static NVJHCountdown *instance = [] {
        TestHooks::onReset([] { NVJHCountdown::resetForTesting(); });
        return new NVJHCountdown;
    }();
    return instance;
}

void NVJHCountdown::resetForTesting()
{
    shareInstance()->cancelAll();
}

const QStringList &NVJHCountdown::engineKeys()
{
    static const QStringList keys{QStringLiteral("luck_time"), QStringLiteral("bug_time"), QStringLiteral("shop_time"),
                                  QStringLiteral("online_time_report")};
    return keys;
}

void NVJHCountdown::setScope(QObject *holder, const QString &scope)
{
    holder->setProperty(kScopeProperty, scope);
}

QString NVJHCountdown::scopedKey(const QString &key, const QObject *owner)
{
    for (const QObject *o = owner; o; o = o->parent()) {
        const QVariant scope = o->property(kScopeProperty);
        // A scope that is set ends the walk even when it is an empty string; with no owner or no
        // holder the bare key is used. With scope "a_" on the window, key "x" becomes "a_x".
        if (scope.isValid())
            return scope.toString() + key;
    }
    return key;
}

void NVJHCountdown::time(double seconds, TimeDownBlock timeDown, FinishBlock finish, const QString &timeKey,
                         QObject *owner)
{
    countdown(seconds, std::move(timeDown), std::move(finish), timeKey, owner);
}

void NVJHCountdown::countdown(double seconds, TimeDownBlock progress, FinishBlock finish, const QString &timeKey,
                              QObject *owner)
{
    // Noted before the hop, since afterwards a null guard could not tell a dead owner from none.
    const bool guarded = owner != nullptr;
    if (!Dispatch::isMainThread()) {
        // Timers live on the main queue; the hop keeps the order of one thread's calls.
        QPointer<QObject> guard(owner);
        Dispatch::mainAsync([this, seconds, progress = std::move(progress), finish = std::move(finish), timeKey,
                             guard, guarded]() mutable {
            if (guarded && !guard)
                return;
            start(seconds, std::move(progress), std::move(finish), timeKey, guard, guarded);
        });
        return;
    }
    start(seconds, std::move(progress), std::move(finish), timeKey, owner, guarded);
}

void NVJHCountdown::start(double seconds, TimeDownBlock progress, FinishBlock finish, const QString &timeKey,
                          QObject *owner, bool guarded)
{
    const QString key = scopedKey(timeKey, owner);
    auto run = std::make_shared<Run>();
    run->key = timeKey;
    // NaN becomes 0 so that snapshots hold a real number; zero and negative times finish on the
    // first tick without progress.
    run->remaining = std::isnan(seconds) ? 0 : seconds;
    run->progress = std::move(progress);
    run->finish = std::move(finish);
    run->owner = owner;
    run->guarded = guarded;

    std::shared_ptr<Timer> timer;
    // A restart reuses the key's Timer and swaps its run, so one key does not end up with two
    // timers.
    m_queue.barrier([&] {
        std::shared_ptr<Timer> &slot = m_timerDictionary[key];
        if (!slot)
            slot = std::make_shared<Timer>();
        slot->run = run;
        timer = slot;
    });
    // Weak because the timer is a member of the Timer its handler refers to; a strong pointer
    // would keep it alive through itself.
    const std::weak_ptr<Timer> weak = timer;
    timer->timer.start(1000, [this, weak, key] {
        if (const std::shared_ptr<Timer> live = weak.lock())
            tick(live, key);
    }, true);
}

void NVJHCountdown::tick(const std::shared_ptr<Timer> &timer, const QString &key)
{
    // The local copy keeps the blocks alive while they run, even if a block cancels or restarts
    // its own key.
    const std::shared_ptr<Run> run = timer->run;
    if (!run)
        return;
    const double r = run->remaining;
    // Starting from 3, progress gets 3, 2 and 1, and the tick after that calls the finish; from
    // 2.5 it gets 2.5, 1.5 and 0.5.
    if (r > 0) {
        run->remaining = r - 1;
        if (run->progress && !run->ownerGone())
            run->progress(r);
        return;
    }
    timer->timer.cancel();
    // Removed before the finish runs, so a finish that starts its key again gets a fresh timer.
    m_queue.barrier([&] {
        const auto it = m_timerDictionary.constFind(key);
        if (it != m_timerDictionary.constEnd() && it.value() == timer)
            m_timerDictionary.erase(it);
        timer->run.reset();
    });
    if (run->finish && !run->ownerGone())
        run->finish(run->key);
}

void NVJHCountdown::cancelTimer(const QString &timeKey, const QObject *owner)
{
    if (!Dispatch::isMainThread()) {
        QPointer<const QObject> guard(owner);
        Dispatch::mainAsync([this, timeKey, guard, scoped = owner != nullptr] {
            if (!scoped || guard)
                cancelTimer(timeKey, guard);
        });
        return;
    }
    const QString key = scopedKey(timeKey, owner);
    std::shared_ptr<Timer> timer;
    m_queue.barrier([&] {
        timer = m_timerDictionary.take(key);
        if (timer)
            timer->run.reset();
    });
    if (timer)
        timer->timer.cancel();
}

void NVJHCountdown::cancelAll()
{
    TimerTable timers;
    m_queue.barrier([&] {
        timers.swap(m_timerDictionary);
        for (const auto &timer : std::as_const(timers))
            timer->run.reset();
    });
    for (const auto &timer : std::as_const(timers))
        timer->timer.cancel();
}

void NVJHCountdown::checkExistTimer(const QString &timeKey, std::function<void(bool)> completion) const
{
    if (!completion)
        return;
    // The service lives for the process, so the worker may read its table whenever it runs.
    m_queue.async([this, timeKey, completion = std::move(completion)] {
        const bool exists = m_queue.sync([&] { return m_timerDictionary.contains(timeKey); });
        completion(exists);
    });
}

QMap<QString, double> NVJHCountdown::timerDictionary() const
{
    return m_queue.sync([&] {
        QMap<QString, double> snapshot;
        for (auto it = m_timerDictionary.constBegin(); it != m_timerDictionary.constEnd(); ++it)
            snapshot.insert(it.key(), it.value()->run ? it.value()->run->remaining.load() : 0);
        return snapshot;
    });
}

void NVJHCountdown::removeTimeKeyWith(const QString &prefix, const QStringList &keep)
{
    // Works on a copy of the names, as cancelTimer() removes entries. These are table names with
    // their scope, so prefix and keep must carry the scope too.
    const QStringList keys = timerDictionary().keys();
    for (const QString &key : keys) {
        if (engineKeys().contains(key) || keep.contains(key))
            continue;
        if (prefix.isEmpty() || key.startsWith(prefix))
            cancelTimer(key);
    }
}

namespace {
QString twoDigits(qint64 part, bool pad)
{
    return pad ? QStringLiteral("0%1").arg(part) : QString::number(part);
}
} // namespace

QString NVJHCountdown::createTimeStingWithTime(double seconds)
{
    // Written as a negated test so that NaN, like a negative time, lands here.
    if (!(seconds >= 0))
        return QStringLiteral("00:00:00");
    // Caps the value just below the qint64 limit, since converting a larger double is undefined.
    const qint64 t = qint64(std::min(seconds, 9.2e18));
    const qint64 hours = t / 3600;
    const qint64 minutes = (t % 3600) / 60;
    const qint64 secs = t % 60;
    // 3725 seconds give "01:02:05"; 35999 is the last value with a one-digit hour, so 36000 gives
    // "10:00:00".
    return QStringLiteral("%1:%2:%3")
        .arg(twoDigits(hours, t <= 35999), twoDigits(minutes, t % 3600 <= 599), twoDigits(secs, secs < 10));
}

QString NVJHCountdown::createMMSS(double seconds)
{
    if (!(seconds >= 0))
        return QStringLiteral("00:00");
    const qint64 t = qint64(std::min(seconds, 9.2e18));
    return QStringLiteral("%1:%2").arg(twoDigits(t / 60, t <= 599), twoDigits(t % 60, t % 60 < 10));
}
