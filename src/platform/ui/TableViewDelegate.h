#pragma once

#include "IndexPath.h"

class TableView;

// Sizes rows and hears about taps. A delegate that is also a QObject is checked for being
// alive before every call.
class TableViewDelegate
{
public:
    static constexpr double UseRowHeight = -1;

    virtual ~TableViewDelegate() = default;
    // A row's height; 0 hides the row. A delegate that answers UseRowHeight for the first row
    // leaves every row at the table's rowHeight(), and the table measures no row.
    virtual double heightForRowAt(TableView *tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
        return UseRowHeight;
    }
    virtual void didSelectRowAt(TableView *tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
    }
};
