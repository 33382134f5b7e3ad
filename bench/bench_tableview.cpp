// The table view next to a plain QListView showing the same rows (one line of text each,
// 44 pixels high) in a 300 by 440 viewport: reload (model reset and layout), and a scroll from
// top to bottom one viewport at a time with the viewport rendered offscreen at every step.
// Rows all of one height ("uniform") or measured one by one. The table's cell count must stay
// within the rows in sight plus a small constant at any length.
//
// Run: build/bench/bench_tableview [--benchmark_filter=...]
#include "Label.h"
#include "ScrollBench.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

namespace {

constexpr int Width = 300;
constexpr int Height = 440;
constexpr int RowHeight = 44;

QString rowText(int row)
{
    return QStringLiteral("第%1行 勇者之剑").arg(row);
}

class TextCell : public TableViewCell
{
public:
    Label *label = new Label(this);
    TextCell() { label->setGeometry(10, 0, Width - 20, RowHeight); }
};

class Rows : public TableViewDataSource, public TableViewDelegate
{
public:
    int count = 0;
    bool uniform = true;
    int numberOfRowsInSection(TableView *, int) override { return count; }
    TableViewCell *cellForRowAt(TableView *table, const IndexPath &p) override
    {
        auto *cell = static_cast<TextCell *>(table->dequeueReusableCell(QStringLiteral("text")));
        cell->label->setText(rowText(p.row));
        return cell;
    }
    double heightForRowAt(TableView *, const IndexPath &) override { return uniform ? UseRowHeight : RowHeight; }
};

struct Table {
    Rows rows;
    TableView view;
    QImage canvas{Width, Height, QImage::Format_ARGB32_Premultiplied};
    Table(int count, bool uniform)
    {
        rows.count = count;
        rows.uniform = uniform;
        view.resize(Width, Height);
        view.setRowHeight(RowHeight);
        view.registerCell(QStringLiteral("text"), [] { return new TextCell; });
        view.setDataSource(&rows);
        view.setDelegate(&rows);
        view.show();
        view.layoutIfNeeded();
    }
};

struct List {
    ScrollBench::TextModel model{QSize(Width, RowHeight), rowText};
    QListView view;
    QImage canvas{Width, Height, QImage::Format_ARGB32_Premultiplied};
    List(int count, bool uniform)
    {
        model.count = count;
        view.setUniformItemSizes(uniform);
        view.setModel(&model);
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(Width, Height);
        view.show();
        view.doItemsLayout();
    }
};

void tableReload(benchmark::State &state)
{
    Table table(int(state.range(0)), state.range(1));
    for (auto _ : state) {
        table.view.reloadData();
        table.view.layoutIfNeeded();
    }
    state.counters["cells"] = table.view.createdCellCount();
}

void listReload(benchmark::State &state)
{
    List list(int(state.range(0)), state.range(1));
    for (auto _ : state) {
        list.model.reset();
        list.view.doItemsLayout();
    }
}

void tableScroll(benchmark::State &state)
{
    Table table(int(state.range(0)), state.range(1));
    ScrollBench::scrollDown(state, table.view, table.canvas, Height);
    state.counters["cells"] = table.view.createdCellCount();
}

void listScroll(benchmark::State &state)
{
    List list(int(state.range(0)), state.range(1));
    ScrollBench::scrollDown(state, list.view, list.canvas, Height);
}

void lengths(benchmark::internal::Benchmark *b)
{
    for (int uniform : {1, 0}) {
        for (int rows : {100, 10000, 100000})
            b->Args({rows, uniform});
    }
    b->ArgNames({"rows", "uniform"});
}

} // namespace

BENCHMARK(tableReload)->Apply(lengths)->Unit(benchmark::kMicrosecond);
BENCHMARK(listReload)->Apply(lengths)->Unit(benchmark::kMicrosecond);
BENCHMARK(tableScroll)->Apply(lengths)->Unit(benchmark::kMillisecond);
BENCHMARK(listScroll)->Apply(lengths)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return ScrollBench::run(argc, argv);
}
