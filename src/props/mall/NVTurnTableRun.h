#pragma once

#include "Dispatch.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class NVPieceTurnView;

// The highlight run of a draw: every interval the highlight moves one piece on, starting
// from piece 0, until the counter has passed the stop value; then the run ends and its end
// block is called once. A run keeps itself alive until it ends, so a draw whose pane is
// closed mid-run still ends and can show its prizes; pieces that are gone are skipped, and
// the end block must not reach into a pane it does not guard.
class NVTurnTableRun
{
public:
    using EndBlock = std::function<void()>;

    // Starts a run over pieces; stopValue 15 gives 16 moves, 23 gives 24, 31 gives 32.
    static std::shared_ptr<NVTurnTableRun> start(const QList<NVPieceTurnView *> &pieces, int stopValue,
                                                 qint64 intervalMs, EndBlock end);

    // Stops the run without its end block.
    void cancel();
    bool isRunning() const { return m_timer.isActive(); }
    int currentTime() const { return m_currentTime; }
    int stopTime() const { return m_stopTime; }

private:
    NVTurnTableRun() = default;
    void tick();
    void finish();

    QList<QPointer<NVPieceTurnView>> m_pieces;
    int m_currentTime = 0;
    int m_stopTime = 0;
    EndBlock m_end;
    DispatchTimer m_timer;
    std::shared_ptr<NVTurnTableRun> m_self;
};
