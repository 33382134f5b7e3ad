#include "NVJHGiftsMenuController.h"

#include "NVJHGiftMenuCell.h"
#include "NVPropsStyle.h"
#include "TableView.h"

NVJHGiftsMenuController::NVJHGiftsMenuController() = default;

TableView *NVJHGiftsMenuController::tableView()
{
    return static_cast<TableView *>(view());
}

QWidget *NVJHGiftsMenuController::loadView()
{
    auto *table = new TableView;
    table->setBackgroundColor(Qt::transparent);
    table->setBounces(false);
    table->setRowHeight(NVPropsStyle::scale(true, 40));
    table->registerCell(QStringLiteral("NVJHGiftMenuCell"), [] { return new NVJHGiftMenuCell; });
    table->setDataSource(this);
    table->setDelegate(this);
    return table;
}

NVJHGiftMenuCell *NVJHGiftsMenuController::cellAt(int row)
{
    return qobject_cast<NVJHGiftMenuCell *>(tableView()->cellForRowAt(IndexPath{0, row}));
}

int NVJHGiftsMenuController::numberOfRowsInSection(TableView *, int)
{
    return int(menuArray().size());
}

TableViewCell *NVJHGiftsMenuController::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = qobject_cast<NVJHGiftMenuCell *>(tableView->dequeueReusableCell(QStringLiteral("NVJHGiftMenuCell")));
    if (!cell)
        return nullptr;
    cell->setListArray(listArray());
    cell->bindDta(menuArray().at(indexPath.row), indexPath.row);
    cell->showSelected(indexPath.row == selectedIndex());
    return cell;
}

void NVJHGiftsMenuController::reloadTabs()
{
    TableView *table = tableView();
    table->reloadData();
    table->layoutIfNeeded();
}

void NVJHGiftsMenuController::showSelected(int index)
{
    tableView()->selectRow(IndexPath{0, index});
    for (int row = 0; row < menuArray().size(); ++row) {
        if (NVJHGiftMenuCell *cell = cellAt(row))
            cell->showSelected(row == index);
    }
}

void NVJHGiftsMenuController::didSelectRowAt(TableView *, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    if (row < 0 || row >= menuArray().size())
        return;
    refreshRedList();
    const int previous = selectedIndex();
    m_isExpand = row == previous ? !m_isExpand : true;
    NVJHMenuItem &item = itemAt(row);
    NVJHGiftMenuCell *cell = cellAt(row);
    if (m_isExpand && cell) {
        QWidget *parent = tableView()->parentWidget();
        item.touchRect = QRectF(parent ? cell->mapTo(parent, QPoint(0, 0)) : cell->pos(), QSizeF(cell->size()));
    }
    item.isExpand = m_isExpand;
    if (cell)
        cell->changeExpandImg(m_isExpand);
    if (previous != row && previous >= 0) {
        if (NVJHGiftMenuCell *old = cellAt(previous)) {
            old->showSelected(false);
            old->changeExpandImg(false);
        }
        if (previous < menuArray().size())
            itemAt(previous).isExpand = false;
    }
    setSelectedIndex(row);
    if (cell)
        cell->showSelected(true);
    const NVJHMenuItem reported = item;
    reportSelection(reported, row);
}
