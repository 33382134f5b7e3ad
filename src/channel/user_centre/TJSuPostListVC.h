#pragma once

#include "Label.h"
#include "TJRefreshViewController.h"
#include "TJSuEmptyView.h"
#include "TableView.h"

#include <QPointer>

// A paged list of the game's posts (activities, guides): the first page when the view
// loads, the next ones through the load-more footer, an empty state while the list has no
// rows. A row opens its "openurl" in the SDK's web page, pushed on the tab's stack.
class TJSuPostListVC : public TJRefreshViewController
{
    Q_OBJECT
public:
    TJSuPostListVC(const char *path, const QString &emptyText, QObject *parent = nullptr);

    // Made on first use.
    TJSuEmptyView *tempView();

    void tableViewDidTriggerHeaderRefresh() override;
    void tableViewDidTriggerFooterRefresh() override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    void didSelectRowAt(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewWillLayoutSubviews() override;
    // Clears the page and its table, lays them out and asks for the first page; a subclass
    // registers its cell first.
    void startList();

private:
    void loadPage(int number);

    QString m_path;
    QString m_emptyText;
    QPointer<TJSuEmptyView> m_tempView;
};
