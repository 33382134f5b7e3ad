#pragma once

#include "NVJHMenuItem.h"
#include "NVJHPropsModel.h"
#include "TableView.h"
#include "TableViewDataSource.h"
#include "TableViewDelegate.h"

#include <functional>

class NVJHMenuSubViewCell;

// The second-level menu of an open privilege tab: one row per tier. A tap reports the row
// to the window; a refill marks its row without reporting it.
class NVJHMenuSubView : public TableView, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    using SelectBlock = std::function<void(int row)>;

    explicit NVJHMenuSubView(QWidget *parent = nullptr);

    const Menu_Info &menuInfo() const { return m_menuInfo; }
    const NVJHMenuItem &item() const { return m_item; }
    int selectedRow() const { return m_selectedRow; }
    void setSelectBlock(SelectBlock block) { m_selectBlock = std::move(block); }

    // Shows the tiers and, when there are some, marks row on the next turn of the main
    // queue, scrolled to the top.
    void setMenuInfoModel(const Menu_Info &menuInfo, const NVJHMenuItem &item, int row);
    // Shows the tiers of a reload of the same menu at once, the selected row kept where it is.
    void refill(const Menu_Info &menuInfo);
    NVJHMenuSubViewCell *cellAt(int row);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;

private:
    void mark(int row);

    Menu_Info m_menuInfo;
    NVJHMenuItem m_item;
    int m_selectedRow = -1;
    SelectBlock m_selectBlock;
};
