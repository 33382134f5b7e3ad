// The highlight run of a draw on the online-time turntable pane (landscape, eight prizes,
// four rule rows), offscreen. Each of the run's 32 ticks moves the highlight one piece on;
// the work a tick costs the interface is that move plus laying out and painting the wheel
// with its pieces into an image, as a share of the run's 10 ms interval. Whole runs are
// repeated for a stable figure; the goal is a 75th percentile under 10 %.
// Run: build/bench/bench_turntable_run [runs]
#include "Animator.h"
#include "ImageView.h"
#include "NVBugTurnTable.h"
#include "NVBugTurnTableCell.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVScale.h"
#include "Screen.h"
#include "TestSupport.h"
#include "Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QPainter>
#include <algorithm>
#include <cstdio>

namespace {

QJsonObject menu()
{
    QJsonArray items;
    const QStringList names{"金币", "经验丹", "强化石", "体力药水", "绑定元宝", "洗练石", "坐骑进阶丹", "神兵碎片"};
    for (int i = 0; i < names.size(); ++i)
        items.append(QJsonObject{{"name", names[i]}, {"amount", i + 1}, {"mid", QString::number(2000 + i)}});
    QJsonArray rules;
    for (int i = 0; i < 4; ++i)
        rules.append(QJsonObject{{"id", QString::number(15011 + i)},
                                 {"online_times", QString::number(15 * (i + 1))},
                                 {"get_nums", i + 1},
                                 {"is_open", i < 2 ? 1 : 0},
                                 {"is_get", i < 1 ? 1 : 0}});
    const QJsonObject list{{"title", "在线转盘"}, {"bugs_nums", 3}, {"items", items},
                           {"rare_items", QJsonObject{{"name", "高级宝箱"}, {"amount", 1}}}, {"rules", rules}};
    return QJsonObject{{"menu_id", "15"}, {"rule_1", "在线时长每日0点重置。"}, {"menu_info", QJsonObject{{"list", list}}}};
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype at = std::min<qsizetype>(values.size() - 1, qsizetype(p * double(values.size())));
    return values.at(at);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSupport::prepareProcess();
    QLoggingCategory::setFilterRules(QStringLiteral("h5host.*=false"));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    TestSupport::ManualClockScope time;
    Screen::main().setSize(QSize(1334, 750));
    Screen::main().widget()->show();
    Window::applicationWindow()->makeKeyAndVisible();
    auto *pane = new NVBugTurnTableCell;
    pane->setParent(Window::applicationWindow());
    pane->setGeometry(NVScaleFrame(true, 0, 0, 545, 367));
    pane->show();
    NVJHPropsGiftsViewModel model;
    model.setEventDataModelWithID("15", menu());
    pane->binDataWithEvent("15", model.mDict());
    TestSupport::drainEvents();

    NVBugTurnTable *turn = pane->turnTable();
    QWidget *wheel = turn->turnableBg();
    QImage canvas(wheel->size(), QImage::Format_ARGB32_Premultiplied);
    constexpr double IntervalMs = NVBugTurnTable::TickMs;

    QList<double> shares;
    const auto run = [&](bool measured) {
        turn->lotteryAction();
        while (turn->isRunning()) {
            QElapsedTimer timer;
            timer.start();
            time.clock().advance(qint64(IntervalMs));
            canvas.fill(Qt::transparent);
            wheel->render(&canvas);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            if (measured)
                shares << ms / IntervalMs * 100.0;
        }
        TestSupport::drainEvents();
    };
    for (int i = 0; i < 10; ++i)
        run(false);
    for (int i = 0; i < runs; ++i)
        run(true);

    std::printf("turntable run tick (highlight move + wheel layout and paint), share of the %.0f ms interval over %d "
                "runs of %d ticks: p50 %.2f %%, p75 %.2f %%, p90 %.2f %%, p99 %.2f %%, max %.2f %% (goal p75 < 10 %%)\n",
                IntervalMs, runs, NVBugTurnTable::StopTime + 1, percentile(shares, 0.50), percentile(shares, 0.75),
                percentile(shares, 0.90), percentile(shares, 0.99), percentile(shares, 1.0));
    delete pane;
    Animator::resetForTesting();
    return 0;
}
