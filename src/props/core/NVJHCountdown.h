#pragma once

#include "Dispatch.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Named one-second countdowns for the whole props SDK: one timer per key, a progress
// callback on every tick and a finish callback when the time is up, both on the main
// queue. The table lives on its own concurrent queue with barrier writes.
class NVJHCountdown
{
public:
    // Remaining seconds before this tick's decrement.
    using TimeDownBlock = std::function<void(double)>;
    // The key that finished.
    using FinishBlock = std::function<void(const QString &)>;

    static NVJHCountdown *shareInstance();
    static void resetForTesting();

    // The form every caller uses; the same as countdown().
    void time(double seconds, TimeDownBlock timeDown, FinishBlock finish, const QString &timeKey,
              QObject *owner = nullptr);
    // Starts the key, or restarts it when it runs: its schedule moves to now and the
    // earlier run's blocks are never called again. Blocks given an owner are not called
    // once the owner is gone; either way they are released when the run ends. The key is
    // stored in the owner's scope (scopedKey); finish gets it as given.
    void countdown(double seconds, TimeDownBlock progress, FinishBlock finish, const QString &timeKey,
                   QObject *owner = nullptr);
    // Stops the key (in owner's scope) without its finish; nothing happens when it is not running.
    void cancelTimer(const QString &timeKey, const QObject *owner = nullptr);

    // Countdowns owned by holder or anything inside it are named with scope before their key,
    // so two holders (two props windows open at once) never stop or restart each other's.
    static void setScope(QObject *holder, const QString &scope);
    // The name key takes in the table when started or cancelled with owner: the scope of the
    // nearest holder among owner and its parents, then key.
    static QString scopedKey(const QString &key, const QObject *owner);
    // Calls completion later on the countdown queue (a worker thread, not the caller's) with
    // whether the key is running. The table is read under the queue's lock and completion runs
    // outside it, so completion may start or cancel countdowns.
    void checkExistTimer(const QString &timeKey, std::function<void(bool)> completion) const;

    // A snapshot of the table: key -> the remaining seconds of its run.
    QMap<QString, double> timerDictionary() const;

    // The windows' cancel: skipping the engine's keys and those of keep, every key when
    // prefix is empty, else every key that begins with prefix.
    void removeTimeKeyWith(const QString &prefix, const QStringList &keep = {});
    // "luck_time", "bug_time", "shop_time", "online_time_report": never cancelled by a window.
    static const QStringList &engineKeys();

    // "HH:MM:SS" and "MM:SS" of the whole seconds (hours and minutes not limited).
    static QString createTimeStingWithTime(double seconds);
    static QString createMMSS(double seconds);

    const ConcurrentQueue &queue() const { return m_queue; }

private:
    struct Run;
    struct Timer;
    using TimerTable = QHash<QString, std::shared_ptr<Timer>>;

    // Set only while the service is made: the empty table and the queue that guards it.
    void setTimerDictionary(const TimerTable &table) { m_timerDictionary = table; }
    void setQueue(const ConcurrentQueue &queue) { m_queue = queue; }

    NVJHCountdown();
    NVJHCountdown(const NVJHCountdown &) = delete;
    NVJHCountdown &operator=(const NVJHCountdown &) = delete;

    void start(double seconds, TimeDownBlock progress, FinishBlock finish, const QString &key, QObject *owner,
               bool guarded);
    void tick(const std::shared_ptr<Timer> &timer, const QString &key);
    void cancelAll();

    ConcurrentQueue m_queue{"com.NVJHCountdown.queue"};
    TimerTable m_timerDictionary;
};
