/*
 * A table that is its own data source and delegate, listing the tiers of one menu. Opening a menu
 * defers the reload and the marking to the main queue, whereas a refill does both at once. Both
 * ways and a tap end in mark(), which holds the selected row, but only the tap calls the select
 * block.
 */
#include "NVJHMenuSubView.h"

#include "Dispatch.h"
#include "NVJHMenuSubViewCell.h"
#include "NVPropsStyle.h"

#include <QPointer>

NVJHMenuSubView::NVJHMenuSubView(QWidget *parent)
    : TableView(parent)
{
    setBackgroundColor(Qt::transparent);
    setBounces(false);
    setRowHeight(NVPropsStyle::scale(true, 30));
    registerCell(QStringLiteral("NVJHMenuSubViewCell"), [] { return new NVJHMenuSubViewCell; });
    setDataSource(this);
    setDelegate(this);
}

void NVJHMenuSubView::setMenuInfoModel(const Menu_Info &menuInfo, const NVJHMenuItem &item, int row)
{
    m_menuInfo = menuInfo;
    m_item = item;
    if (m_menuInfo.list.isEmpty())
        return;
    // The view may be deleted before the queued block runs; the guarded pointer then reads null.
    QPointer<NVJHMenuSubView> self(this);
    Dispatch::mainAsync([self, row] {
        if (!self)
            return;
        self->reloadData();
        // Layout comes before marking and scrolling, which need the new rows' cells and positions.
        self->layoutIfNeeded();
        if (row < 0 || row >= self->m_menuInfo.list.size())
            return;
        self->mark(row);
        self->setContentOffset(QPointF(0, self->rectForRow(IndexPath{0, row}).top()));
    });
}

void NVJHMenuSubView::refill(const Menu_Info &menuInfo)
{
    m_menuInfo = menuInfo;
    reloadData();
    layoutIfNeeded();
    // A list that has become shorter than the selected row gets no mark; the stored row stays as
    // it was.
    if (m_selectedRow >= 0 && m_selectedRow < m_menuInfo.list.size())
        mark(m_selectedRow);
}

NVJHMenuSubViewCell *NVJHMenuSubView::cellAt(int row)
{
    // The qualified name is needed: the two-argument cellForRowAt of this class hides the table's
    // own lookup.
    return qobject_cast<NVJHMenuSubViewCell *>(TableView::cellForRowAt(IndexPath{0, row}));
}

int NVJHMenuSubView::numberOfRowsInSection(TableView *, int)
{
    return int(m_menuInfo.list.size());
}

TableViewCell *NVJHMenuSubView::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        qobject_cast<NVJHMenuSubViewCell *>(tableView->dequeueReusableCell(QStringLiteral("NVJHMenuSubViewCell")));
    if (!cell)
        return nullptr;
    cell->binData(m_menuInfo.list.at(indexPath.row), m_item.menu_id);
    cell->showSelected(indexPath.row == m_selectedRow);
    return cell;
}

void NVJHMenuSubView::didSelectRowAt(TableView *, const IndexPath &indexPath)
{
    mark(indexPath.row);
    // The copy keeps the callable alive if the handler sets another block while it runs.
    const SelectBlock block = m_selectBlock;
    if (block)
        block(indexPath.row);
}

void NVJHMenuSubView::mark(int row)
{
    // Stored first, so a cell fetched later takes its look from it in cellForRowAt.
    m_selectedRow = row;
    selectRow(IndexPath{0, row});
    for (int i = 0; i < m_menuInfo.list.size(); ++i) {
        if (NVJHMenuSubViewCell *cell = cellAt(i))
            cell->showSelected(i == row);
    }
}
