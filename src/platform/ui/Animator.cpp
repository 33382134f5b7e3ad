/*
 * Runs all animations from one list with one re-armed timer. An animation enters through start,
 * begins at once or on the tick after its delay, is stepped from the elapsed time, and is marked
 * done by complete, which only queues its completion. Removal, callbacks and timer work wait for
 * settle, which acts once no list is being walked. That lets steps and completions start or stop
 * animations freely.
 */
#include "Animator.h"

#include "Dispatch.h"
#include "TestHooks.h"

Animator &Animator::shared()
{
    static Animator *animator = [] {
        // Registered with the first use, so a reset hook exists only once there is an animator to
        // reset.
        TestHooks::onReset([] { Animator::resetForTesting(); });
        return new Animator;
    }();
    return *animator;
}

Animator::Animator() = default;

void Animator::resetForTesting()
{
    Animator &a = shared();
    // A timer id means something only on the clock that gave it out, so after a clock change it is
    // forgotten without a cancel.
    if (a.m_tickId && a.m_tickInstall == Clock::installCount())
        Clock::current().cancel(a.m_tickId);
    a.m_tickId = 0;
    a.m_running.clear();
    a.m_added.clear();
    a.m_completions.clear();
}

Animation::Id Animator::start(const Animation &animation)
{
    auto running = std::make_unique<Running>();
    running->id = m_nextId++;
    running->animation = animation;
    running->startMs = Clock::current().nowMs() + animation.delayMs();
    const Animation::Id id = running->id;
    // The object lives on the heap behind its unique_ptr, so this reference holds when the vector
    // grows or the pointer moves between lists.
    Running &r = *running;
    (m_busy ? m_added : m_running).push_back(std::move(running));
    // Without a delay the start values are read, and rivals taken over, within this call and not
    // on the next tick.
    if (animation.delayMs() == 0) {
        begin(r);
        if (animation.durationMs() == 0 && !r.done) {
            // Nothing to show in between: the end values now, the completion after this call.
            step(r, 1);
            // Set here rather than through complete, because settle below would then run the
            // completion before start returns the id.
            r.done = true;
            const Animation::Completion block = animation.m_completion;
            const QPointer<QObject> context = animation.m_completionContext;
            const bool hasContext = animation.m_hasCompletionContext;
            if (block) {
                Dispatch::mainAsync([block, context, hasContext] {
                    if (!hasContext || context)
                        block(true);
                });
            }
        }
    }
    // Completions of animations just taken over run here, before start returns, unless a walk is
    // under way.
    settle();
    return id;
}

void Animator::begin(Running &running)
{
    running.begun = true;
    for (auto &track : running.animation.m_tracks) {
        if (!track.target) {
            track.removed = true;
            continue;
        }
        // The newest animation of a property takes it over.
        if (!track.property.isEmpty()) {
            for (auto *list : {&m_running, &m_added}) {
                for (auto &other : *list) {
                    // An animation still waiting out its delay keeps its tracks; it takes the
                    // property over in its turn when it begins.
                    if (other.get() == &running || other->done || !other->begun)
                        continue;
                    for (auto &theirs : other->animation.m_tracks) {
                        if (!theirs.removed && theirs.target == track.target && theirs.property == track.property) {
                            theirs.removed = true;
                            // An animation that keeps other tracks goes on moving them, but when
                            // its time is up it reports false.
                            other->interrupted = true;
                        }
                    }
                    if (!hasLiveTracks(*other))
                        complete(*other, false);
                }
            }
        }
        // Read after the takeover, so the new movement sets out from where the older one left the
        // property, without a jump.
        track.step = track.begin();
    }
    if (!hasLiveTracks(running) && !running.animation.m_tracks.empty())
        complete(running, false);
}

void Animator::step(Running &running, double position)
{
    for (auto &track : running.animation.m_tracks) {
        if (track.removed)
            continue;
        if (!track.target) {
            track.removed = true;
            // One lost target is enough for the animation to end with false, even if its other
            // targets reach their end values.
            running.interrupted = true;
            continue;
        }
        // The step may start or stop animations: call a copy.
        const auto stepper = track.step;
        if (stepper)
            stepper(position);
    }
}

bool Animator::hasLiveTracks(const Running &running) const
{
    for (const auto &track : running.animation.m_tracks) {
        if (!track.removed && track.target)
            return true;
    }
    return false;
}

bool Animator::involves(const Running &running, QObject *target) const
{
    // Tracks taken over no longer count, so stopping a view leaves alone an animation that has
    // already lost it.
    for (const auto &track : running.animation.m_tracks) {
        if (!track.removed && track.target == target)
            return true;
    }
    return false;
}

