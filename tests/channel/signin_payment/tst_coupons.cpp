/*
 * Drives the coupon centre and the player's own coupon list against a fake channel server. A test
 * registers its replies before it presents a screen, because opening one already sends the first
 * list request; a reply can be replaced later to make the next request fail. The checks then
 * compare three things: the controller's data source, the cells and row heights the table shows,
 * and the requests the server recorded. Each test has its own stage and its own server.
 */
#include "Animator.h"
#include "Button.h"
#include "ChannelScreens.h"
#include "FakeChannelServer.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationController.h"
#include "RefreshFooter.h"
#include "RefreshHeader.h"
#include "Screen.h"
#include "ShareVale.h"
#include "TJCouponTicket.h"
#include "TJNavigationController.h"
#include "TJSuCouponCell.h"
#include "TJSuCouponVC.h"
#include "TJSuMyCouponCell.h"
#include "TJSuMyCouponVC.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "ViewController.h"
#include "Window.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QTest>

using ChannelScreens::toasts;

namespace {

// The is_get value decides whether the row shows: "0" is still open to claim, while "1" is already
// claimed and gets a row of zero height.
QJsonObject offer(int cid, const QString &money, const QString &from, const QString &isGet = "0")
{
    return QJsonObject{{"gamename", "演示游戏"}, {"time", "2026-12-01至2026-12-31"}, {"cid", cid},
                       {"coupon_money", money}, {"pay_money", from}, {"is_get", isGet}};
}

// The answer envelope: a is 1 on success and the rows sit under c.data. A refusal has a as 0 and
// its text in b, which the screen shows as a toast.
QJsonObject offers(const QJsonArray &data)
{
    return QJsonObject{{"a", 1}, {"b", "成功"}, {"c", QJsonObject{{"data", data}}}};
}

// My coupons of one tab: `pages` pages of two, the amount telling tab and place.
QJsonValue myCoupons(const ChannelRequest &request, int pages)
{
    const QString status = request.value("status").toString();
    const int page = request.value("pagecode").toString().toInt();
    QJsonArray lists;
    // With status "1" and page 2, the first row gets the amount "121" and cid 21, so a missing,
    // repeated or misplaced row shows in the amounts alone.
    for (int i = 1; i <= 2; ++i)
        lists.append(QJsonObject{{"gamename", "演示游戏"}, {"cid", page * 10 + i},
                                 {"coupon_money", QString("%1%2%3").arg(status).arg(page).arg(i)}, {"pay_money", "100"},
                                 {"end_time", "2026-12-31"}});
    return QJsonObject{{"lists", lists}, {"now_page", page}, {"total_page", pages}};
}

// Reads the data source rather than the cells, so rows scrolled out of view count too, in list
// order.
QStringList amounts(TJRefreshViewController *list)
{
    QStringList texts;
    for (const QVariant &row : list->dataSource())
        texts << row.toMap().value("coupon_money").toString();
    return texts;
}

} // namespace

class CouponsTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_stage = std::make_unique<ChannelScreens::Stage>(); }
    void cleanup() { m_stage.reset(); }

    void centreListsOffersAndAClaimedRowCollapses()
    {
        FakeChannelServer server;
        // The claimed offer sits in the middle, so the open rows are 0 and 2, and a collapsed row
        // that shifted its neighbours would show.
        server.reply("Sdkdetail/couponlists", offers({offer(7, "10", "100"), offer(8, "5", "50", "1"), offer(9, "30", "300")}));
        QList<ChannelRequest> claims;
        server.reply("Sdkdetail/getcoupon", [&](const ChannelRequest &request) -> QJsonValue {
            claims << request;
            if (request.value("cid").toInt() == 9)
                return QJsonObject{{"a", 0}, {"b", "已领完"}};
            return QJsonObject{{"a", 1}, {"b", "成功"}};
        });
        auto *centre = openCentre();
        QTRY_COMPARE(centre->dataSource().size(), 3);
        const ChannelRequest list = server.requestsTo("Sdkdetail/couponlists").first();
        QVERIFY(!list.scrambled);
        // The whole object is compared, so an additional parameter fails the test as much as a
        // missing one. The list goes out unscrambled, the claims further down scrambled.
        QCOMPARE(list.parameters, (QJsonObject{{"username", "demo001"}, {"type", "ios"}, {"cpsId", "demo"}, {"gid", "3001"}}));
        QCOMPARE(centre->navTitleL()->text(), QString("抵扣券领取"));
        QCOMPARE(centre->navBtn()->currentTitle(), QString("我的抵扣券"));
        TableView *table = centre->tableView();
        // A claimed offer still counts as a row. It is hidden by height alone, which keeps row
        // numbers equal to places in the data source.
        QTRY_COMPARE(table->numberOfRowsInSection(0), 3);
        QCOMPARE(table->frame(), QRectF(0, TJSuCouponVC::kHeaderHeight, 375,
                                        centre->view()->height() - TJSuCouponVC::kHeaderHeight - TJSuCouponVC::kFooterHeight));
        QCOMPARE(table->rectForRow({0, 0}).height(), 110.0);
        QCOMPARE(table->rectForRow({0, 1}).height(), 0.0); // claimed before
        // Layout is forced so that the cell and its label geometry are in place before they are
        // read.
        table->layoutIfNeeded();
        auto *cell = static_cast<TJSuCouponCell *>(table->cellForRowAt({0, 0}));
        QCOMPARE(cell->moneyL()->text(), QString("10"));
        QCOMPARE(cell->manL()->text(), QString("满100元可用"));
        QCOMPARE(cell->showL()->text(), QString("适用于《演示游戏》"));
        QCOMPARE(cell->timeL()->text(), QString("2026-12-01至2026-12-31"));
        QCOMPARE(cell->bgPic()->imageName(), QString("TJSDK.bundle/tj_su_couponCellBg.png"));
        // The wallet's ticket: the amount on the stub at the left, the details right of it.
        QVERIFY(cell->moneyL()->geometry().right() < cell->showL()->geometry().left());
        QVERIFY(cell->moneyL()->geometry().left() < table->width() / 3);
        // The amount reads as on my coupons: a small sign right before it, on one baseline, the
        // two centred together on the stub.
        const QRect sign = cell->signL()->geometry();
        const QRect money = cell->moneyL()->geometry();
        QCOMPARE(cell->signL()->text(), QString("¥"));
        QVERIFY(cell->signL()->font().pixelSize() < cell->moneyL()->font().pixelSize());
        // The two conditions together let money.left() - sign.right() run from -1 to 3 pixels.
        QVERIFY(sign.right() < money.left() + 2 && money.left() - sign.right() <= 3);
        const auto baseline = [](const Label *label) {
            // QRect::bottom() is one less than the real lower edge, hence the + 1; taking off the
            // font's descent gives the baseline of text resting on that edge.
            return label->geometry().bottom() + 1 - QFontMetricsF(label->font()).descent();
        };
        QVERIFY(qAbs(baseline(cell->signL()) - baseline(cell->moneyL())) <= 1);
        // The end of the digits is measured from the font, since the label may be wider than its
        // text and would pull the computed centre to the right.
        const double textRight = money.left() + QFontMetricsF(cell->moneyL()->font()).horizontalAdvance("10");
        const double stubCentre = cell->bgPic()->geometry().left() + TJCouponTicket::kStubWidth / 2;
        QVERIFY(qAbs((sign.left() + textRight) / 2 - stubCentre) <= 3);

        // A refused claim keeps its row; a good one collapses it at once.
        centre->getCoupon(2);
        // The argument is a row, not a cid: row 2 holds cid 9, which the server refuses.
        QTRY_COMPARE(toasts(centre->view()), QStringList{"已领完"});
        QCOMPARE(table->rectForRow({0, 2}).height(), 110.0);
        centre->didSelectRowAt(table, {0, 0});
        QTRY_COMPARE(table->rectForRow({0, 0}).height(), 0.0);
        // Only the newest toast is compared, as the refusal's toast may still be listed.
        QCOMPARE(toasts(centre->view()).last(), QString("领取成功"));
        QVERIFY(claims.first().scrambled);
        // The cid is sent as the number 7; the string "7" would not compare equal.
        QCOMPARE(claims.last().parameters, (QJsonObject{{"cid", 7}, {"username", "demo001"}}));
        QCOMPARE(table->rectForRow({0, 2}).height(), 110.0);
    }

    void claimAllEmptiesTheListAndFailuresSaySo_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("rowsLeft");
        QTest::addColumn<QString>("toast");
        // This reply has no text in b, so the success toast is the screen's own wording. The
        // refused case shows the server's b instead.
        QTest::newRow("claimed") << "good" << 0 << "领取成功";
        QTest::newRow("refused") << "refused" << 2 << "今日已领取";
        QTest::newRow("server error") << "failed" << 2 << "服务器错误";
    }
    void claimAllEmptiesTheListAndFailuresSaySo()
    {
        QFETCH(QString, answer);
        QFETCH(int, rowsLeft);
        QFETCH(QString, toast);
        FakeChannelServer server;
        server.reply("Sdkdetail/couponlists", offers({offer(7, "10", "100"), offer(9, "30", "300")}));
        if (answer == "good")
            server.reply("Sdkdetail/getcouponall", QJsonObject{{"a", 1}});
        else if (answer == "refused")
            server.reply("Sdkdetail/getcouponall", QJsonObject{{"a", 0}, {"b", "今日已领取"}});
        else
            server.drop("Sdkdetail/getcouponall");
        auto *centre = openCentre();
        QTRY_COMPARE(centre->dataSource().size(), 2);
        centre->getAllBtn()->click();
        QTRY_COMPARE(toasts(centre->view()), QStringList{toast});
        // Read without a retry: by the time the toast is up, the rows must already be gone or
        // kept.
        QCOMPARE(centre->dataSource().size(), rowsLeft);
        const ChannelRequest all = server.requestsTo("Sdkdetail/getcouponall").first();
        QVERIFY(all.scrambled);
        QCOMPARE(all.parameters, (QJsonObject{{"gid", "3001"}, {"username", "demo001"}}));
    }

    void aRefusedOfferListEndsThePullDownAndKeepsTheRows()
    {
        FakeChannelServer server;
        server.reply("Sdkdetail/couponlists", offers({offer(7, "10", "100")}));
        auto *centre = openCentre();
        QTRY_COMPARE(centre->dataSource().size(), 1);
        // Replaced only after the first load, so there is a row for the refused refresh to keep.
        server.reply("Sdkdetail/couponlists", QJsonObject{{"a", 0}, {"b", "活动未开始"}});
        centre->tableView()->refreshHeader()->beginRefreshing();
        QTRY_VERIFY(!centre->isHeaderRefreshing());
        QCOMPARE(toasts(centre->view()), QStringList{"活动未开始"});
        QCOMPARE(centre->dataSource().size(), 1);
    }

    void myCouponsByTabWithTheirBackgrounds()
    {
        FakeChannelServer server;
        server.reply("Sdkdetail/couponlists", offers({}));
        server.reply("Sdkhome/mycoupon", [](const ChannelRequest &request) { return myCoupons(request, 1); });
        auto *centre = openCentre();
        centre->navBtn()->click();
        settle();
        auto *mine = qobject_cast<TJSuMyCouponVC *>(centre->navigationController()->viewControllers().last());
        QVERIFY(mine);
        QCOMPARE(mine->navTitleL()->text(), QString("我的抵扣券"));
        QTRY_COMPARE(amounts(mine), (QStringList{"111", "112"}));
        const ChannelRequest first = server.requestsTo("Sdkhome/mycoupon").first();
        QCOMPARE(first.parameters, (QJsonObject{{"username", "demo001"}, {"gid", "3001"}, {"cpsId", "demo"},
                                                {"appid", "2001"}, {"status", "1"}, {"pagecode", "1"}}));
        // The background's number follows the tab's status, 1 here and 0 on the other tab. The
        // cell can lag behind the data or not exist yet, so the null check comes first inside the
        // retry.
        QTRY_VERIFY(cellAt(mine, 0) &&
                    cellAt(mine, 0)->bgPic()->imageName() == QString("TJSDK.bundle/tj_tab_myCouponBg1.png"));
        TJSuMyCouponCell *cell = cellAt(mine, 0);
        QCOMPARE(cell->moneyL()->attributedText().string(), QString("¥111"));
        QCOMPARE(cell->manL()->text(), QString("满100可用"));
        QCOMPARE(cell->showL()->text(), QString("满100减111"));
        QCOMPARE(cell->nameL()->text(), QString("演示游戏可用"));
        QCOMPARE(cell->timeL()->text(), QString("2026-12-31到期"));
        // The same ticket as the centre's offers: the stub at the left.
        QVERIFY(cell->moneyL()->geometry().right() < cell->showL()->geometry().left());
        // The chosen tab's button is the disabled one. Button 10 asks for status 1, button 11 for
        // status 0.
        QVERIFY(!mine->tabButton(10)->isEnabled());

        // The chosen tab again sends nothing; the other asks for its first page.
        mine->btnClick(mine->tabButton(10));
        mine->btnClick(mine->tabButton(11));
        QTRY_COMPARE(amounts(mine), (QStringList{"011", "012"}));
        // One request from opening and one from the other tab; a request for the repeated tab
        // would make three.
        QCOMPARE(server.requestsTo("Sdkhome/mycoupon").size(), 2);
        QCOMPARE(server.lastRequest().value("status").toString(), QString("0"));
        QCOMPARE(server.lastRequest().value("pagecode").toString(), QString("1"));
        QTRY_VERIFY(cellAt(mine, 0) &&
                    cellAt(mine, 0)->bgPic()->imageName() == QString("TJSDK.bundle/tj_tab_myCouponBg0.png"));
        // Ends the indicator's slide, so its resting place is compared and not a point on the way.
        Animator::shared().finishAll();
        QCOMPARE(mine->indicator()->center().x(), mine->tabButton(11)->frame().center().x());
        QVERIFY(mine->tabButton(10)->isEnabled());
        mine->btnClick(mine->tabButton(10));
        // value(0) gives an empty string for an empty list, so the retry can go on while the rows
        // are being replaced.
        QTRY_COMPARE(amounts(mine).value(0), QString("111"));
    }

    // The other tab's first page fails: the usable coupons do not stay under "不可用" with
    // the unusable background.
    void myCouponsFailedTabSwitchShowsNoRowsOfTheOldTab()
    {
        FakeChannelServer server;
        // Two pages are announced, so the first tab still has more to load at the switch; the
        // footer check at the end shows that this does not carry over.
        server.reply("Sdkhome/mycoupon", [](const ChannelRequest &request) { return myCoupons(request, 2); });
        auto *mine = new TJSuMyCouponVC;
        TJNavigationController::presentAlone(mine, m_stage->root(), false);
        settle();
        QTRY_COMPARE(amounts(mine), (QStringList{"111", "112"}));
        server.replyRaw("Sdkhome/mycoupon", "busy", 503);
        mine->btnClick(mine->tabButton(11));
        // The opening request is the first of the two. Without this wait the checks could run
        // before the failing answer was even asked for.
        QVERIFY(server.waitForRequests(2));
        settle();
        QVERIFY(!mine->tabButton(11)->isEnabled());
        QVERIFY(mine->dataSource().isEmpty());
        mine->tableView()->layoutIfNeeded();
        // Checked apart from the data source, since old cells could stay on screen after the rows
        // are dropped.
        QVERIFY(mine->tableView()->visibleCells().isEmpty());
        QVERIFY(!mine->tableView()->refreshFooter());
    }

    // Page 2 fails once: asked again, it comes once; then the list ends on its last page.
    void myCouponsFailedLoadMoreSkipsNoPage()
    {
        FakeChannelServer server;
        bool failOnce = true;
        server.reply("Sdkhome/mycoupon", [&](const ChannelRequest &request) -> QJsonValue {
            if (request.value("pagecode").toString() == "2" && failOnce) {
                failOnce = false;
                return QJsonObject{{"msg", "系统繁忙"}};
            }
            return myCoupons(request, 3);
        });
        auto *mine = new TJSuMyCouponVC;
        TJNavigationController::presentAlone(mine, m_stage->root(), false);
        settle();
        QTRY_COMPARE(mine->dataSource().size(), 2);
        // Three pulls for two pages: the first is refused, the second brings page 2, the third
        // page 3. Each must end before the next begins.
        for (int i = 0; i < 3; ++i) {
            mine->tableView()->refreshFooter()->beginRefreshing();
            QVERIFY(TestSupport::waitFor([mine] { return !mine->isFooterRefreshing(); }));
        }
        // Had the failed pull moved the page on, the next one would ask for page 3 and "121" and
        // "122" would be missing.
        QCOMPARE(amounts(mine), (QStringList{"111", "112", "121", "122", "131", "132"}));
        QCOMPARE(mine->tableView()->refreshFooter()->state(), RefreshComponent::NoMoreData);
    }

private:
    // The list may still be on its way when this returns, so callers wait for the data source.
    // Replies have to be registered beforehand.
    TJSuCouponVC *openCentre()
    {
        auto *centre = new TJSuCouponVC;
        TJNavigationController::presentAlone(centre, m_stage->root(), false);
        settle();
        return centre;
    }

    // Null when the table has no cell for the row, so callers that may be early test the result
    // first. The cast is unchecked and relies on this table holding one cell type.
    static TJSuMyCouponCell *cellAt(TJSuMyCouponVC *mine, int row)
    {
        mine->tableView()->layoutIfNeeded();
        return static_cast<TJSuMyCouponCell *>(mine->tableView()->cellForRowAt({0, row}));
    }

    void settle() { m_stage->settle(); }

    std::unique_ptr<ChannelScreens::Stage> m_stage;
};

H5HOST_TEST(CouponsTest)

#include "tst_coupons.moc"
