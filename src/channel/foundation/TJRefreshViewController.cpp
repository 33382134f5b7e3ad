/*
 * Keeps a paged table in step with replies that may arrive late or out of order. A refresh hook
 * posts a request, a good reply goes through takePage() into the rows and page counters, and
 * finishRefresh() then ends the header or footer on the main queue. Two counters guard this path:
 * the list generation, moved on by each first-page load, drops replies to an earlier list, and the
 * load-more count keeps an old end from stopping a newer load-more. The page counters must be set
 * before the end is asked for, as they decide whether the footer offers more.
 */
#include "TJRefreshViewController.h"

#include "Dispatch.h"
#include "Font.h"
#include "Label.h"
#include "NavigationItem.h"
#include "RefreshFooter.h"
#include "RefreshHeader.h"
#include "TableView.h"
#include "TableViewCell.h"
#include "TamHrzNetTool.h"
#include "Value.h"
#include "View.h"

namespace {
const QString CellIdentifier = QStringLiteral("UITableViewCell");
}

const QString TJRefreshViewController::NoMoreDataTitle = QStringLiteral("已全部加载完毕");

TJRefreshViewController::TJRefreshViewController(QObject *parent)
    : ViewController(parent)
{
}

void TJRefreshViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    auto *title = new Label;
    title->setFont(Font::systemFontOfSize(18, QFont::Medium));
    title->setTextColor(Qt::black);
    title->sizeToFit();
    navigationItem()->setTitleView(title);
    m_navTitleL = title;
    m_page = 0;
    // The flags are set directly, without touching the table, so a subclass turns its header or
    // footer on after this base call.
    m_showRefreshHeader = false;
    m_showRefreshFooter = false;
    auto *root = static_cast<View *>(view());
    root->setBackgroundColor(Qt::white);
    tableView()->setParent(root);
    // In Qt a widget given a new parent is hidden, so the table has to be shown again.
    tableView()->show();
}

TableView *TJRefreshViewController::tableView()
{
    // The guarded pointer turns null if the table is destroyed with its parent view, so this tests
    // for the table itself, not for a first call.
    if (!m_tableView) {
        auto *table = new TableView;
        table->registerCell(CellIdentifier, [] { return new TableViewCell(CellIdentifier); });
        table->setDataSource(this);
        table->setDelegate(this);
        table->setTableFooterView(defaultFooterView());
        // Rows cut by the list's foot show that the list scrolls.
        table->setShowsScrollIndicator(true);
        m_tableView = table;
    }
    return m_tableView;
}

QWidget *TJRefreshViewController::defaultFooterView()
{
    if (!m_defaultFooterView) {
        // It only ends the rows: it takes no room, so the load-more footer follows the last row.
        auto *footer = new View;
        footer->setFrame(QRectF());
        m_defaultFooterView = footer;
    }
    return m_defaultFooterView;
}

namespace {
// A header or footer whose action runs the controller's hook while the controller lives.
template <class Control>
Control *refreshControl(TJRefreshViewController *controller, void (TJRefreshViewController::*hook)(),
                        const QString &identifier)
{
    // The control can outlive the controller, so its action holds a guarded pointer and does
    // nothing once the controller is gone.
    QPointer<TJRefreshViewController> self(controller);
    auto *control = new Control([self, hook] {
        if (self)
            (self.data()->*hook)();
    });
    control->setAccessibilityIdentifier(identifier);
    return control;
}
} // namespace

void TJRefreshViewController::setShowRefreshHeader(bool show)
{
    if (show == m_showRefreshHeader)
        return;
    m_showRefreshHeader = show;
    RefreshHeader *header = nullptr;
    if (show) {
        header = refreshControl<RefreshHeader>(this, &TJRefreshViewController::tableViewDidTriggerHeaderRefresh,
                                               QStringLiteral("refresh_header"));
        header->setStateLabelHidden(true);
    }
    tableView()->setRefreshHeader(header);
}

void TJRefreshViewController::setShowRefreshFooter(bool show)
{
    // takePage() turns the footer on at every first page; returning here keeps the existing footer
    // and its state instead of building a new one.
    if (show == m_showRefreshFooter)
        return;
    m_showRefreshFooter = show;
    RefreshFooter *footer = nullptr;
    if (show) {
        footer = refreshControl<RefreshFooter>(this, &TJRefreshViewController::footerRefreshBegan,
                                               QStringLiteral("refresh_footer"));
        footer->setTitle(NoMoreDataTitle, RefreshComponent::NoMoreData);
    }
    tableView()->setRefreshFooter(footer);
}

bool TJRefreshViewController::isHeaderRefreshing() const
{
    return m_showRefreshHeader && m_tableView && m_tableView->refreshHeader()
           && m_tableView->refreshHeader()->isRefreshing();
}

bool TJRefreshViewController::isFooterRefreshing() const
{
    return m_showRefreshFooter && m_tableView && m_tableView->refreshFooter()
           && m_tableView->refreshFooter()->isRefreshing();
}

void TJRefreshViewController::autoTriggerHeaderRefresh()
{
    if (m_showRefreshHeader)
        tableViewDidTriggerHeaderRefresh();
}

void TJRefreshViewController::footerRefreshBegan()
{
    // Counted before the hook runs, so an end the hook asks for at once carries the new number and
    // finishRefresh() lets it reach the footer.
    ++m_footerLoads;
    tableViewDidTriggerFooterRefresh();
}

