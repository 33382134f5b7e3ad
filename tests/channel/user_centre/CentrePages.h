#pragma once

#include "Application.h"
#include "ChannelScreens.h"
#include "Label.h"
#include "RefreshFooter.h"
#include "SandboxFixture.h"
#include "TJNavigationController.h"
#include "TJRefreshViewController.h"
#include "TableView.h"
#include "TestSupport.h"

#include <QStringList>
#include <QVariantList>

// What the tests of the user centre's lists share.
namespace CentrePages {

// Shows page as a user-centre page: alone in a navigation controller over the stage's root.
template <class Page>
Page *open(ChannelScreens::Stage &stage, Page *page)
{
    TJNavigationController::presentAlone(page, stage.root(), false);
    stage.settle();
    return page;
}

// The key's values in the rows, as texts.
inline QStringList values(const QVariantList &rows, const char *key)
{
    QStringList texts;
    for (const QVariant &row : rows)
        texts << row.toMap().value(QLatin1String(key)).toString();
    return texts;
}

// Runs the load-more footer and waits for its load to end. The end of the load before
// (queued on the main queue after its reply) runs first, so that it is not taken for the
// end of this one.
inline bool loadMore(TJRefreshViewController *list)
{
    TestSupport::drainEvents();
    list->tableView()->refreshFooter()->beginRefreshing();
    return TestSupport::waitFor([list] { return !list->isFooterRefreshing(); });
}

inline bool footerSaysNoMore(TJRefreshViewController *list)
{
    RefreshFooter *footer = list->tableView()->refreshFooter();
    return footer && footer->state() == RefreshComponent::NoMoreData
           && footer->stateLabel()->text() == TJRefreshViewController::NoMoreDataTitle;
}

// Pages through the list to its end; the rows it then holds.
inline int loadAll(TJRefreshViewController *list, int maxPages = 20)
{
    for (int i = 0; i < maxPages && !footerSaysNoMore(list); ++i) {
        if (!loadMore(list))
            break;
        TestSupport::drainEvents();
    }
    return int(list->dataSource().size());
}

// The visible cells of the list, laid out, as their class.
template <class Cell>
QList<Cell *> cells(TableView *table)
{
    table->layoutIfNeeded();
    QList<Cell *> shown;
    for (TableViewCell *cell : table->visibleCells())
        shown << static_cast<Cell *>(cell);
    std::sort(shown.begin(), shown.end(), [](Cell *a, Cell *b) { return a->y() < b->y(); });
    return shown;
}

// The calls to path the sandbox's channel server received.
inline int received(SandboxFixture &sandbox, const QString &path)
{
    int count = 0;
    for (const ChannelReceived &call : sandbox.sandbox().channelReceived())
        count += call.path == path ? 1 : 0;
    return count;
}

// Records the addresses the application opens outside itself for a scheme.
struct OpenedURLs {
    QStringList urls;
    QString scheme;
    explicit OpenedURLs(const QString &scheme)
        : scheme(scheme)
    {
        Application::sharedApplication().setURLHandler(scheme, [this](const RawURL &url) {
            urls << url.text();
            return true;
        });
    }
    ~OpenedURLs() { Application::sharedApplication().setURLHandler(scheme, nullptr); }
};

} // namespace CentrePages
