/*
 * Runs the user centre's list pages against a scripted FakeChannelServer and checks what they do
 * with refused, failed, late or incomplete replies. A test sets the reply for a path, opens a page
 * on the stage that init() built, waits for the first rows, and then often swaps the reply and
 * starts another load. Some reply handlers drive the page themselves before they return, which is
 * how an answer is made to arrive after something else has happened. What a page asked for is read
 * from the server's requests, what it shows from its data source and views.
 */
#include "Button.h"
#include "CentrePages.h"
#include "FakeChannelServer.h"
#include "Label.h"
#include "RefreshHeader.h"
#include "ShareVale.h"
#include "TJActivityVC.h"
#include "TJGiftCell.h"
#include "TJGiftVC.h"
#include "TJServerVC.h"
#include "TJSuEmptyView.h"
#include "TJSuOrderCell.h"
#include "TJSuOrderVC.h"
#include "TJUserMsgVC.h"
#include "TamWindowManager.h"
#include "TestRegistry.h"
#include "ViewLayer.h"
#include "Window.h"

#include <QJsonArray>
#include <QTest>

using namespace CentrePages;

namespace {

// The codes stand in the order of the requests. One that is missing or not a number becomes 0, so
// it shows up as a difference when the list is compared.
QList<int> pagecodes(const QList<ChannelRequest> &requests)
{
    QList<int> codes;
    for (const ChannelRequest &request : requests)
        codes << request.value("pagecode").toString().toInt();
    return codes;
}

// Messages of `pages` pages of two rows each; the row ids are page * 10 + 1 and + 2.
QJsonObject messagePage(int page, int pages)
{
    // messagePage(2, 3), for example, holds the ids 21 and 22 and says it is page 2 of 3. The ids
    // alone therefore tell which page a row came from, and each message starts with status "0".
    QJsonArray rows;
    for (int i = 1; i <= 2; ++i)
        rows.append(QJsonObject{{"id", page * 10 + i}, {"title", QString("消息%1").arg(page * 10 + i)},
                                {"status", "0"}, {"url", "about:blank"}});
    return QJsonObject{{"a", 1}, {"c", rows}, {"nowpage", page}, {"allnum", pages}};
}

// The status and the code go together: gift(2, true) has status 1 and a code, gift(1, false) has
// status 0 and an empty one.
QJsonObject gift(int id, bool received)
{
    return QJsonObject{{"id", id}, {"name", QString("礼包%1").arg(id)}, {"status", received ? 1 : 0},
                       {"code", received ? "CODE" : ""}, {"end_time", "2027-01-01"}, {"excerpt", "钻石"}};
}

} // namespace

