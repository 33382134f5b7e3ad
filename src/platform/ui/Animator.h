#pragma once

#include "Animation.h"
#include "Clock.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

// The one animation engine: a list of running animations stepped together by one timer on
// the dispatch Clock, armed only while something runs. Each tick reads the time once and
// sets every property from the elapsed time, so late ticks skip ahead and the last one lands
// exactly on the end value. Completions are copied out and called after the tick.
class Animator
{
public:
    static Animator &shared();
    // Drops every animation without completions and forgets the timer.
    static void resetForTesting();

    static constexpr qint64 FrameMs = 16;

    Animation::Id start(const Animation &animation);
    // Stops where they stand; completions run with false.
    void stop(Animation::Id id);
    void stop(QObject *target);
    // Jumps to the end values; completions run with true.
    void finish(QObject *target);
    void finishAll();

    bool isAnimating(QObject *target) const;
    int runningCount() const;

private:
    struct Running {
        Animation::Id id = 0;
        Animation animation{0};
        qint64 startMs = 0;
        bool begun = false;
        bool interrupted = false;
        bool done = false;
    };

    Animator();
    void tick();
    void arm();
    void begin(Running &running);
    void step(Running &running, double position);
    void complete(Running &running, bool finished);
    bool hasLiveTracks(const Running &running) const;
    bool involves(const Running &running, QObject *target) const;
    void endWhere(const std::function<bool(const Running &)> &matches, bool jumpToEnd);
    void sweep();
    void flushCompletions();
    void settle();

    std::vector<std::unique_ptr<Running>> m_running;
    std::vector<std::unique_ptr<Running>> m_added;
    struct DueCompletion {
        Animation::Completion block;
        bool finished = false;
        QPointer<QObject> context;
        bool hasContext = false;
    };
    std::vector<DueCompletion> m_completions;
    Animation::Id m_nextId = 1;
    Clock::TimerId m_tickId = 0;
    quint64 m_tickInstall = 0;
    // Above 0 while the lists are walked: new animations wait in m_added, completions wait.
    int m_busy = 0;
};
