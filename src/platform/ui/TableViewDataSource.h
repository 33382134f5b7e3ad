#pragma once

#include "IndexPath.h"

class TableView;
class TableViewCell;

// Answers what a table shows. A data source that is also a QObject is checked for being
// alive before every call, so a table that outlives its controller calls nothing.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView *tableView)
    {
        (void)tableView;
        return 1;
    }
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    // The cell for a visible row, usually from tableView->dequeueReusableCell().
    virtual TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) = 0;
};
