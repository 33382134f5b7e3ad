/*
 * Drives the wallet log page against a fake channel server and checks both what it asks for and
 * what it then shows. A LogServer answers one log path with numbered rows, or with a planned
 * refusal, and the helpers turn the page's rows, the visible cells and the recorded requests into
 * plain lists to compare. Each test puts a fresh page on the stage built in init(). Requests and
 * replies run through the event loop, so a test waits for the request first, then for the rows it
 * brings, before it looks at state or geometry.
 */
#include "Animator.h"
#include "Button.h"
#include "ChannelScreens.h"
#include "DropDownMenu.h"
#include "FakeChannelServer.h"
#include "Label.h"
#include "RefreshFooter.h"
#include "RefreshHeader.h"
#include "Screen.h"
#include "ShareVale.h"
#include "TJNavigationController.h"
#include "TJSuBillCell.h"
#include "TJSuBillVC.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "ViewController.h"
#include "UrlSession.h"
#include "Window.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QTest>

namespace {

// What a wallet log path answers for a page: a good page or a refusal.
enum class Answer { Good, Refused };

// A wallet log of `pages` pages of three rows each on one path; a planned answer per
// request may stand in for the good one.
struct LogServer {
    // Shared, not owned: two LogServers may answer different paths of one server, so the request
    // count and order cover both tabs together.
    FakeChannelServer &server;
    // Sent as total_page in each good reply; with more than one, the page has further rows to ask
    // for through its footer.
    int pages = 1;
    // Used up from the front, one entry per request. Once it is empty each request gets a good
    // page, so a plan of one refusal fails one load and lets the retry through.
    QList<Answer> plan;

    // May be called again for the same path to bring back the normal answers after a test has put
    // a raw reply there. The handler keeps `this`, so the LogServer must stay alive as long as its
    // path can be requested.
    void serve(const QString &path, const QString &label)
    {
        server.reply(path, [this, label](const ChannelRequest &request) -> QJsonValue {
            // Read when the request arrives, not when serve() is called, so a test can change the
            // plan between two loads.
            const Answer answer = plan.isEmpty() ? Answer::Good : plan.takeFirst();
            if (answer == Answer::Refused)
                return QJsonObject{{"a", 0}, {"b", "查询失败"}};
            // The row texts follow the page number the client sent, so a wrong or repeated
            // pagecode shows up in the rows and not just in the request list.
            return goodPage(request.value("pagecode").toString().toInt(), label);
        });
    }

    // Kept apart from serve() so that a test can hand the same body to the server as a held reply.
    QJsonObject goodPage(int page, const QString &label) const
    {
        // Page and row number are part of every text: page 2, row 3 gives time "2026-12-02 10:03",
        // remark "收 2-3" and money "23". A skipped, doubled or misplaced row is therefore visible
        // in a plain comparison.
        QJsonArray lists;
        for (int i = 1; i <= 3; ++i)
            lists.append(QJsonObject{{"time", QString("2026-12-%1 10:0%2").arg(page, 2, 10, QChar('0')).arg(i)},
                                     {"remark", QString("%1 %2-%3").arg(label).arg(page).arg(i)},
                                     {"money", QString::number(page * 10 + i)}});
        // "a" is 1 here and 0 in a refusal, where "b" carries the text that the page shows as a
        // toast.
        return QJsonObject{{"a", 1}, {"c", QJsonObject{{"lists", lists}, {"now_page", page}, {"total_page", pages}}}};
    }
};

// Reads the page's data, not its cells, so rows scrolled out of view count as well.
QStringList remarks(TJSuBillVC *page)
{
    QStringList texts;
    for (const QVariant &row : page->dataSource())
        texts << row.toMap().value("remark").toString();
    return texts;
}

// The filter value of each request in the order of arrival; the parameter travels as text. A
// missing one would read as 0, the same as the first load's value.
QList<int> screens(const QList<ChannelRequest> &requests)
{
    QList<int> values;
    for (const ChannelRequest &request : requests)
        values << request.value("screen").toString().toInt();
    return values;
}

// Shows the order of paging, retries included: {1, 2, 2} means that page 2 was asked for twice.
QList<int> pagecodes(const QList<ChannelRequest> &requests)
{
    QList<int> values;
    for (const ChannelRequest &request : requests)
        values << request.value("pagecode").toString().toInt();
    return values;
}

} // namespace

class WalletLogsTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row too, so no page, toast or menu carries over from one row to the
    // next.
    void init() { m_stage = std::make_unique<ChannelScreens::Stage>(); }
    void cleanup() { m_stage.reset(); }

    void eachKindHasItsPathsTitlesAndFilters_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("incomePath");
        QTest::addColumn<QStringList>("incomeOptions");
        QTest::addColumn<QString>("expensePath");
        QTest::addColumn<QStringList>("expenseOptions");
        // An empty option list means the tab has no filter: the menu must then be hidden, though
        // the request still carries a screen value.
        QTest::newRow("platform coins") << 0 << "平台币" << "平台币明细" << "Userexpand/getptblog" << QStringList()
                                        << "Userexpand/payptblog" << QStringList();
        QTest::newRow("star coins") << 1 << "星币" << "星币明细" << "Sdkhome/getstarcoinlog"
                                    << QStringList{"后台发放", "金币兑换"} << "Sdkhome/paystarcoinlog" << QStringList();
        QTest::newRow("vouchers") << 2 << "代金券" << "代金券明细" << "Sdkhome/getdjqlog"
                                  << QStringList{"后台代充", "金币兑换", "渠道代充"} << "Sdkhome/paydjqlog"
                                  << QStringList{"游戏充值", "代理撤回"};
    }
    void eachKindHasItsPathsTitlesAndFilters()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, incomePath);
        QFETCH(QStringList, incomeOptions);
        QFETCH(QString, expensePath);
        QFETCH(QStringList, expenseOptions);
        FakeChannelServer server;
        // Different labels, "收" for income and "支" for expense, tell which path a row came from,
        // since both servers number their rows alike.
        LogServer income{server}, expense{server};
        income.serve(incomePath, "收");
        expense.serve(expensePath, "支");

        TJSuBillVC *page = open(kind);
        QVERIFY(server.waitForRequests(1));
        QCOMPARE(page->showL()->text(), name);
        QCOMPARE(page->navTitleL()->text(), title);
        const ChannelRequest first = server.lastRequest();
        QCOMPARE(first.path, incomePath);
        QVERIFY(!first.scrambled);
        // The whole object is compared, so an extra parameter fails as surely as a missing one.
        // The first load sends screen 0, although the menu already shows its first option.
        QCOMPARE(first.parameters, (QJsonObject{{"username", "demo001"}, {"appid", "2001"}, {"type", "ios"},
                                                {"screen", "0"}, {"pagecode", "1"}}));
        QCOMPARE(menuShown(page), !incomeOptions.isEmpty());
        QVERIFY(nameOnlyBesideFilter(page));
        if (!incomeOptions.isEmpty()) {
            QCOMPARE(page->menu()->title(), incomeOptions.first());
            QCOMPARE(optionTitles(page), incomeOptions);
        }
        // The request having arrived does not mean that its reply has been handled, hence the
        // retrying comparison.
        QTRY_COMPARE(page->dataSource().size(), 3);
        // value(0) gives an empty string while no cell is there, so the check can retry where an
        // index would run out of range. The sign comes from the tab: money 11 reads "+11" on
        // income and "-11" on expense.
        QTRY_COMPARE(shownAmounts(page).value(0), QString("+11"));

        // The chosen tab again sends nothing; the other one switches path, menu and filter 1.
        page->doTypeBtnClick(page->oneBtn());
        // Had the tap on the chosen tab sent a request, it would be the second one, and the path
        // and count checks below would fail.
        page->doTypeBtnClick(page->twoBtn());
        QVERIFY(server.waitForRequests(2));
        QCOMPARE(server.requestCount(), 2);
        QCOMPARE(server.lastRequest().path, expensePath);
        // A tab switch sends 1 where the first load sent 0, also for wallets that have no filter
        // on that tab.
        QCOMPARE(screens(server.requests()), (QList<int>{0, 1}));
        QCOMPARE(menuShown(page), !expenseOptions.isEmpty());
        QVERIFY(nameOnlyBesideFilter(page));
        if (!expenseOptions.isEmpty()) {
            QCOMPARE(page->menu()->title(), expenseOptions.first());
            QCOMPARE(optionTitles(page), expenseOptions);
        }
        QTRY_COMPARE(remarks(page).value(0), QString("支 1-1"));
        QTRY_COMPARE(shownAmounts(page).value(0), QString("-11"));

        // Back on income: the income filter again, from its first option.
        page->doTypeBtnClick(page->oneBtn());
        QVERIFY(server.waitForRequests(3));
        QCOMPARE(server.lastRequest().path, incomePath);
        QCOMPARE(screens(server.requests()).last(), 1);
        QCOMPARE(menuShown(page), !incomeOptions.isEmpty());
        // The steps left pick a filter option, which a wallet without an income filter cannot do.
        if (incomeOptions.isEmpty())
            return;
        QCOMPARE(page->menu()->title(), incomeOptions.first());
        QTRY_COMPARE(remarks(page).value(0), QString("收 1-1"));

        // Choosing the last option sends its position plus one and shows it as the title.
        page->menu()->open();
        page->menu()->optionButtons().last()->click();
        QVERIFY(server.waitForRequests(4));
        // With three voucher options the last has index 2 and sends 3; with two star coin options
        // the last sends 2.
        QCOMPARE(screens(server.requests()).last(), int(incomeOptions.size()));
        // A new filter starts its list from page 1 again.
        QCOMPARE(pagecodes(server.requests()).last(), 1);
        QCOMPARE(page->menu()->title(), incomeOptions.last());
    }

    void voucherExpenseFilterSendsItsPosition()
    {
        FakeChannelServer server;
        LogServer income{server}, expense{server};
        income.serve("Sdkhome/getdjqlog", "收");
        expense.serve("Sdkhome/paydjqlog", "支");
        TJSuBillVC *page = open(2);
        page->doTypeBtnClick(page->twoBtn());
        QVERIFY(server.waitForRequests(2));
        page->menu()->open();
        QCOMPARE(page->menu()->optionButtons().at(1)->currentTitle(), QString("代理撤回"));
        // Index 1 must arrive as screen "2". The tab switch alone sent "1", so this value can only
        // come from the choice made here.
        page->menu()->optionButtons().at(1)->click();
        QVERIFY(server.waitForRequests(3));
        QCOMPARE(server.lastRequest().path, QString("Sdkhome/paydjqlog"));
        QCOMPARE(server.lastRequest().value("screen").toString(), QString("2"));
    }

    // The closed filter sits in the bar's top row: the wallet name, both tabs and the first
    // row's title, date and amount stay clear of it on every tab that shows it.
    void theClosedFilterCoversNoTabOrRowText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("expense");
        QTest::newRow("star coins, income") << 1 << false;
        QTest::newRow("vouchers, income") << 2 << false;
        QTest::newRow("vouchers, expense") << 2 << true;
    }
    void theClosedFilterCoversNoTabOrRowText()
    {
        QFETCH(int, kind);
        QFETCH(bool, expense);
        FakeChannelServer server;
        LogServer income{server}, out{server};
        income.serve(kind == 1 ? "Sdkhome/getstarcoinlog" : "Sdkhome/getdjqlog", "收");
        out.serve(kind == 1 ? "Sdkhome/paystarcoinlog" : "Sdkhome/paydjqlog", "支");
        TJSuBillVC *page = open(kind);
        QVERIFY(server.waitForRequests(1));
        if (expense) {
            page->doTypeBtnClick(page->twoBtn());
            QVERIFY(server.waitForRequests(2));
        }
        // The rows of the wanted tab must be in before the cells are measured; after a switch the
        // old tab's cells would give the wrong frames.
        QTRY_COMPARE(remarks(page).value(0), QString(expense ? "支 1-1" : "收 1-1"));
        settle();
        page->tableView()->layoutIfNeeded();

        QWidget *root = page->view();
        // The widgets have different parents, so their positions compare only after being mapped
        // into the page's view.
        const auto frameIn = [root](QWidget *w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); };
        QVERIFY(menuShown(page));
        QVERIFY(!page->menu()->isOpen());
        const QRect menu = frameIn(page->menu());
        QList<QWidget *> clear{page->showL(), page->oneBtn(), page->twoBtn()};
        const QList<TableViewCell *> cells = page->tableView()->visibleCells();
        QVERIFY(!cells.isEmpty());
        auto *first = static_cast<TJSuBillCell *>(cells.first());
        clear << first->extL() << first->timeL() << first->numL();
        // The number in a failure message is the place in this list: 0 is the wallet name, 1 and 2
        // the tabs, 3 to 5 the labels of the first row.
        for (int i = 0; i < clear.size(); ++i)
            QVERIFY2(!menu.intersects(frameIn(clear.at(i))), qPrintable(QString("covered: %1").arg(i)));
    }

    // The open filter keeps the panel's inner margin and drops below the tabs: it covers no
    // tab, and the rows it lies over are dimmed under it, at each window size.
    void theOpenFilterCoversNoTabAndDimsTheRows_data()
    {
        QTest::addColumn<QSize>("window");
        for (const QSize size : {QSize(1334, 750), QSize(750, 1334), QSize(1024, 576), QSize(1920, 1080)})
            QTest::newRow(qPrintable(QString("%1x%2").arg(size.width()).arg(size.height()))) << size;
    }
    void theOpenFilterCoversNoTabAndDimsTheRows()
    {
        QFETCH(QSize, window);
        // Set before the page is opened, so that the page is built and laid out for this size.
        Screen::main().setSize(window);
        FakeChannelServer server;
        LogServer income{server};
        income.serve("Sdkhome/getdjqlog", "收");
        TJSuBillVC *page = open(2);
        QTRY_COMPARE(remarks(page).value(0), QString("收 1-1"));
        settle();
        page->menu()->open();
        // Takes the opening animation to its end at once; frames measured halfway would not be the
        // final ones.
        Animator::shared().finishAll();
        // The dimming widget is searched for in the window, so all frames here are taken in window
        // coordinates.
        QWidget *host = Window::of(page->view());
        const auto frameIn = [host](QWidget *w) { return QRect(w->mapTo(host, QPoint(0, 0)), w->size()); };
        const QList<Button *> options = page->menu()->optionButtons();
        QCOMPARE(options.size(), 3);
        // Its texts are points, as its rows are.
        const int pixels = window == QSize(1920, 1080) ? 17 : 12;
        for (Button *option : options)
            QCOMPARE(option->font().pixelSize(), pixels);
        // Grows to the smallest rectangle around all the options, which stands for the open list
        // in the checks below.
        QRect list = frameIn(options.first());
        for (Button *option : options)
            list |= frameIn(option);
        const QRect panel = frameIn(page->view());
        QVERIFY(list.left() - panel.left() >= 8);
        for (QWidget *tab : {static_cast<QWidget *>(page->oneBtn()), static_cast<QWidget *>(page->twoBtn())})
            QVERIFY(!list.intersects(frameIn(tab)));
        // A hidden widget of the same name does not count: the check needs one that is on show
        // now.
        QWidget *dim = nullptr;
        for (QWidget *child : host->findChildren<QWidget *>(QStringLiteral("dim")))
            if (child->isVisible())
                dim = child;
        QVERIFY(dim);
        const QRect firstRow = frameIn(page->tableView()->visibleCells().first());
        // Only the part of the row under the list has to be dimmed. An empty intersection fails as
        // well, because QRect::contains is false for a null rectangle, so the list must really lie
        // over the first row.
        QVERIFY(frameIn(dim).contains(firstRow.intersected(list)));
        page->menu()->close();
    }

    // Page 2 refused, then dropped, then good; page 3 last. Each page's rows come once,
    // in order, and the footer ends on "已全部加载完毕".
    void aFailedOrRefusedPageNeitherSkipsNorRepeatsRows()
    {
        FakeChannelServer server;
        LogServer log{server, 3};
        log.serve("Userexpand/getptblog", "收");
        TJSuBillVC *page = open(0);
        QTRY_COMPARE(page->dataSource().size(), 3);
        QCOMPARE(page->page(), 1);

        log.plan = {Answer::Refused};
        // True just means that the load has ended, which a refusal does too; page() tells whether
        // it brought anything.
        QVERIFY(loadMore(page));
        // The toast is the witness that the refusal has been handled.
        QTRY_COMPARE(ChannelScreens::toasts(page->view()), QStringList{"查询失败"});
        // The page number moves on only with a good reply. Had it gone to 2 here, the next load
        // would ask for page 3 and skip three rows.
        QCOMPARE(page->page(), 1);

        // Takes the place of the log's handler on this path, so serve() has to be called again
        // before the retry can succeed.
        server.replyRaw("Userexpand/getptblog", "busy", 503);
        QVERIFY(loadMore(page));
        QCOMPARE(page->page(), 1);
        log.serve("Userexpand/getptblog", "收");

        QVERIFY(loadMore(page));
        QCOMPARE(page->page(), 2);
        QVERIFY(loadMore(page));
        QCOMPARE(page->page(), 3);
        // The first load, then page 2 refused, page 2 with status 503, page 2 good, and page 3.
        QCOMPARE(pagecodes(server.requests()), (QList<int>{1, 2, 2, 2, 3}));
        QCOMPARE(remarks(page), (QStringList{"收 1-1", "收 1-2", "收 1-3", "收 2-1", "收 2-2", "收 2-3", "收 3-1",
                                             "收 3-2", "收 3-3"}));
        RefreshFooter *footer = page->tableView()->refreshFooter();
        QCOMPARE(footer->state(), RefreshComponent::NoMoreData);
        QCOMPARE(footer->stateLabel()->text(), QString("已全部加载完毕"));
        // At the end nothing more is asked for.
        page->tableView()->layoutIfNeeded();
        // Scrolling to the very bottom is where a footer with pages left would start a load; the
        // count must stay at the five requests above.
        page->tableView()->setContentOffset(page->tableView()->maximumContentOffset());
        TestSupport::drainEvents();
        QCOMPARE(server.requestCount(), 5);
    }

    // The end of a load is queued: one asked for before the next load began (the last reply's,
    // not yet run) leaves that load refreshing while its reply is on its way, so a second ask
    // cannot fetch the same page again and show its rows twice.
    void anEarlierLoadsEndLeavesTheNextLoadRefreshing()
    {
        FakeChannelServer server;
        LogServer log{server, 3};
        log.serve("Userexpand/getptblog", "收");
        TJSuBillVC *page = open(0);
        QTRY_COMPARE(page->dataSource().size(), 3);
        // The reply stays back until releaseHeld(), which leaves time to look at the state while
        // the load is under way.
        server.hold("Userexpand/getptblog", log.goodPage(2, "收"));
        // Stands for the end of an earlier load. It has to come before beginRefreshing(), because
        // the test is about an end that is queued first and runs after the next load has begun.
        page->tableViewDidFinishTriggerHeader(false, true);
        RefreshFooter *footer = page->tableView()->refreshFooter();
        footer->beginRefreshing();
        QVERIFY(server.waitForRequests(2));
        // Runs the queued end now, while the reply is still held; the footer must not take it for
        // its own.
        TestSupport::drainEvents();
        QVERIFY(page->isFooterRefreshing());
        footer->beginRefreshing();
        server.releaseHeld();
        QTRY_VERIFY(!page->isFooterRefreshing());
        // A second request for page 2 would make this {1, 2, 2} and bring its three rows twice.
        QCOMPARE(pagecodes(server.requests()), (QList<int>{1, 2}));
        QCOMPARE(remarks(page), (QStringList{"收 1-1", "收 1-2", "收 1-3", "收 2-1", "收 2-2", "收 2-3"}));

        // So does a pull-down begun after an earlier load's end was asked for.
        server.hold("Userexpand/getptblog", log.goodPage(1, "收"));
        page->tableViewDidFinishTriggerHeader(true, true);
        page->tableView()->refreshHeader()->beginRefreshing();
        QVERIFY(server.waitForRequests(3));
        TestSupport::drainEvents();
        QVERIFY(page->isHeaderRefreshing());
        server.releaseHeld();
        QTRY_VERIFY(!page->isHeaderRefreshing());
        // Page 1 replaces the list: the six rows from before become three, they are not added to.
        QCOMPARE(remarks(page), (QStringList{"收 1-1", "收 1-2", "收 1-3"}));
    }

    void aRefusedOrFailedFirstPageEndsThePullDownAndKeepsTheRows_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("failed") << false;
    }
    void aRefusedOrFailedFirstPageEndsThePullDownAndKeepsTheRows()
    {
        QFETCH(bool, refused);
        FakeChannelServer server;
        LogServer log{server, 2};
        log.serve("Sdkhome/getdjqlog", "收");
        TJSuBillVC *page = open(2);
        QTRY_COMPARE(page->dataSource().size(), 3);
        if (refused)
            log.plan = {Answer::Refused};
        else
            server.replyRaw("Sdkhome/getdjqlog", "busy", 503);
        page->tableView()->refreshHeader()->beginRefreshing();
        QVERIFY(page->isHeaderRefreshing());
        QTRY_VERIFY(!page->isHeaderRefreshing());
        // The first load and the pull-down; a failure is not retried by itself.
        QCOMPARE(server.requestCount(), 2);
        QCOMPARE(remarks(page).size(), 3);
        // A refusal has a text from the server to show, while a reply with status 503 ends the
        // load without a toast.
        QCOMPARE(ChannelScreens::toasts(page->view()), refused ? QStringList{"查询失败"} : QStringList());
    }

    // A switch whose first page is refused or fails shows the new tab without the old tab's
    // rows (income rows never show under "支出" with "-"), and loads no page of it past the
    // first; a pull-down then brings the new tab's list.
    void aFailedTabSwitchShowsNoRowsOfTheOldTab_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("failed") << false;
    }
    void aFailedTabSwitchShowsNoRowsOfTheOldTab()
    {
        QFETCH(bool, refused);
        FakeChannelServer server;
        // Three pages, so the income tab has more to load when the switch happens. That gives
        // meaning to the check below that no footer is left on the expense tab.
        LogServer income{server, 3};
        income.serve("Userexpand/getptblog", "收");
        LogServer expense{server};
        expense.serve("Userexpand/payptblog", "支");
        TJSuBillVC *page = open(0);
        QTRY_COMPARE(shownAmounts(page), (QStringList{"+11", "+12", "+13"}));
        if (refused)
            expense.plan = {Answer::Refused};
        else
            server.replyRaw("Userexpand/payptblog", "busy", 503);
        const QWidget *screen = Screen::main().widget();
        // Taps the tab's centre on the screen, as a player does, where the other tests call the
        // page's handler directly.
        TestSupport::tapAt(page->twoBtn()->mapTo(screen, page->twoBtn()->rect().center()));
        QVERIFY(server.waitForRequests(2));
        settle();
        // The refusal's toast is the witness that the reply has been handled.
        if (refused)
            QTRY_COMPARE(ChannelScreens::toasts(page->view()), QStringList{"查询失败"});
        QCOMPARE(page->nowBtn(), page->twoBtn());
        QVERIFY(page->dataSource().isEmpty());
        QCOMPARE(shownAmounts(page), QStringList());
        QVERIFY(!page->tableView()->refreshFooter());
        QCOMPARE(ChannelScreens::toasts(page->view()), refused ? QStringList{"查询失败"} : QStringList());

        expense.serve("Userexpand/payptblog", "支");
        page->tableView()->refreshHeader()->beginRefreshing();
        QTRY_COMPARE(shownAmounts(page), (QStringList{"-11", "-12", "-13"}));
        // Income, the failed expense load, then the pull-down. A 2 among them would mean that the
        // page went on past a first page it never got.
        QCOMPARE(pagecodes(server.requests()), (QList<int>{1, 1, 1}));
    }

    // The income reply comes only after the player switched to expense and its list came.
    void aLateReplyOfTheOldTabIsDropped()
    {
        FakeChannelServer server;
        LogServer expense{server};
        expense.serve("Userexpand/payptblog", "支");
        // Filled in by open() below; the handler takes it by reference and uses it when the income
        // request comes in.
        TJSuBillVC *page = nullptr;
        server.reply("Userexpand/getptblog", [&](const ChannelRequest &) -> QJsonValue {
            page->doTypeBtnClick(page->twoBtn());
            // Waits inside the handler, so the income request stays unanswered until the expense
            // rows are on the page. The reply returned afterwards is then certain to be the late
            // one.
            TestSupport::waitFor([&] { return page->dataSource().size() == 3; });
            const QJsonArray lists{QJsonObject{{"time", "t"}, {"remark", "收 旧"}, {"money", "1"}}};
            return QJsonObject{{"a", 1}, {"c", QJsonObject{{"lists", lists}, {"now_page", 1}, {"total_page", 1}}}};
        });
        int finished = 0;
        // Connected before the page opens, so that neither reply is missed. Two finished replies
        // show that the late one did reach the client, and was not merely still on its way when
        // the rows are compared.
        connect(&UrlSession::shared().network(), &QNetworkAccessManager::finished, this, [&] { ++finished; });
        // Opened without settling, so that `page` is assigned before events run and the handler
        // makes use of it.
        page = open(0, false);
        QVERIFY(TestSupport::waitFor([&] { return finished == 2; }));
        TestSupport::drainEvents();
        QCOMPARE(server.requestCount(), 2);
        QCOMPARE(remarks(page), (QStringList{"支 1-1", "支 1-2", "支 1-3"}));
        QCOMPARE(page->nowBtn(), page->twoBtn());
    }

