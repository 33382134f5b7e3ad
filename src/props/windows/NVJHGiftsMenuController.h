#pragma once

#include "NVPropsTabMenu.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

class NVJHGiftMenuCell;
class TableView;

// The tab column of the landscape gift and discount windows. A tap on the selected tab
// opens or closes it, a tap on another tab opens that one; an open tab tells the window
// where it stands (touchRect) so the second-level menu hangs below it.
class NVJHGiftsMenuController : public NVPropsTabMenu, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    NVJHGiftsMenuController();

    TableView *tableView();
    bool isExpand() const { return m_isExpand; }
    NVJHGiftMenuCell *cellAt(int row);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    QWidget *loadView() override;
    void reloadTabs() override;
    void showSelected(int index) override;

private:
    bool m_isExpand = false;
};
