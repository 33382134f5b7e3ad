/*
 * Drives the user centre's screens end to end: a test opens a page on a stage, lets it load from
 * an in-process channel server, taps it as a player would, then checks both what the page shows
 * and what the server received or stored. Answers come through the event loop, so a check that
 * depends on one waits with QTRY_ or waitFor, while a plain QCOMPARE covers what must already be
 * true. Counts of received requests catch calls sent twice or not at all.
 */
#include "Button.h"
#include "CentrePages.h"
#include "Label.h"
#include "NavigationController.h"
#include "Pasteboard.h"
#include "SandboxFixture.h"
#include "ShareVale.h"
#include "TJActivityVC.h"
#include "TJGiftCell.h"
#include "TJGiftVC.h"
#include "TJServerCell.h"
#include "TJServerVC.h"
#include "TJSuMyOrderVC.h"
#include "TJSuOrderVC.h"
#include "TJSuWebVC.h"
#include "TJUserMsgCell.h"
#include "TJUserMsgVC.h"
#include "TamWindowManager.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QTest>

using namespace CentrePages;

// The user centre's lists against the sandbox's channel server, as demo001.
class CentreSandboxTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row, so each starts with fresh
    // server data. Both gift tests depend on that: each expects pack 901 to be unclaimed.
    void init()
    {
        m_stage = std::make_unique<ChannelScreens::Stage>();
        m_sandbox = std::make_unique<SandboxFixture>();
    }
    void cleanup()
    {
        // The screens go before the server they talk to. Left to the destructor the order would be
        // the reverse, because members are destroyed from the last declared to the first.
        m_stage.reset();
        m_sandbox.reset();
    }

    // Each paged list: its first page, the pages after it, and the footer's last state.
    void eachListPagesToItsEnd_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<int>("all");
        // The totals need three pages at the first page's size: 23 messages come as 10, 10 and 3,
        // and 14 games as 6, 6 and 2.
        QTest::newRow("messages") << 0 << "Mynews/listnews" << 10 << 23;
        QTest::newRow("games") << 1 << "Sdkhome/bookinglist" << 6 << 14;
        QTest::newRow("activities") << 2 << "Sdkdetail/gameActivity" << 5 << 12;
        QTest::newRow("servers") << 3 << "Server/lists2" << 10 << 24;
    }
    void eachListPagesToItsEnd()
    {
        QFETCH(int, list);
        QFETCH(QString, path);
        QFETCH(int, firstPage);
        QFETCH(int, all);
        TJRefreshViewController *page = nullptr;
        // The numbers are those of the data rows. A new list needs its own case, or it falls
        // through to the server page.
        switch (list) {
        case 0: page = new TJUserMsgVC; break;
        case 1: page = new TJSuOrderVC; break;
        case 2: page = new TJActivityVC; break;
        default: page = new TJServerVC; break;
        }
        open(*m_stage, page);
        QTRY_COMPARE(page->dataSource().size(), firstPage);
        QTRY_VERIFY(page->tableView()->refreshFooter());
        // With more pages to come, the footer must not claim the end after the first one.
        QVERIFY(!footerSaysNoMore(page));
        QCOMPARE(loadAll(page), all);
        QVERIFY(footerSaysNoMore(page));
        QCOMPARE(page->page(), page->totalPage());
        QVERIFY(page->totalPage() >= 3);
        // One request for each page: none was skipped or asked for twice.
        QCOMPARE(received(*m_sandbox, path), page->totalPage());
        // Scrolling to the bottom of a finished list must not ask for another page; the count
        // below would then be one higher.
        page->tableView()->setContentOffset(page->tableView()->maximumContentOffset());
        TestSupport::drainEvents();
        QCOMPARE(received(*m_sandbox, path), page->totalPage());
    }

    void anUnreadMessageOpensItsPageAndIsMarkedReadOnce()
    {
        auto *messages = new TJUserMsgVC;
        int badgeDrops = 0;
        messages->setRefreshBlock([&badgeDrops] { ++badgeDrops; });
        open(*m_stage, messages);
        QTRY_COMPARE(messages->dataSource().size(), 10);
        QCOMPARE(messages->navTitleL()->text(), QString("消息中心"));
        const QStringList status = values(messages->dataSource(), "status");
        // Status "0" is unread and "1" is read. indexOf gives -1 when there is none, so the check
        // below stops the test before a bad row is used.
        const int unread = int(status.indexOf("0"));
        const int read = int(status.indexOf("1"));
        QVERIFY(unread >= 0 && read >= 0);
        // Taken before the tap, because opening the message changes the status of the list's
        // record.
        const TJUserMsgModel model = messages->modelAt(unread);
        // Asks the table again on each call, so no cell pointer is kept across a layout or reload.
        // It gives null while the row has no cell, which is why the first use waits for both.
        auto shownCell = [&](int row) {
            return static_cast<TJUserMsgCell *>(messages->tableView()->cellForRowAt({0, row}));
        };
        messages->tableView()->layoutIfNeeded();
        QTRY_VERIFY(shownCell(unread) && shownCell(read));
        QVERIFY(!shownCell(unread)->pointView()->isHidden());
        QVERIFY(shownCell(read)->pointView()->isHidden());

        messages->didSelectRowAt(messages->tableView(), {0, unread});
        m_stage->settle();
        auto *web = qobject_cast<TJSuWebVC *>(messages->navigationController()->viewControllers().last());
        QVERIFY(web);
        QCOMPARE(web->name(), model.title);
        QCOMPARE(web->url(), model.url);
        QVERIFY(web->isShowSuperVc());
        QTRY_COMPARE(badgeDrops, 1);
        QVERIFY(m_sandbox->sandbox().centre().isRead("demo001", model.msgId));
        // The list's own record changes too, not only the server's, so the dot is gone after the
        // next layout.
        QCOMPARE(messages->modelAt(unread).status, QString("1"));
        messages->tableView()->layoutIfNeeded();
        QVERIFY(shownCell(unread)->pointView()->isHidden());

        // A read message opens its page and tells the server nothing.
        web->goBack();
        m_stage->settle();
        // Going back sent nothing either; the same count after the read message is tapped shows
        // that it was not reported.
        QCOMPARE(received(*m_sandbox, "Mynews/news"), 1);
        messages->didSelectRowAt(messages->tableView(), {0, read});
        m_stage->settle();
        QCOMPARE(received(*m_sandbox, "Mynews/news"), 1);
        QCOMPARE(badgeDrops, 1);
    }

    void aReservationMadeAndCancelledShowsInMyReservations()
    {
        ShareVale::sharedInstance()->setIosWapBoxUrl(m_sandbox->sandbox().channelBase() + "gamebox");
        OpenedURLs opened("http");
        auto *games = open(*m_stage, new TJSuOrderVC);
        QTRY_COMPARE(games->dataSource().size(), 6);
        QCOMPARE(games->navTitleL()->text(), QString("游戏预约"));
        // A row leads to the game box, where the player reserves.
        games->didSelectRowAt(games->tableView(), {0, 3});
        QCOMPARE(opened.urls, QStringList{ShareVale::sharedInstance()->iosWapBoxUrl()});
        m_sandbox->channelPlain("Sdkhome/booking", {{"username", "demo001"}, {"gid", 3104}, {"booking", 1}});

        games->navBtn()->click();
        m_stage->settle();
        auto *mine = qobject_cast<TJSuMyOrderVC *>(games->navigationController()->viewControllers().last());
        QVERIFY(mine);
        QCOMPARE(mine->navTitleL()->text(), QString("我的预约"));
        // 3104 is the reservation just made and comes first; 3105 and 3102 were already there.
        QTRY_COMPARE(values(mine->dataSource(), "id"), (QStringList{"3104", "3105", "3102"}));
        QTRY_VERIFY(footerSaysNoMore(mine));

        // A booking value of 0 cancels, as 1 reserved above. The open page is not expected to
        // notice: the list is checked on a newly opened one.
        m_sandbox->channelPlain("Sdkhome/booking", {{"username", "demo001"}, {"gid", 3105}, {"booking", 0}});
        mine->navigationController()->popViewControllerAnimated(false);
        games->navBtn()->click();
        m_stage->settle();
        auto *again = qobject_cast<TJSuMyOrderVC *>(games->navigationController()->viewControllers().last());
        QVERIFY(again && again != mine);
        QTRY_COMPARE(values(again->dataSource(), "id"), (QStringList{"3104", "3102"}));
    }

    void aGiftPackIsReceivedThenItsCodeCopied()
    {
        auto *gifts = open(*m_stage, new TJGiftVC);
        QTRY_COMPARE(gifts->dataSource().size(), 6);
        const int row = int(values(gifts->dataSource(), "id").indexOf("901"));
        // Fetches the cell afresh each time, since the claim reloads the list. The row number
        // stays valid because the same filter is loaded again.
        auto cellOf = [&] {
            return cells<TJGiftCell>(gifts->tableView()).value(row);
        };
        QCOMPARE(cellOf()->btn()->currentTitle(), QString("领取"));
        QCOMPARE(gifts->tableViewH(), 6 * 120.0);
        cellOf()->btn()->click();
        // The claim's answer, then the whole list again with the same filter.
        QTRY_COMPARE(cellOf()->btn()->currentTitle(), QString("复制"));
        // The server's record is the reference for the label, the toast and the pasteboard.
        const QString code = m_sandbox->sandbox().centre().giftCode("demo001", 901);
        QVERIFY(!code.isEmpty());
        QCOMPARE(cellOf()->showL()->text(), QString("礼包码：%1").arg(code));
        Window *top = TamWindowManager::topWindow();
        QVERIFY(ChannelScreens::toasts(top).contains(QString("领取成功，礼包码：%1").arg(code)));

        // A second receive of the same pack is refused with the server's text.
        const QJsonObject refused = m_sandbox->channel("Card/receive", {{"cardid", "901"}, {"username", "demo001"}});
        // The request goes straight to the server because the cell's button now copies instead of
        // claiming.
        QCOMPARE(refused.value("b").toString(), QString("您已领取过该礼包"));

        // A known other text first, so that finding the code afterwards proves the click copied
        // it.
        Pasteboard::generalPasteboard().setString("before");
        cellOf()->btn()->click();
        QCOMPARE(Pasteboard::generalPasteboard().string(), code);
        m_sandbox->time.advance(100);
        QVERIFY(ChannelScreens::toasts(top).contains("复制成功"));

        // The received filter lists both received packs.
        gifts->doBtnClick(gifts->filterButtons().at(2));
        // 902 is never claimed here: the player already holds it in the sandbox's data.
        QTRY_COMPARE(values(gifts->dataSource(), "id"), (QStringList{"901", "902"}));
    }

    // Pack after pack: every "领取" claims its own pack, whichever cell the reloaded list
    // put it in.
    void everyPackIsClaimedInARow()
    {
        auto *gifts = open(*m_stage, new TJGiftVC);
        QTRY_COMPARE(gifts->dataSource().size(), 6);
        // Five of the six packs; 902 is left out because it is already received.
        const QStringList ids{"901", "903", "904", "905", "906"};
        for (const QString &id : ids) {
            auto cellOf = [&] {
                return cells<TJGiftCell>(gifts->tableView()).value(int(values(gifts->dataSource(), "id").indexOf(id)));
            };
            QCOMPARE(cellOf()->btn()->currentTitle(), QString("领取"));
            cellOf()->btn()->click();
            // Waiting for the new title keeps the next claim from starting before this one shows,
            // and a failure names the pack.
            QVERIFY2(TestSupport::waitFor([&] { return cellOf()->btn()->currentTitle() == "复制"; }), qPrintable(id));
            QVERIFY(!m_sandbox->sandbox().centre().giftCode("demo001", id.toLongLong()).isEmpty());
        }
        QCOMPARE(received(*m_sandbox, "Card/receive"), ids.size());
    }

    // The first page of servers is shorter than the list's view, so nothing scrolls: pushed up
    // with the mouse it loads the next page all the same, and a wheel takes it on to its end.
    void aServerListShorterThanItsViewPagesOnToItsEndWithTheMouse()
    {
        auto *servers = open(*m_stage, new TJServerVC);
        QTRY_COMPARE(servers->dataSource().size(), 10);
        QTRY_VERIFY(servers->tableView()->refreshFooter());
        TestSupport::drainEvents();
        TableView *table = servers->tableView();
        table->layoutIfNeeded();
        QVERIFY(table->contentInset().top + table->contentSize().height() + table->contentInset().bottom < table->height());
        const QPoint middle = table->mapTo(table->window(), table->rect().center());
        // Also true when no load ever began, so the row counts are checked as well.
        const auto loaded = [&] { return TestSupport::waitFor([&] { return !servers->isFooterRefreshing(); }); };

        TestSupport::pressAt(middle);
        for (int i = 1; i <= 10; ++i) {
            // The clock is moved by hand, so the drag has a speed: ten steps of 10 pixels, 40
            // apart.
            m_stage->time().advance(40);
            TestSupport::moveTo(middle - QPoint(0, 10 * i));
        }
        // The pointer rests, then lets go where the last move left it, so the push ends at a
        // standstill.
        m_stage->time().advance(200);
        TestSupport::releaseAt(middle - QPoint(0, 100));
        QVERIFY(loaded());
        QTRY_COMPARE(servers->dataSource().size(), 20);
        m_stage->settle();

        // The limit of 60 turns makes a list that stops loading fail at the count below instead of
        // looping forever.
        for (int turns = 0; turns < 60 && servers->dataSource().size() < 24; ++turns) {
            TestSupport::wheelAt(middle, 1);
            QVERIFY(loaded());
            TestSupport::drainEvents();
        }
        QCOMPARE(servers->dataSource().size(), 24);
        QTRY_VERIFY(footerSaysNoMore(servers));
        QCOMPARE(table->refreshFooter()->stateLabel()->text(), QString("已全部加载完毕"));
        // Pages of 10, 10 and 4 rows: the drag and the wheel together asked for each page once.
        QCOMPARE(received(*m_sandbox, "Server/lists2"), 3);
    }

    void theServerListExplainsDynamicOpeningAboveItsRows()
    {
        auto *servers = open(*m_stage, new TJServerVC);
        QTRY_COMPARE(servers->dataSource().size(), 10);
        QTRY_VERIFY(servers->tableView()->tableHeaderView());
        servers->tableView()->layoutIfNeeded();
        // The first row starts at 80 instead of 0, leaving that room for the header.
        QCOMPARE(servers->tableView()->rectForRow({0, 0}).top(), 80.0);
        const QList<TJServerCell *> rows = cells<TJServerCell>(servers->tableView());
        QCOMPARE(rows.first()->serverL()->text(), QString("双线24服"));
        QCOMPARE(rows.first()->statusL()->text(), QString("未开服"));
        // Row 0 has not opened and row 5 has, so both status texts are covered.
        QCOMPARE(rows.at(5)->statusL()->text(), QString("已开服"));
    }

private:
    std::unique_ptr<ChannelScreens::Stage> m_stage;
    std::unique_ptr<SandboxFixture> m_sandbox;
};

H5HOST_TEST(CentreSandboxTest)

#include "tst_centresandbox.moc"