void Animator::complete(Running &running, bool finished)
{
    // The first ending wins: an animation stopped from within its own step is not completed again
    // by the tick that is stepping it.
    if (running.done)
        return;
    running.done = true;
    const Animation &a = running.animation;
    if (a.m_completion)
        m_completions.push_back({a.m_completion, finished, a.m_completionContext, a.m_hasCompletionContext});
}

void Animator::tick()
{
    // The timer has fired, so its id is spent; clearing it lets arm schedule the next tick.
    m_tickId = 0;
    const qint64 now = Clock::current().nowMs();
    ++m_busy;
    for (size_t i = 0; i < m_running.size(); ++i) {
        Running &r = *m_running[i];
        if (r.done || now < r.startMs)
            continue;
        if (!r.begun)
            begin(r);
        if (r.done)
            continue;
        // Counted from the due time, not from the tick that began it. With a start at 1000 and a
        // duration of 200, a tick at 1050 gives a quarter of the time, and a late one at 1300 goes
        // straight to the end.
        const qint64 elapsed = now - r.startMs;
        step(r, r.animation.positionAt(elapsed));
        if (elapsed >= r.animation.durationMs())
            complete(r, !r.interrupted);
        else if (!hasLiveTracks(r))
            complete(r, false);
    }
    --m_busy;
    settle();
}

void Animator::settle()
{
    // Called inside a walk, this leaves the work to the outermost caller, so entries are not
    // erased under a loop that still refers to them.
    if (m_busy)
        return;
    // Arming comes last because completions may start or stop animations, and the timer must
    // follow what is left.
    sweep();
    flushCompletions();
    arm();
}

void Animator::sweep()
{
    for (auto &added : m_added)
        m_running.push_back(std::move(added));
    m_added.clear();
    std::erase_if(m_running, [](const std::unique_ptr<Running> &r) { return r->done; });
}

void Animator::flushCompletions()
{
    while (!m_completions.empty()) {
        // Copied and taken off the queue before the call, since the block may start or stop
        // animations and so flush the queue again; otherwise it could run twice.
        const DueCompletion due = m_completions.front();
        m_completions.erase(m_completions.begin());
        if (!due.hasContext || due.context)
            due.block(due.finished);
    }
    sweep();
}

void Animator::arm()
{
    if (m_tickId && m_tickInstall != Clock::installCount())
        m_tickId = 0; // armed on a clock that has since been replaced
    if (m_tickId && m_running.empty()) {
        // Nothing left to move: no tick stays behind.
        Clock::current().cancel(m_tickId);
        m_tickId = 0;
    }
    if (m_tickId || m_running.empty())
        return;
    m_tickInstall = Clock::installCount();
    // A single shot, armed again after each tick's work, so slow ticks do not pile up.
    m_tickId = Clock::current().schedule(FrameMs, [this] { tick(); });
}

void Animator::endWhere(const std::function<bool(const Running &)> &matches, bool jumpToEnd)
{
    ++m_busy;
    // The waiting list comes second, so animations that steps add while the first is walked are
    // matched too.
    for (auto *list : {&m_running, &m_added}) {
        // By index: a step may add animations to the list.
        for (size_t i = 0; i < list->size(); ++i) {
            Running &r = *(*list)[i];
            if (r.done || !matches(r))
                continue;
            if (jumpToEnd) {
                // One still in its delay has no steps yet; beginning it creates them and takes
                // over its rivals, so its end values can be set.
                if (!r.begun)
                    begin(r);
                if (r.done)
                    continue;
                step(r, 1);
            }
            complete(r, jumpToEnd);
        }
    }
    --m_busy;
    settle();
}

void Animator::stop(Animation::Id id)
{
    endWhere([id](const Running &r) { return r.id == id; }, false);
}

void Animator::stop(QObject *target)
{
    // An animation that moves several targets ends as a whole, even if only one of them is named.
    endWhere([this, target](const Running &r) { return involves(r, target); }, false);
}

void Animator::finish(QObject *target)
{
    endWhere([this, target](const Running &r) { return involves(r, target); }, true);
}

void Animator::finishAll()
{
    endWhere([](const Running &) { return true; }, true);
}

bool Animator::isAnimating(QObject *target) const
{
    for (auto *list : {&m_running, &m_added}) {
        for (const auto &r : *list) {
            if (!r->done && involves(*r, target))
                return true;
        }
    }
    return false;
}

int Animator::runningCount() const
{
    // Animations waiting out their delay are counted too.
    int count = 0;
    for (auto *list : {&m_running, &m_added}) {
        for (const auto &r : *list)
            count += r->done ? 0 : 1;
    }
    return count;
}
