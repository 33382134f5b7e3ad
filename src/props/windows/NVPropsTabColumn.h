#pragma once

#include "NVPropsStyle.h"
#include "NVPropsTabBand.h"
#include "NVPropsTabMenu.h"
#include "TableView.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

// The vertical tab column of the landscape props windows: a table of one section whose
// rows are tabs of class Cell (registered under the class name the system gives it), each
// showing its menu, the red list and whether it is the selected tab. What a tap does is
// the column's own (didSelectRowAt).
template <typename Cell>
class NVPropsTabColumn : public NVPropsTabMenu, public TableViewDataSource, public TableViewDelegate
{
public:
    TableView *tableView() { return static_cast<TableView *>(view()); }
    // The tab at row while it is in sight, else nullptr.
    Cell *cellAt(int row) { return qobject_cast<Cell *>(tableView()->cellForRowAt(IndexPath{0, row})); }

    QList<ShownTab> shownTabs() const override
    {
        QList<ShownTab> tabs;
        if (!isViewLoaded())
            return tabs;
        const auto *table = static_cast<const TableView *>(const_cast<NVPropsTabColumn *>(this)->view());
        for (TableViewCell *view : table->visibleCells()) {
            const auto *cell = qobject_cast<const Cell *>(view);
            const int row = view->indexPath().row;
            if (cell && row >= 0 && row < menuArray().size())
                tabs.append({menuArray().at(row), cell->showsSelected(), cell});
        }
        return tabs;
    }

    int numberOfRowsInSection(TableView *, int) override { return int(menuArray().size()); }
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override
    {
        auto *cell = qobject_cast<Cell *>(tableView->dequeueReusableCell(m_cellIdentifier));
        if (!cell)
            return nullptr;
        cell->setListArray(listArray());
        if constexpr (requires { cell->setDiscountLook(true); })
            cell->setDiscountLook(discountLook());
        cell->bindDta(menuArray().at(indexPath.row), indexPath.row);
        cell->showSelected(indexPath.row == selectedIndex());
        return cell;
    }

protected:
    // Rows of rowHeight design units.
    NVPropsTabColumn(const QString &cellIdentifier, double rowHeight)
        : m_cellIdentifier(cellIdentifier)
        , m_rowHeight(rowHeight)
    {
    }

    QWidget *loadView() override
    {
        auto *table = new TableView;
        table->setBackgroundColor(Qt::transparent);
        table->setBounces(false);
        NVPropsTabBand::showCues(table, true);
        table->setRowHeight(NVPropsStyle::scale(true, m_rowHeight));
        table->registerCell(m_cellIdentifier, [] { return new Cell; });
        table->setDataSource(this);
        table->setDelegate(this);
        return table;
    }

    void reloadTabs() override
    {
        TableView *table = tableView();
        table->reloadData();
        table->layoutIfNeeded();
        NVPropsTabBand::keepWholeTabs(table, true, true, table->rowHeight(), 0);
    }

    void bringIntoView(int index) override
    {
        TableView *table = tableView();
        table->layoutIfNeeded();
        NVPropsTabBand::keepWholeTabs(table, true, true, table->rowHeight(), 0);
        NVPropsTabBand::centreTab(table, true, table->rectForRow(IndexPath{0, index}), table->rowHeight(), false);
    }

    void showSelected(int index) override
    {
        tableView()->selectRow(IndexPath{0, index});
        for (int row = 0; row < menuArray().size(); ++row) {
            if (Cell *cell = cellAt(row))
                cell->showSelected(row == index);
        }
    }

private:
    QString m_cellIdentifier;
    double m_rowHeight;
};
