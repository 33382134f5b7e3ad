// The collection view's grid next to a QListView in icon mode showing the same items (56 by
// 56 tiles with one line of text, four to a row) in a 300 by 440 viewport: reload (model reset
// and layout), and a scroll from top to bottom one viewport at a time with the viewport
// rendered offscreen at every step. Every item's frame is worked out on reload, so reload time
// grows with the item count; the step time and the cell count must stay flat.
//
// Run: build/bench/bench_collectionview [--benchmark_filter=...]
#include "CollectionView.h"
#include "Label.h"
#include "ScrollBench.h"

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
    ScrollBench::TextModel model{QSize(Tile, Tile), itemText};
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
    ScrollBench::scrollDown(state, grid.view, grid.canvas, Height);
    state.counters["cells"] = grid.view.createdCellCount();
}

void listScroll(benchmark::State &state)
{
    List list(int(state.range(0)));
    ScrollBench::scrollDown(state, list.view, list.canvas, Height);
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
    return ScrollBench::run(argc, argv);
}