private:
    // Kind 0 is platform coins, 1 star coins; any other leaves both flags off, which gives
    // vouchers. The flags are set before the page is presented, since its titles and first request
    // depend on them.
    TJSuBillVC *open(int kind, bool settleNow = true)
    {
        auto *page = new TJSuBillVC;
        page->setIsPtb(kind == 0);
        page->setIsStars(kind == 1);
        TJNavigationController::presentAlone(page, m_stage->root(), false);
        if (settleNow)
            settle();
        return page;
    }

    // Needs a footer, so call it only after a first page with more to follow. The result is false
    // just when the load does not end in time.
    bool loadMore(TJSuBillVC *page)
    {
        page->tableView()->refreshFooter()->beginRefreshing();
        return TestSupport::waitFor([page] { return !page->isFooterRefreshing(); });
    }

    static bool menuShown(TJSuBillVC *page)
    {
        // The options are checked first, so the menu is not asked for on a tab without a filter.
        // Visibility is taken relative to the bar, whatever the state of the widgets above it.
        return page->menuArr().isEmpty() ? false : page->menu()->isVisibleTo(page->bgView());
    }

    // The wallet's name stands beside a filter; without one its line is gone from the bar, so
    // no name stands alone over the rows.
    static bool nameOnlyBesideFilter(TJSuBillVC *page)
    {
        const bool filter = menuShown(page);
        const bool name = page->showL()->isVisibleTo(page->bgView());
        // The bar reaches below the top of the name's line only when it makes room for that line.
        // Both this and the name's visibility must match the filter's, so a hidden name that
        // leaves an empty line fails too.
        const bool lineInBar = page->bgView()->height() > page->showL()->y();
        return name == filter && lineInBar == filter;
    }

    // Opens the menu to read its buttons and closes it again, so the caller finds it closed
    // afterwards.
    static QStringList optionTitles(TJSuBillVC *page)
    {
        page->menu()->open();
        QStringList titles;
        for (Button *option : page->menu()->optionButtons())
            titles << option->currentTitle();
        page->menu()->close();
        return titles;
    }

    static QStringList shownAmounts(TJSuBillVC *page)
    {
        // The cells are brought up to date with the data first; otherwise the amounts of an
        // earlier list could still be read.
        page->tableView()->layoutIfNeeded();
        QStringList amounts;
        for (TableViewCell *cell : page->tableView()->visibleCells())
            amounts << static_cast<TJSuBillCell *>(cell)->numL()->text();
        return amounts;
    }

    void settle() { m_stage->settle(); }

    // Owns the stage for one test: made in init(), released in cleanup(), so helpers that use it
    // work only between the two.
    std::unique_ptr<ChannelScreens::Stage> m_stage;
};

H5HOST_TEST(WalletLogsTest)

#include "tst_walletlogs.moc"
