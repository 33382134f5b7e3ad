#pragma once

// What the list benchmarks share: a text model for the QListView baseline, a scroll through
// a kit view or a list view one viewport at a time with the viewport rendered offscreen at
// every step, and the offscreen main.
#include "ScrollView.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <functional>

namespace ScrollBench {

// count items, each text(row) at one size.
class TextModel : public QAbstractListModel
{
public:
    TextModel(QSize itemSize, std::function<QString(int)> text)
        : m_size(itemSize)
        , m_text(std::move(text))
    {
    }
    int count = 0;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return m_text(index.row());
        if (role == Qt::SizeHintRole)
            return m_size;
        return {};
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QSize m_size;
    std::function<QString(int)> m_text;
};

inline void countSteps(benchmark::State &state, qint64 steps)
{
    state.counters["steps"] = benchmark::Counter(double(steps), benchmark::Counter::kAvgIterations);
    state.counters["step_us"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

inline void scrollDown(benchmark::State &state, ScrollView &view, QImage &canvas, double step)
{
    qint64 steps = 0;
    for (auto _ : state) {
        const double end = view.maximumContentOffset().y();
        for (double y = 0; y <= end; y += step) {
            view.setContentOffset(QPointF(0, y));
            view.render(&canvas);
            ++steps;
        }
        view.setContentOffset(QPointF(0, 0));
    }
    countSteps(state, steps);
}

inline void scrollDown(benchmark::State &state, QListView &view, QImage &canvas, int step)
{
    QScrollBar *bar = view.verticalScrollBar();
    qint64 steps = 0;
    for (auto _ : state) {
        for (int y = 0; y <= bar->maximum(); y += step) {
            bar->setValue(y);
            view.viewport()->render(&canvas);
            ++steps;
        }
        bar->setValue(0);
    }
    countSteps(state, steps);
}

inline int run(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ScrollBench
