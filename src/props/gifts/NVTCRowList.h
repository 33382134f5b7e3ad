#pragma once

#include "NVTotalChargeModel.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

#include <QObject>
#include <functional>

class TableView;

// The reward rows of one cumulative-charge tier in a table, one NVTCChildCell a row, as both
// panes list them. A row's claim button claims the row it shows through claimRow.
class NVTCRowList : public QObject, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    using ClaimBlock = std::function<void(const QString &fullId)>;

    // Sets table up for the rows (design units of the orientation given) and feeds it.
    NVTCRowList(TableView *table, bool landscape, ClaimBlock claimRow);

    const QList<TCSBList> &rows() const { return m_rows; }
    // Shows rows, in order.
    void setRows(const QList<TCSBList> &rows);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;

private:
    TableView *m_table;
    ClaimBlock m_claimRow;
    QList<TCSBList> m_rows;
};
