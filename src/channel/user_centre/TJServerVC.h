#pragma once

#include "Label.h"
#include "TJRefreshViewController.h"
#include "TableView.h"
#include "View.h"

#include <QPointer>

// The game's server openings, a page at a time (no pull-down), under a note on dynamic
// server opening when the server says it opens servers by itself ("auto").
// A page of the welfare pager: it loads when its view first loads.
class TJServerVC : public TJRefreshViewController
{
    Q_OBJECT
public:
    explicit TJServerVC(QObject *parent = nullptr);

    // Made on first use; the table's header while "auto" is true.
    View *headView();

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;

    static const QString kHeadTitle;
    static const QString kHeadText;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void _initUI();
    void loadPage(int number);

    QPointer<View> m_headView;
};
