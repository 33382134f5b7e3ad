/*
 * Steps a highlight around a ring of pieces on a timer. start fills the run and arms the timer,
 * tick moves the light and counts, and finish leaves the teardown to cancel before calling the end
 * block.
 */
#include "NVTurnTableRun.h"

#include "NVPieceTurnView.h"
#include "NVTurnTableWheel.h"

std::shared_ptr<NVTurnTableRun> NVTurnTableRun::start(const QList<NVPieceTurnView *> &pieces, int stopValue,
                                                      qint64 intervalMs, EndBlock end)
{
    std::shared_ptr<NVTurnTableRun> run(new NVTurnTableRun);
    for (NVPieceTurnView *piece : pieces)
        run->m_pieces << piece;
    run->m_stopTime = stopValue;
    run->m_end = std::move(end);
    run->m_self = run;
    NVTurnTableRun *raw = run.get();
    run->m_timer.start(intervalMs, [raw] { raw->tick(); });
    return run;
}

void NVTurnTableRun::cancel()
{
    m_timer.cancel();
    m_end = nullptr;
    // Released on the next turn: cancel may be called from inside a tick.
    if (auto self = std::move(m_self))
        Dispatch::mainAsync([self] {});
}

void NVTurnTableRun::tick()
{
    const int count = int(m_pieces.size());
    if (count == 0) {
        finish();
        return;
    }
    NVPieceTurnView *previous = m_pieces[m_currentTime % count];
    ++m_currentTime;
    NVPieceTurnView *next = m_pieces[m_currentTime % count];
    if (previous)
        NVTurnTableWheel::setHighlighted(previous, false);
    if (next)
        NVTurnTableWheel::setHighlighted(next, true);
    // The counter has already advanced: with 8 pieces and stop value 15, the last tick makes it 16
    // and leaves piece 0 lit.
    if (m_currentTime > m_stopTime)
        finish();
}

void NVTurnTableRun::finish()
{
    // Taken out first because cancel clears m_end; the block then runs after the timer is
    // cancelled.
    EndBlock end = std::move(m_end);
    cancel();
    if (end)
        end();
}
