#pragma once

#include "NVPropsTabMenu.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

class NVJHPropsMenuCell;
class TableView;

// The tab column of the landscape mall window.
class NVJHPropsMenuController : public NVPropsTabMenu, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    NVJHPropsMenuController();

    TableView *tableView();
    NVJHPropsMenuCell *cellAt(int row);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    QWidget *loadView() override;
    void reloadTabs() override;
    void showSelected(int index) override;
};
