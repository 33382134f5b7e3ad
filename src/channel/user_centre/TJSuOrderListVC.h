#pragma once

#include "Label.h"
#include "TJRefreshViewController.h"
#include "TableView.h"
#include "TJSuOrderModel.h"

// What the two reservation lists share: a paged list of games from one path, each row
// leading to the game box's page outside the application.
class TJSuOrderListVC : public TJRefreshViewController
{
    Q_OBJECT
public:
    TJSuOrderModel modelAt(int row) const;

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    TJSuOrderListVC(const QString &title, const char *path, QObject *parent);
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void _initUI();

private:
    void loadPage(int number);

    QString m_title;
    QString m_path;
};
