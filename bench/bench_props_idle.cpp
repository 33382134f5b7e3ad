// The gift window left open on a pane with 50 live countdowns (the remaining time of 50
// offers, each label set at every tick, keyed by menu as the panes key theirs), on the real
// clock, next to the same process with nothing open: CPU time of the whole process per
// second of wall time. The figure without the window is taken before it opens and again
// after it closes; their mean is the baseline.
// Goal: the open window adds under 1 % of one core.
// Run: build/bench/bench_props_idle [seconds per phase]
#include "PropsBench.h"

#include "Dispatch.h"
#include "NVJHCountdown.h"

#include <QEventLoop>
#include <cstdio>

namespace {

constexpr int Countdowns = PropsBench::CountdownPane::Countdowns;
constexpr double Goal = 0.01; // of one core
const QString First = QStringLiteral("2");

int liveCountdowns()
{
    return int(NVJHCountdown::shareInstance()->timerDictionary().size());
}

// CPU time per second of wall time while the event loop runs for seconds.
double cpuShare(double seconds)
{
    QEventLoop loop;
    const double cpu = PropsBench::cpuSeconds(), wall = PropsBench::wallSeconds();
    Dispatch::after(qint64(seconds * 1000), [&loop] { loop.quit(); });
    loop.exec();
    return (PropsBench::cpuSeconds() - cpu) / (PropsBench::wallSeconds() - wall);
}

} // namespace

int main(int argc, char **argv)
{
    PropsBench::offscreen();
    QApplication app(argc, argv);
    PropsBench::prepare();
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 5.0;
    PropsBench::FakeProps service;
    PropsBench::CountdownPane::install();

    // Once through, so that first-use costs fall on neither side.
    PropsBench::close(PropsBench::open(PropsBench::role(), PropsBench::giftMenuIds()));
    cpuShare(1);

    const double before = cpuShare(seconds);

    const qsizetype menus = service.service.requestsTo("/newmenu/index").size();
    const qsizetype redLists = service.service.requestsTo("/boot/redlist").size();
    QPointer<NVPropsGiftWindow> window = PropsBench::open(PropsBench::role(), PropsBench::giftMenuIds());
    // Both loads of the first menu asked and bound, the red list asked: the window has nothing
    // more to fetch.
    PropsBench::waitOrDie(
        [&] {
            return service.service.requestsTo("/newmenu/index").size() == menus + 2
                   && service.service.requestsTo("/boot/redlist").size() == redLists + 1
                   && PropsBench::paneBound(window, First) && liveCountdowns() == Countdowns;
        },
        "the window with its countdowns");
    PropsBench::settle();
    const qint64 ticks = PropsBench::CountdownPane::ticks;
    const double open = cpuShare(seconds);
    const double ticksPerSecond = double(PropsBench::CountdownPane::ticks - ticks) / seconds;
    PropsBench::close(window);
    if (liveCountdowns() != 0)
        qFatal("closing the window left %d countdowns", liveCountdowns());

    const double after = cpuShare(seconds);
    const double baseline = (before + after) / 2;
    const double added = open - baseline;
    std::printf("gift window open with %d countdowns (%.0f ticks/s): %.3f %% of one core; nothing open: %.3f %% "
                "(before %.3f %%, after %.3f %%); added %.3f %% (goal < %.1f %%) over %.0f s a phase\n",
                Countdowns, ticksPerSecond, open * 100, baseline * 100, before * 100, after * 100, added * 100,
                Goal * 100, seconds);
    if (ticksPerSecond < Countdowns * 0.5)
        qFatal("the countdowns did not tick");
    return added < Goal ? 0 : 1;
}
