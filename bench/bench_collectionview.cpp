// The collection view's grid next to a QListView in icon mode showing the same items (56 by
// 56 tiles with one line of text, four to a row) in a 300 by 440 viewport: reload (model reset
// and layout), and a scroll from top to bottom one viewport at a time with the viewport
// rendered offscreen at every step. Every item's frame is worked out on reload, so reload time
// grows with the item count; the step time and the cell count must stay flat.
//
// Run: build/bench/bench_collectionview [--benchmark_filter=...]
#include "CollectionView.h"
#include "Label.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

constexpr int Width = 300;
constexpr int Height = 440;
constexpr int Tile = 56;
constexpr int Spacing = 10;

QString itemText(int item)
{
    return QStringLiteral("奖励%1").arg(item);
}

class TileCell : public CollectionViewCell
{
public:
    Label *label = new Label(this);
    TileCell() { label->setGeometry(0, 0, Tile, Tile); }
};

class Items : public CollectionViewDataSource
{
public:
    int count = 0;
    int numberOfItemsInSection(CollectionView *, int) override { return count; }
    CollectionViewCell *cellForItemAt(CollectionView *view, const IndexPath &p) override
    {
        auto *cell = static_cast<TileCell *>(view->dequeueReusableCell(QStringLiteral("tile")));
        cell->label->setText(itemText(p.row));
        return cell;
    }
};

class ItemModel : public QAbstractListModel
{
public:
    int count = 0;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : count; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return itemText(index.row());
        if (role == Qt::SizeHintRole)
            return QSize(Tile, Tile);
        return {};
    }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
};

struct Grid {
    Items items;
    CollectionView view;
    QImage canvas{Width, Height, QImage::Format_ARGB32_Premultiplied};
    explicit Grid(int count)
    {
        items.count = count;
        CollectionViewFlowLayout layout;
        layout.itemSize = QSizeF(Tile, Tile);
        layout.minimumInteritemSpacing = Spacing;
        layout.minimumLineSpacing = Spacing;
        view.setCollectionViewLayout(layout);
        view.resize(Width, Height);
        view.registerCell(QStringLiteral("tile"), [] { return new TileCell; });
        view.setDataSource(&items);
        view.show();
        view.layoutIfNeeded();
    }
};

struct List {
    ItemModel model;
    QListView view;
    QImage canvas{Width, Height, QImage::Format_ARGB32_Premultiplied};
    explicit List(int count)
    {
        model.count = count;
        view.setViewMode(QListView::IconMode);
        view.setUniformItemSizes(true);
        view.setSpacing(Spacing / 2);
        view.setModel(&model);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(Width, Height);
        view.show();
        view.doItemsLayout();
    }
};

void gridReload(benchmark::State &state)
{
    Grid grid(int(state.range(0)));
    for (auto _ : state) {
        grid.view.reloadData();
        grid.view.layoutIfNeeded();
    }
    state.counters["cells"] = grid.view.createdCellCount();
}

void listReload(benchmark::State &state)
{
    List list(int(state.range(0)));
    for (auto _ : state) {
        list.model.reset();
        list.view.doItemsLayout();
    }
}

void gridScroll(benchmark::State &state)
{
    Grid grid(int(state.range(0)));
    qint64 steps = 0;
    for (auto _ : state) {
        const double end = grid.view.maximumContentOffset().y();
        for (double y = 0; y <= end; y += Height) {
            grid.view.setContentOffset(QPointF(0, y));
            grid.view.render(&grid.canvas);
            ++steps;
        }
        grid.view.setContentOffset(QPointF(0, 0));
    }
    state.counters["steps"] = benchmark::Counter(double(steps), benchmark::Counter::kAvgIterations);
    state.counters["cells"] = grid.view.createdCellCount();
    state.counters["step_us"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void listScroll(benchmark::State &state)
{
    List list(int(state.range(0)));
    QScrollBar *bar = list.view.verticalScrollBar();
    qint64 steps = 0;
    for (auto _ : state) {
        for (int y = 0; y <= bar->maximum(); y += Height) {
            bar->setValue(y);
            list.view.viewport()->render(&list.canvas);
            ++steps;
        }
        bar->setValue(0);
    }
    state.counters["steps"] = benchmark::Counter(double(steps), benchmark::Counter::kAvgIterations);
    state.counters["step_us"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void lengths(benchmark::internal::Benchmark *b)
{
    for (int items : {100, 10000, 100000})
        b->Args({items});
    b->ArgNames({"items"});
}

} // namespace

BENCHMARK(gridReload)->Apply(lengths)->Unit(benchmark::kMicrosecond);
BENCHMARK(listReload)->Apply(lengths)->Unit(benchmark::kMicrosecond);
BENCHMARK(gridScroll)->Apply(lengths)->Unit(benchmark::kMillisecond);
BENCHMARK(listScroll)->Apply(lengths)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
