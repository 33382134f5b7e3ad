#pragma once

#include "TableViewDataSource.h"
#include "TableViewDelegate.h"
#include "ViewController.h"

#include <QJsonValue>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

class Label;
class TableView;

// The base of the paged lists: a table with a pull-down refresh header and a load-more
// footer, each turned on by the subclass. The subclass loads page 1 in
// tableViewDidTriggerHeaderRefresh() and the next page in tableViewDidTriggerFooterRefresh(),
// sets page and totalPage from the reply and calls tableViewDidFinishTriggerHeader(); once
// page reaches totalPage the footer shows "已全部加载完毕" and loads no more.
class TJRefreshViewController : public ViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit TJRefreshViewController(QObject *parent = nullptr);

    Label *navTitleL() const { return m_navTitleL; }
    // Made on first use; its frame is the subclass's.
    TableView *tableView();
    QVariantList &dataSource() { return m_dataSource; }
    int page() const { return m_page; }
    void setPage(int page) { m_page = page; }
    int totalPage() const { return m_totalPage; }
    void setTotalPage(int totalPage) { m_totalPage = totalPage; }
    bool showRefreshHeader() const { return m_showRefreshHeader; }
    void setShowRefreshHeader(bool show);
    bool showRefreshFooter() const { return m_showRefreshFooter; }
    void setShowRefreshFooter(bool show);
    // The table's footer view: an empty view, made on first use.
    QWidget *defaultFooterView();

    bool isHeaderRefreshing() const;
    bool isFooterRefreshing() const;

    // Runs the header's hook directly (no header animation) when the header is on.
    void autoTriggerHeaderRefresh();
    virtual void tableViewDidTriggerHeaderRefresh() {}
    virtual void tableViewDidTriggerFooterRefresh() {}
    // Ends the pull-down (header) or load-more refresh and reloads the table when asked; runs
    // on the main queue after the call, from whatever thread it comes.
    void tableViewDidFinishTriggerHeader(bool header, bool reload);

    // Loads of one list carry its generation. A first-page load (pull-down, another tab or
    // filter) starts a new generation, so the replies of earlier loads are known stale.
    quint64 startListGeneration() { return ++m_listGeneration; }
    quint64 listGeneration() const { return m_listGeneration; }
    // Drops the rows when another list takes the place of the one on show (another tab): an
    // empty table, no page and no load-more until the new list's first page comes, so a
    // failed first page never leaves the old list's rows under the new list's look.
    void emptyList();
    // Takes one good page: the first page replaces the rows, a later one appends them (an
    // entry that is not an object is skipped); page and totalPage come from the reply. A
    // first page without its number counts as page 1; a later one leaves page as it was.
    // totalPage is kept when the reply lacks it. Then the refresh ends with a reload.
    void takePage(bool header, int requested, const QJsonValue &lists, const QJsonValue &nowPage,
                  const QJsonValue &totalPage);
    // takePage() of a reply that holds its page at the top level: "lists", "now_page" and
    // "total_page".
    void takeListsPage(bool header, int requested, const QJsonValue &reply);
    // Posts a page request of the list (a first page starts a new generation) through the
    // form transport. The reply reaches onReply only while the list is the one on show; a
    // failed request of the list on show ends its refresh without a reload.
    void postPageRequest(const QString &path, const QVariantMap &parameters, bool header,
                         std::function<void(const QJsonValue &reply)> onReply);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAt(TableView *tableView, const IndexPath &indexPath) override;

    static const QString NoMoreDataTitle;

protected:
    void viewDidLoad() override;

private:
    // The footer's hook: counts the load-more, then runs tableViewDidTriggerFooterRefresh().
    void footerRefreshBegan();
    void finishRefresh(bool header, bool reload, quint64 footerLoads, quint64 generation);

    QPointer<Label> m_navTitleL;
    QPointer<TableView> m_tableView;
    QVariantList m_dataSource;
    int m_page = 0;
    int m_totalPage = 0;
    bool m_showRefreshHeader = false;
    bool m_showRefreshFooter = false;
    QPointer<QWidget> m_defaultFooterView;
    quint64 m_listGeneration = 0;
    // Load-mores begun; an end asked for before the latest began leaves its footer alone.
    quint64 m_footerLoads = 0;
};