void TJRefreshViewController::tableViewDidFinishTriggerHeader(bool header, bool reload)
{
    QPointer<TJRefreshViewController> self(this);
    // Both counters are read now, not in the queued block: a load begun between the two moments
    // then shows up as a difference in finishRefresh().
    const quint64 footerLoads = m_footerLoads;
    const quint64 generation = m_listGeneration;
    Dispatch::mainAsync([self, header, reload, footerLoads, generation] {
        if (self)
            self->finishRefresh(header, reload, footerLoads, generation);
    });
}

void TJRefreshViewController::finishRefresh(bool header, bool reload, quint64 footerLoads, quint64 generation)
{
    TableView *table = tableView();
    // The reload comes before the staleness checks, as the rows are read from the data as it
    // stands now and are right even for a late end.
    if (reload)
        table->reloadData();
    RefreshFooter *footer = m_showRefreshFooter ? table->refreshFooter() : nullptr;
    // A load-more begun after this end was asked for is still on its way: ending its refresh
    // here would let the next one ask for the same page again. Its own reply ends it.
    if (footerLoads != m_footerLoads)
        footer = nullptr;
    // Page 2 of 3 leaves more to load and page 3 of 3 does not. A total of 0, as after
    // emptyList(), also means no more.
    const bool morePages = m_totalPage > m_page;
    if (header) {
        // So does a first-page load begun since (a pull-down, another tab): the refresh is its.
        if (generation != m_listGeneration)
            return;
        if (RefreshHeader *refresh = table->refreshHeader())
            refresh->endRefreshing();
        if (footer) {
            // A load-more of the list this first page replaced ends here: its reply is stale.
            if (footer->isRefreshing())
                footer->endRefreshing();
            if (morePages)
                footer->resetNoMoreData();
            else
                footer->endRefreshingWithNoMoreData();
        }
        return;
    }
    // Null here means that the footer is off or that a newer load-more owns it.
    if (!footer)
        return;
    if (morePages)
        footer->endRefreshing();
    else
        footer->endRefreshingWithNoMoreData();
}

void TJRefreshViewController::emptyList()
{
    m_dataSource.clear();
    m_page = 0;
    m_totalPage = 0;
    // Without the footer no load-more can be pulled for a list that has no first page yet. The
    // generation is left alone: replies to the old list are dropped once a first-page load starts
    // a new one.
    setShowRefreshFooter(false);
    tableView()->reloadData();
}

void TJRefreshViewController::takePage(bool header, int requested, const QJsonValue &lists, const QJsonValue &nowPage,
                                       const QJsonValue &totalPage)
{
    if (header)
        m_dataSource.clear();
    // A value that is not an array reads as an empty one: no rows are added, but the counters and
    // the end of the refresh are still handled.
    for (const QJsonValue &entry : lists.toArray()) {
        if (entry.isObject())
            m_dataSource.append(entry.toObject().toVariantMap());
    }
    // A page that does not say which it is counts only as a first page: a later one leaves
    // the counter, so the next load asks for that page again rather than skip it.
    const qint64 now = Value::integerValue(nowPage);
    if (now > 0)
        m_page = int(now);
    else if (header)
        m_page = requested;
    if (!totalPage.isUndefined() && !totalPage.isNull())
        m_totalPage = int(Value::integerValue(totalPage));
    // Turned on before the end is queued, so finishRefresh() finds the footer and can set it to
    // more pages or none.
    if (header)
        setShowRefreshFooter(true);
    tableViewDidFinishTriggerHeader(header, true);
}

void TJRefreshViewController::takeListsPage(bool header, int requested, const QJsonValue &reply)
{
    takePage(header, requested, Value::member(reply, QStringLiteral("lists")), Value::member(reply, QStringLiteral("now_page")),
             Value::member(reply, QStringLiteral("total_page")));
}

void TJRefreshViewController::postPageRequest(const QString &path, const QVariantMap &parameters, bool header,
                                              std::function<void(const QJsonValue &reply)> onReply)
{
    // A first page makes earlier loads stale, while a load-more joins the current list. If a
    // pull-down moves the generation from 4 to 5, a load-more sent under 4 is dropped when it
    // arrives, and the end of the new first page stops its footer.
    const quint64 generation = header ? startListGeneration() : listGeneration();
    QPointer<TJRefreshViewController> self(this);
    auto current = [self, generation] { return self && self->listGeneration() == generation; };
    TamHrzNetTool::sharedTool().PostWithURLString(
        path, parameters,
        [current, onReply](const QJsonValue &reply) {
            // Nothing here ends the refresh after a good reply: onReply has to do it, for example
            // through takeListsPage() with the same header value.
            if (current())
                onReply(reply);
        },
        [self, current, header](const UrlResponse &) {
            // The page counters stay as they were, so the next load-more can ask for the same page
            // again.
            if (current())
                self->tableViewDidFinishTriggerHeader(header, false);
        });
}

int TJRefreshViewController::numberOfRowsInSection(TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    // An empty table by default; a subclass with rows overrides this.
    return 0;
}

TableViewCell *TJRefreshViewController::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    Q_UNUSED(indexPath);
    // A subclass that overrides just the row count gets plain cells, made by the factory
    // registered in tableView().
    return tableView->dequeueReusableCell(CellIdentifier);
}
