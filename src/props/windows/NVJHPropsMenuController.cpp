#include "NVJHPropsMenuController.h"

#include "NVJHPropsMenuCell.h"
#include "NVPropsStyle.h"
#include "TableView.h"

NVJHPropsMenuController::NVJHPropsMenuController() = default;

TableView *NVJHPropsMenuController::tableView()
{
    return static_cast<TableView *>(view());
}

QWidget *NVJHPropsMenuController::loadView()
{
    auto *table = new TableView;
    table->setBackgroundColor(Qt::transparent);
    table->setBounces(false);
    table->setRowHeight(NVPropsStyle::scale(true, 52));
    table->registerCell(QStringLiteral("NVJHPropsMenuCell"), [] { return new NVJHPropsMenuCell; });
    table->setDataSource(this);
    table->setDelegate(this);
    return table;
}

NVJHPropsMenuCell *NVJHPropsMenuController::cellAt(int row)
{
    return qobject_cast<NVJHPropsMenuCell *>(tableView()->cellForRowAt(IndexPath{0, row}));
}

int NVJHPropsMenuController::numberOfRowsInSection(TableView *, int)
{
    return int(menuArray().size());
}

TableViewCell *NVJHPropsMenuController::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = qobject_cast<NVJHPropsMenuCell *>(tableView->dequeueReusableCell(QStringLiteral("NVJHPropsMenuCell")));
    if (!cell)
        return nullptr;
    cell->setListArray(listArray());
    cell->bindDta(menuArray().at(indexPath.row), indexPath.row);
    cell->showSelected(indexPath.row == selectedIndex());
    return cell;
}

void NVJHPropsMenuController::reloadTabs()
{
    TableView *table = tableView();
    table->reloadData();
    table->layoutIfNeeded();
}

void NVJHPropsMenuController::showSelected(int index)
{
    tableView()->selectRow(IndexPath{0, index});
    for (int row = 0; row < menuArray().size(); ++row) {
        if (NVJHPropsMenuCell *cell = cellAt(row))
            cell->showSelected(row == index);
    }
}

void NVJHPropsMenuController::didSelectRowAt(TableView *, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    if (row < 0 || row >= menuArray().size())
        return;
    refreshRedList();
    setSelectedIndex(row);
    showSelected(row);
    const NVJHMenuItem item = menuArray().at(row);
    reportSelection(item, row);
}