// The user centre's lists against a fake channel server: faults, refusals and races.
class CentreListsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_stage = std::make_unique<ChannelScreens::Stage>(); }
    void cleanup() { m_stage.reset(); }

    // A failed next page is asked for again, not skipped; a refused one too, with its text.
    void aFailedOrRefusedNextMessagePageIsAskedForAgain()
    {
        FakeChannelServer server;
        // The handler takes one step off this plan for each request and sends the normal page once
        // the plan is empty, so the page's first load, made before the plan is filled, succeeds.
        QList<QString> plan;
        server.reply("Mynews/listnews", [&](const ChannelRequest &request) -> QJsonValue {
            const QString next = plan.isEmpty() ? QString() : plan.takeFirst();
            if (next == "refused")
                return QJsonObject{{"a", 0}, {"b", "请求过于频繁"}};
            return messagePage(request.value("pagecode").toString().toInt(), 3);
        });
        auto *messages = open(*m_stage, new TJUserMsgVC);
        QTRY_COMPARE(messages->dataSource().size(), 2);
        // The page number travels as the text "1"; a JSON number would not compare equal.
        QCOMPARE(server.lastRequest().parameters,
                 (QJsonObject{{"username", "demo001"}, {"channel", ShareVale::sharedInstance()->chanelid()},
                              {"pagecode", "1"}}));
        plan = {"refused"};
        QVERIFY(loadMore(messages));
        QCOMPARE(ChannelScreens::toasts(messages->view()), QStringList{"请求过于频繁"});
        // This replaces the planned handler, so the second attempt at page 2 ends in an HTTP error
        // instead of a refusal.
        server.replyRaw("Mynews/listnews", "busy", 503);
        QVERIFY(loadMore(messages));
        // After two loads in vain the list still counts one page, which is what makes the next
        // load ask for page 2 and not for page 3.
        QCOMPARE(messages->page(), 1);
        server.reply("Mynews/listnews", [](const ChannelRequest &request) -> QJsonValue {
            return messagePage(request.value("pagecode").toString().toInt(), 3);
        });
        // The two rows already there plus two each from pages 2 and 3 make six.
        QCOMPARE(loadAll(messages), 6);
        // Page 1 at opening, page 2 refused, page 2 answered with 503, page 2 answered, then page
        // 3. A page counter moved on before the reply would give 3 or 4 in place of the repeated
        // 2.
        QCOMPARE(pagecodes(server.requests()), (QList<int>{1, 2, 2, 2, 3}));
        QCOMPARE(values(messages->dataSource(), "id"), (QStringList{"11", "12", "21", "22", "31", "32"}));
        QVERIFY(footerSaysNoMore(messages));
    }

    void aFirstMessagePageOfOnePageOrNoRowsEndsTheFooter_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("one page") << 2;
        QTest::newRow("no rows") << 0;
    }
    void aFirstMessagePageOfOnePageOrNoRowsEndsTheFooter()
    {
        QFETCH(int, rows);
        FakeChannelServer server;
        QJsonObject reply = messagePage(1, 1);
        // The reply still calls itself page 1 of 1, so the two cases differ in nothing but their
        // rows.
        if (rows == 0)
            reply.insert("c", QJsonArray());
        server.reply("Mynews/listnews", reply);
        auto *messages = open(*m_stage, new TJUserMsgVC);
        QTRY_VERIFY(footerSaysNoMore(messages));
        QCOMPARE(messages->dataSource().size(), rows);
        // One request in total: ending the footer must not cost a further load.
        QCOMPARE(server.requestCount(), 1);
    }

    // Two taps on an unread message before the answer, which comes after a reload moved
    // its row: one mark, one badge drop, and the message's own row shows it read.
    void aMessageIsMarkedReadOnceOnItsOwnRow()
    {
        FakeChannelServer server;
        server.reply("Mynews/listnews", messagePage(1, 1));
        int drops = 0;
        auto *messages = new TJUserMsgVC;
        // The block is set before the page is presented and counts how often the page reports a
        // message as read.
        messages->setRefreshBlock([&drops] { ++drops; });
        open(*m_stage, messages);
        QTRY_COMPARE(messages->dataSource().size(), 2);

        // The same two messages the other way round: 12 comes first, then 11.
        QJsonObject reordered = messagePage(1, 1);
        const QJsonArray rows = reordered.value("c").toArray();
        reordered.insert("c", QJsonArray{rows.at(1), rows.at(0)});
        server.reply("Mynews/news", [&](const ChannelRequest &) -> QJsonValue {
            // All this happens while the mark request is still waiting for its answer. The list's
            // reply is swapped, the page reloads, and the answer goes out once row 0 holds message
            // 12. The index {0, 1} given with the tap then points at message 11, so a page that
            // trusted it would mark the wrong row.
            server.reply("Mynews/listnews", reordered);
            messages->tableViewDidTriggerHeaderRefresh();
            TestSupport::waitFor([&] { return values(messages->dataSource(), "id").first() == "12"; });
            return QJsonObject{{"a", 1}};
        });
        // A copy of message 12 taken before the reload, used for both taps. The second tap comes
        // straight after the first, before the event loop has run.
        const TJUserMsgModel model = messages->modelAt(1);
        messages->readNewsWithModel(model, {0, 1});
        messages->readNewsWithModel(model, {0, 1});
        QTRY_COMPARE(drops, 1);
        // Gives a second mark request, had one been sent, the time to arrive before the requests
        // are counted.
        TestSupport::drainEvents();
        QCOMPARE(server.requestsTo("Mynews/news").size(), 1);
        QCOMPARE(server.requestsTo("Mynews/news").first().parameters, (QJsonObject{{"id", "12"}, {"username", "demo001"}}));
        QCOMPARE(values(messages->dataSource(), "id"), (QStringList{"12", "11"}));
        // The reordered reply has status "0" in both rows, so the "1" on message 12 can come only
        // from the mark having been applied after the reload.
        QCOMPARE(values(messages->dataSource(), "status"), (QStringList{"1", "0"}));
    }

    // A next page whose reply does not say which page it is does not count: the next load
    // asks for it again, so its games show.
    void aGamesPageWithoutItsNumberIsAskedForAgain()
    {
        FakeChannelServer server;
        // Makes the bare answer a single event: the first request for page 2 gets it, the second
        // one gets real rows.
        bool answeredBare = false;
        server.reply("Sdkhome/bookinglist", [&](const ChannelRequest &request) -> QJsonValue {
            const int page = request.value("pagecode").toString().toInt();
            if (page == 2 && !answeredBare) {
                answeredBare = true;
                // An ordinary successful reply in form, but with neither rows nor a page number in
                // it.
                return QJsonObject{{"msg", "系统繁忙"}};
            }
            QJsonArray rows;
            for (int i = 1; i <= 2; ++i)
                rows.append(QJsonObject{{"id", page * 10 + i}, {"gamename", QString("游戏%1").arg(page * 10 + i)}});
            return QJsonObject{{"lists", rows}, {"now_page", page}, {"total_page", 3}};
        });
        auto *games = open(*m_stage, new TJSuOrderVC);
        QTRY_COMPARE(games->dataSource().size(), 2);
        QVERIFY(loadMore(games));
        // The footer's load has ended, yet the page count has not moved.
        QCOMPARE(games->page(), 1);
        QCOMPARE(loadAll(games), 6);
        // Page 1, page 2 answered bare, page 2 again with its games, page 3. Had the bare reply
        // counted, ids 21 and 22 would be missing below.
        QCOMPARE(pagecodes(server.requests()), (QList<int>{1, 2, 2, 3}));
        QCOMPARE(values(games->dataSource(), "id"), (QStringList{"11", "12", "21", "22", "31", "32"}));
    }

    // What a game row shows of its welfare tags and its discount note.
    void aGameRowShowsThreeTagsAtMostAndItsDiscount_data()
    {
        QTest::addColumn<QStringList>("fuli");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("shownTags");
        // Five tags go in and the first three come out, each with a blank on either side, which
        // the label adds to the text.
        QTest::newRow("five tags, a discount") << QStringList{"一", "二", "三", "四", "五"} << "0.1折"
                                               << QStringList{" 一 ", " 二 ", " 三 "};
        QTest::newRow("one tag, no discount") << QStringList{"一"} << "" << QStringList{" 一 "};
    }
    void aGameRowShowsThreeTagsAtMostAndItsDiscount()
    {
        QFETCH(QStringList, fuli);
        QFETCH(QString, discount);
        QFETCH(QStringList, shownTags);
        // The cell is filled directly, without a table or a server, as the test concerns nothing
        // but how the model is turned into texts.
        TJSuOrderCell cell;
        TJSuOrderModel model;
        model.gamename = "剑破苍穹";
        model.welfare = "角色扮演";
        model.gamesize = "512.3M";
        model.downloadnum = 8000;
        model.fuli = fuli;
        model.box_discount = discount;
        cell.setModel(model);
        // The line joins welfare, gamesize and downloadnum in this order, the last one with its
        // suffix.
        QCOMPARE(cell.showL()->text(), QString("角色扮演 512.3M 8000人在玩"));
        QStringList tags;
        // The three tag labels carry the view tags 10 to 12. One without a text must be hidden
        // too, so that an unused label leaves no empty box; with a single tag, 11 and 12 are
        // hidden.
        for (int tag = 10; tag <= 12; ++tag) {
            Label *label = cell.viewWithTag(tag);
            QCOMPARE(label->isHidden(), label->text().isEmpty());
            if (!label->isHidden())
                tags << label->text();
        }
        QCOMPARE(tags, shownTags);
        QCOMPARE(cell.tagL()->isHidden(), discount.isEmpty());
        QCOMPARE(cell.tagL()->text(), discount.isEmpty() ? QString() : QString("  %1  ").arg(discount));
        // The rounding matters only for a label that shows, so it is checked in the case with a
        // discount.
        if (!discount.isEmpty())
            QCOMPARE(cell.tagL()->maskedCorners(), int(ViewLayer::TopRight | ViewLayer::BottomLeft));
    }

    void theActivityEmptyStateComesAndGoesWithTheRows()
    {
        FakeChannelServer server;
        server.reply("Sdkdetail/gameActivity", QJsonObject{{"lists", QJsonArray()}, {"now_page", 1}, {"total_page", 1}});
        auto *activities = open(*m_stage, new TJActivityVC);
        // isVisibleTo() asks whether the empty view is hidden within the page itself, whatever the
        // state of the windows around it.
        QTRY_VERIFY(activities->tempView()->isVisibleTo(activities->view()));
        QCOMPARE(activities->tempView()->textL()->text(), QString("此游戏暂无活动，敬请期待哦~"));
        QCOMPARE(activities->tempView()->textL()->textColor(), QColor(0x55, 0x55, 0x55)); // dark grey
        // The empty view has to sit in the middle of the table's area, so the two centres are
        // compared and not the sizes.
        QCOMPARE(activities->tempView()->frame().center(), activities->tableView()->frame().center());
        QCOMPARE(server.lastRequest().value("gid").toString(), ShareVale::sharedInstance()->gameID());

        // One row, announced below as page 1 of 2: the empty view must go, and the footer, which
        // ended with the empty list, must offer to load again.
        const QJsonArray rows{QJsonObject{{"flag", "活动"}, {"flag_color", "#FF6A3D"}, {"post_title", "双倍经验"},
                                          {"post_date", "2026-12-14"}, {"openurl", "about:blank"}}};
        server.reply("Sdkdetail/gameActivity", QJsonObject{{"lists", rows}, {"now_page", 1}, {"total_page", 2}});
        // The reload goes through the pull-down header, as the footer of the empty list has no
        // further page to ask for.
        activities->tableView()->refreshHeader()->beginRefreshing();
        QTRY_COMPARE(activities->dataSource().size(), 1);
        QVERIFY(!activities->tempView()->isVisibleTo(activities->view()));
        // The footer learns of the second page after the rows, once the header has ended.
        QTRY_VERIFY(!footerSaysNoMore(activities));
    }

    void theServerNoteShowsOnlyWhenServersOpenByThemselves()
    {
        FakeChannelServer server;
        const QJsonArray rows{QJsonObject{{"servername", "双线1服"}, {"day", "12-01"}, {"hour", "10:00"}, {"status", 1}}};
        // "auto" comes as the boolean false here and as the text "1" further down, so the page has
        // to understand both forms.
        server.reply("Server/lists2", QJsonObject{{"auto", false}, {"lists", rows}, {"now_page", 1}, {"total_page", 1}});
        auto *servers = open(*m_stage, new TJServerVC);
        QTRY_COMPARE(servers->dataSource().size(), 1);
        // Lets the work queued behind the rows run first, so that a note set up late would be
        // noticed by the next check.
        TestSupport::drainEvents();
        QVERIFY(!servers->tableView()->tableHeaderView());
        QCOMPARE(servers->tableView()->rectForRow({0, 0}).top(), 0.0);
        server.reply("Server/lists2", QJsonObject{{"auto", "1"}, {"lists", rows}, {"now_page", 1}, {"total_page", 1}});
        servers->tableViewDidTriggerHeaderRefresh();
        QTRY_VERIFY(servers->tableView()->tableHeaderView());
        servers->tableView()->layoutIfNeeded();
        // The note takes 80 points above the rows. Without it the first row starts at 0, so the
        // header leaves no gap when it is absent.
        QCOMPARE(servers->tableView()->rectForRow({0, 0}).top(), 80.0);
        QCOMPARE(servers->tableView()->tableHeaderView()->findChildren<Label *>().first()->text(),
                 TJServerVC::kHeadTitle);
        // The note keeps the panel's inner margin on both sides and shows its whole text.
        const QWidget *head = servers->tableView()->tableHeaderView();
        for (Label *label : head->findChildren<Label *>()) {
            QVERIFY(label->x() >= 12);
            // QRect::right() is x + width - 1, hence the extra 1. In a head 300 wide, a label at x
            // 12 with width 276 has right() 287, and 300 - 287 - 1 leaves the 12 required.
            QVERIFY(head->width() - label->geometry().right() - 1 >= 12);
            // The height the text needs at the label's own width must fit into the label, or its
            // last lines would be cut.
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
        }
    }

    // The selected filter sends nothing; another sends its value; only the latest list counts.
    void giftFiltersSendTheirValueAndALateListIsDropped()
    {
        FakeChannelServer server;
        server.reply("Sdkdetail/card", QJsonArray{gift(1, false), gift(2, true)});
        auto *gifts = open(*m_stage, new TJGiftVC);
        QTRY_COMPARE(gifts->dataSource().size(), 2);
        QCOMPARE(server.lastRequest().value("lx").toString(), QString("0"));
        // nowBtn() is the filter already selected, so this tap must not ask again: the count stays
        // at the one request made when the page opened.
        gifts->doBtnClick(gifts->nowBtn());
        TestSupport::drainEvents();
        QCOMPARE(server.requestCount(), 1);

        // The "received" list is slow; the player moves on to "not received" meanwhile.
        server.reply("Sdkdetail/card", [&](const ChannelRequest &request) -> QJsonValue {
            // While the answer for "2" is held back, the page is switched to the next filter and
            // its single gift is waited for. Only then do the two rows of the older request go
            // out, so they reach the page last although they were asked for first.
            if (request.value("lx").toString() == "2") {
                gifts->doBtnClick(gifts->filterButtons().at(1));
                TestSupport::waitFor([&] { return gifts->dataSource().size() == 1; });
                return QJsonArray{gift(2, true), gift(3, true)};
            }
            return QJsonArray{gift(1, false)};
        });
        gifts->doBtnClick(gifts->filterButtons().at(2));
        // The list at opening, the "received" list and the "not received" list.
        QVERIFY(server.waitForRequests(3));
        QTRY_COMPARE(values(gifts->dataSource(), "id"), QStringList{"1"});
        // The comparison above can already hold before the late answer is dealt with. Draining the
        // events lets that answer reach the page, and the same comparison is then made again.
        TestSupport::drainEvents();
        QCOMPARE(values(gifts->dataSource(), "id"), QStringList{"1"});
        // The selection must belong to the list that is shown: the button tapped last is the
        // current one, and the slow one has lost its mark.
        QCOMPARE(gifts->nowBtn(), gifts->filterButtons().at(1));
        QVERIFY(gifts->nowBtn()->isSelected() && !gifts->filterButtons().at(2)->isSelected());
        QCOMPARE(gifts->tableViewH(), 120.0);
    }

    // A receive on its way takes no second tap; a refusal shows the server's text and leaves
    // the list; a failure shows "服务器错误".
    void aGiftIsReceivedOnceWhileItsRequestIsOnItsWay()
    {
        FakeChannelServer server;
        server.reply("Sdkdetail/card", QJsonArray{gift(7, false)});
        // The receive gets no answer in this first half, which keeps the request on its way while
        // the second tap is tried.
        server.stall("Card/receive");
        auto *gifts = open(*m_stage, new TJGiftVC);
        QTRY_COMPARE(gifts->dataSource().size(), 1);
        TJGiftCell *cell = cells<TJGiftCell>(gifts->tableView()).first();
        cell->doBtnClick();
        cell->doBtnClick();
        // One request for the list and one for the gift. The events are drained afterwards so that
        // a second receive would be counted too.
        QVERIFY(server.waitForRequests(2));
        TestSupport::drainEvents();
        QCOMPARE(server.requestsTo("Card/receive").size(), 1);
        QVERIFY(server.lastRequest().scrambled);
        QCOMPARE(server.lastRequest().parameters, (QJsonObject{{"cardid", "7"}, {"username", "demo001"}}));
        // The button stays disabled for as long as the answer is out.
        QVERIFY(!cell->btn()->isEnabled());

        // The old stage is dropped first, because the assignment alone would build the new one
        // while the old still existed. The server is then made the channel's base again for the
        // new stage, and its requests are cleared so that the counts below start from zero.
        m_stage.reset();
        m_stage = std::make_unique<ChannelScreens::Stage>();
        server.useAsChannelBase();
        server.clearRequests();
        server.reply("Card/receive", QJsonObject{{"a", 0}, {"b", "礼包已领完"}});
        gifts = open(*m_stage, new TJGiftVC);
        QTRY_COMPARE(gifts->dataSource().size(), 1);
        // The toasts are looked for in the top window here, not in the page's own view as in the
        // message test.
        Window *top = TamWindowManager::topWindow();
        cells<TJGiftCell>(gifts->tableView()).first()->doBtnClick();
        QTRY_VERIFY(ChannelScreens::toasts(top).contains("礼包已领完"));
        TestSupport::drainEvents();
        // Still the one list request from opening: a refusal does not reload the gifts.
        QCOMPARE(server.requestsTo("Sdkdetail/card").size(), 1);
        // The button takes taps again after the refusal, which the next step needs, since it taps
        // the same gift once more.
        QVERIFY(cells<TJGiftCell>(gifts->tableView()).first()->btn()->isEnabled());

        // From here on the receive fails without a usable answer, so the text has to come from the
        // client and not from the server.
        server.drop("Card/receive");
        cells<TJGiftCell>(gifts->tableView()).first()->doBtnClick();
        QTRY_VERIFY(ChannelScreens::toasts(top).contains("服务器错误"));
    }

private:
    std::unique_ptr<ChannelScreens::Stage> m_stage;
};

H5HOST_TEST(CentreListsTest)

#include "tst_centrelists.moc"
