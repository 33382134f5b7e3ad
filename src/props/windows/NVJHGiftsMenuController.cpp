/*
 * Runs the tab column: a tap works out whether the tab opens or closes, records where an opening
 * tab stands, moves the selected look from the old tab to the new one and then reports the item.
 * The open flag lives in the menu item and the cell only mirrors it, so a redrawn column can
 * restore its arrows. The area under the second-level menu is kept here too, and is tested against
 * a cell when it is fetched and when the area changes.
 */
#include "NVJHGiftsMenuController.h"

#include "ImageView.h"

NVJHGiftsMenuController::NVJHGiftsMenuController()
    : NVPropsTabColumn(QStringLiteral("NVJHGiftMenuCell"), 40)
{
}

bool NVJHGiftsMenuController::isExpand() const
{
    const int row = selectedIndex();
    return row >= 0 && row < menuArray().size() && menuArray().at(row).isExpand;
}

void NVJHGiftsMenuController::didSelectRowAt(TableView *, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    if (row < 0 || row >= menuArray().size())
        return;
    refreshRedList();
    const int previous = selectedIndex();
    // The open state is the tab's own, so a column drawn again with its tabs keeps it.
    const bool expand = row == previous ? !isExpand() : true;
    // A reference into the menu array, so the touchRect and isExpand written below stay with the
    // menu.
    NVJHMenuItem &item = itemAt(row);
    NVJHGiftMenuCell *cell = cellAt(row);
    if (expand && cell) {
        QWidget *parent = tableView()->parentWidget();
        // Measured in the coordinates of the table's parent, and only on opening; a closing tab
        // keeps its last rectangle.
        item.touchRect = QRectF(parent ? cell->mapTo(parent, QPoint(0, 0)) : cell->pos(), QSizeF(cell->size()));
    }
    item.isExpand = expand;
    if (cell)
        cell->changeExpandImg(expand);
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
    // Copied because a handler that replaced the menu array would leave the reference dangling.
    const NVJHMenuItem reported = item;
    reportSelection(reported, row);
}

TableViewCell *NVJHGiftsMenuController::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *view = NVPropsTabColumn::cellForRowAt(tableView, indexPath);
    // A reused cell may still carry the covered state of another row, so it is worked out again
    // here.
    if (auto *cell = qobject_cast<NVJHGiftMenuCell *>(view))
        cell->setHintCovered(isHintCovered(cell, indexPath.row), isTabCovered(cell, indexPath.row));
    return view;
}

void NVJHGiftsMenuController::setCoveredArea(const QRect &area)
{
    m_coveredArea = area;
    for (TableViewCell *view : tableView()->visibleCells()) {
        if (auto *cell = qobject_cast<NVJHGiftMenuCell *>(view))
            cell->setHintCovered(isHintCovered(cell, view->indexPath().row), isTabCovered(cell, view->indexPath().row));
    }
}

bool NVJHGiftsMenuController::isHintCovered(const NVJHGiftMenuCell *cell, int row)
{
    return isUnderCoveredArea(cell->hintImage(), row);
}

bool NVJHGiftsMenuController::isTabCovered(const NVJHGiftMenuCell *cell, int row)
{
    // The open menu hangs from the selected tab, over its foot: that tab stays.
    return row != selectedIndex() && isUnderCoveredArea(cell->bgImage(), row);
}

bool NVJHGiftsMenuController::isUnderCoveredArea(const QWidget *part, int row)
{
    if (m_coveredArea.isEmpty() || row < 0)
        return false;
    // From content to visible coordinates: a row whose top is at 120, scrolled by 50, stands at
    // 70, and a part 5 below its top is tested at 75.
    const QPointF rowAt = tableView()->rectForRow(IndexPath{0, row}).topLeft() - tableView()->contentOffset();
    return m_coveredArea.intersects(part->geometry().translated(rowAt.toPoint()));
}
