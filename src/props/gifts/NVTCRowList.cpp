/*
 * Feeds a table from a stored list. setRows replaces the list and reloads, and the table then asks
 * back for the count and the cells. Each cell is bound to its record and gets a block that passes
 * that record's id to m_claimRow.
 */
#include "NVTCRowList.h"

#include "NVPropsStyle.h"
#include "NVTCChildCell.h"
#include "TableView.h"

#include <QPointer>

namespace {
const QString kChildCell = QStringLiteral("NVTCChildCell");
} // namespace

NVTCRowList::NVTCRowList(TableView *table, bool landscape, ClaimBlock claimRow)
    : QObject(table)
    , m_table(table)
    , m_claimRow(std::move(claimRow))
{
    NVPropsStyle::paneList(table, NVPropsStyle::scale(landscape, 94));
    table->registerCell(kChildCell, [landscape] { return new NVTCChildCell(landscape); });
    table->setDataSource(this);
    table->setDelegate(this);
}

void NVTCRowList::setRows(const QList<TCSBList> &rows)
{
    m_rows = rows;
    m_table->reloadData();
}

int NVTCRowList::numberOfRowsInSection(TableView *, int)
{
    return int(m_rows.size());
}

TableViewCell *NVTCRowList::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *row = qobject_cast<NVTCChildCell *>(tableView->dequeueReusableCell(kChildCell));
    // An index past the end returns the cell unbound instead of reading outside the list.
    if (!row || indexPath.row >= m_rows.size())
        return row;
    const TCSBList &model = m_rows.at(indexPath.row);
    row->binData(model);
    // The block claims the row it was made for, whatever the row sends.
    QPointer<NVTCRowList> self(this);
    // Copied, because model refers into m_rows, which the next setRows replaces while the block
    // lives on in the cell.
    const QString fullId = model.full_id;
    row->setEventHandlerBlock([self, fullId](qint64, const QVariant &) {
        if (self && self->m_claimRow)
            self->m_claimRow(fullId);
    });
    return row;
}
