#include "NVJHGiftsMenuController.h"

NVJHGiftsMenuController::NVJHGiftsMenuController()
    : NVPropsTabColumn(QStringLiteral("NVJHGiftMenuCell"), 40)
{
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
