// The gift window opened, switched through every menu and closed, round after round in one
// process, against the sandbox (its seed data, the manual clock) as a reported role, its
// first menu on a pane that keeps 50 countdowns. After
// the first rounds resident memory may grow by less than 5 MB, and nothing of the closed
// windows may be left: no live countdown, no timer pending on the clock, no widget of the
// props windows or their covers, no more widgets than before the first round.
// Run: build/bench/bench_props_soak [rounds]
#include "PropsBench.h"

#include "NVJHCountdown.h"
#include "NVJHGiftsMenuController.h"
#include "NVJHPropsGiftsView.h"
#include "SandboxFixture.h"
#include "TableView.h"

#include <cstdio>

namespace {

constexpr int Settled = 20; // rounds before memory is taken as the base
constexpr qint64 GrowthGoal = 5 * 1024 * 1024;

// What a closed window could leave behind.
struct Leftovers {
    int countdowns = 0;
    int timers = 0;      // pending on the clock
    int windowViews = 0; // widgets of the props window classes, and covers
    int widgets = 0;     // every widget of the application

    bool operator==(const Leftovers &) const = default;
};

Leftovers count(SandboxFixture &f)
{
    Leftovers now;
    now.countdowns = int(NVJHCountdown::shareInstance()->timerDictionary().size());
    now.timers = f.time.clock().pending();
    const QWidgetList widgets = QApplication::allWidgets();
    now.widgets = int(widgets.size());
    for (QWidget *widget : widgets) {
        if (QByteArray(widget->metaObject()->className()).startsWith("NV") || qobject_cast<Cover *>(widget))
            ++now.windowViews;
    }
    return now;
}

// Opens the window, selects every other menu as a tap on its tab does, each bound before the
// next, and closes it.
void round(const NVJSuperRoleModel &role, const QStringList &ids)
{
    QPointer<NVPropsGiftWindow> window = PropsBench::open(role, ids);
    PropsBench::waitOrDie(
        [&] {
            return PropsBench::paneBound(window, ids.first())
                   && NVJHCountdown::shareInstance()->timerDictionary().size() == PropsBench::CountdownPane::Countdowns;
        },
        "binding the first menu with its countdowns");
    auto *landscape = qobject_cast<NVJHPropsGiftsView *>(window.data());
    if (!landscape)
        qFatal("the gift window did not open in landscape");
    NVJHGiftsMenuController *menu = landscape->propsMenuVC();
    for (int row = 1; row < ids.size(); ++row) {
        menu->didSelectRowAt(menu->tableView(), IndexPath{0, row});
        PropsBench::waitOrDie([&] { return PropsBench::paneBound(window, ids.at(row)); }, "binding a menu");
    }
    PropsBench::close(window);
}

} // namespace

int main(int argc, char **argv)
{
    PropsBench::offscreen();
    QApplication app(argc, argv);
    PropsBench::prepare();
    const int rounds = argc > 1 ? std::max(Settled + 1, std::atoi(argv[1])) : 200;
    SandboxFixture f;
    const NVJSuperRoleModel role = f.reportedRole();
    if (role.superrole_id.isEmpty())
        qFatal("the sandbox did not take the role");
    const QStringList ids = PropsBench::giftMenuIds();
    PropsBench::CountdownPane::install();
    // Nothing of the sign-in is pending any more: what is here now is what must be here after.
    PropsBench::settle();
    const Leftovers before = count(f);

    qint64 settled = 0;
    for (int i = 1; i <= rounds; ++i) {
        round(role, ids);
        if (i == Settled) {
            PropsBench::settle();
            settled = PropsBench::residentBytes();
        }
    }
    // The replies still on their way when a window closed (red lists, a menu the player left)
    // come in and are dropped; then nothing of the windows may be left.
    Leftovers after;
    const bool clean = TestSupport::waitFor([&] {
        after = count(f);
        return after == before;
    });
    after = count(f);
    const qint64 growth = PropsBench::residentBytes() - settled;
    std::printf("gift window soak, %d rounds of open, %lld menus, close: resident memory after round %d %.1f MB, "
                "growth since %.2f MB (goal < %.0f MB); left after the last close: %d countdowns, %d clock timers, "
                "%d window views, %+d widgets (before the first round: %d countdowns, %d timers, %d window views, "
                "%d widgets)\n",
                rounds, (long long)ids.size(), Settled, settled / 1048576.0, growth / 1048576.0,
                GrowthGoal / 1048576.0, after.countdowns, after.timers, after.windowViews,
                after.widgets - before.widgets, before.countdowns, before.timers, before.windowViews,
                before.widgets);
    return clean && growth < GrowthGoal ? 0 : 1;
}
