/*
 * Checks the user centre's welfare and strategy tabs as a player meets them, and then the rebate
 * and guide pages alone at their edges. CentrePagersTest opens the whole centre through
 * UserCentreStage, reaches a tab's pager with openTab(), moves it by taps or by swipe(), and uses
 * restsOn() and callsTo() to see that segment, page and loads agree. RebatePageTest presents
 * single pages against a FakeChannelServer, so it can choose row counts, texts and failures
 * itself. Time is the stage's own, so a test decides how far an animation has got before its next
 * step.
 */
#include "UserCentreStage.h"

#include "Button.h"
#include "CentrePages.h"
#include "FakeChannelServer.h"
#include "ImageView.h"
#include "Label.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "Screen.h"
#include "ScrollView.h"
#include "TJActivityVC.h"
#include "TJGiftVC.h"
#include "TJServerVC.h"
#include "TJShowLabel.h"
#include "TJStrategyCell.h"
#include "TJStrategyVC.h"
#include "TJSuEmptyView.h"
#include "TJSuStrategyVC.h"
#include "TJPingTwoVC.h"
#include "TJPingVC.h"
#include "TJSuWebVC.h"
#include "TJSuWelfareVC.h"
#include "TJWelfareVC.h"
#include "TJWelfareVipCell.h"
#include "TamHelperBtn.h"
#include "TestRegistry.h"
#include "View.h"
#include "WebView.h"

#include <QJsonArray>
#include <QTest>
#include <QtMath>

using namespace CentrePages;

namespace {

// Null when the tab does not exist, holds no navigation controller, or shows a page of another
// class. Each call opens a new centre on the stage.
template <class Pager>
Pager *openTab(UserCentreStage &s, int tab)
{
    TJSuTabBarVC *centre = s.open();
    centre->setSelectedIndex(tab);
    s.settle();
    auto *navigation = qobject_cast<NavigationController *>(centre->viewControllers().value(tab));
    return navigation ? qobject_cast<Pager *>(navigation->topViewController()) : nullptr;
}

QStringList titlesOf(const QList<Button *> &buttons)
{
    QStringList titles;
    for (Button *button : buttons)
        titles << button->currentTitle();
    return titles;
}

// Drags across the middle of the pager by dx points (negative: towards the next page),
// 10 ms a step, and lets it settle.
void swipe(UserCentreStage &s, TJSuPagerVC *pager, int dx)
{
    ScrollView *scroll = pager->scrollView();
    // The start lies half the distance off the middle so that the drag is centred. On a pager 400
    // wide with dx -240 it runs from 320 to 80. Touches are given in the main screen's
    // coordinates, hence the mapping.
    const QPoint from = scroll->mapTo(Screen::main().widget(), QPoint(scroll->width() / 2 - dx / 2, scroll->height() / 2));
    TestSupport::pressAt(from);
    for (int i = 1; i <= 10; ++i) {
        // The clock moves before each touch, so the ten steps take 100 ms and the pager sees a
        // drag with a definite speed.
        s.stage.time().advance(10);
        TestSupport::moveTo(from + QPoint(dx * i / 10, 0));
    }
    TestSupport::releaseAt(from + QPoint(dx, 0));
    s.settle();
}

// The pager is at rest on page index, its segment alone selected and the page's view in place.
bool restsOn(TJSuPagerVC *pager, int index)
{
    // With a width of 400, page 2 is at rest at offset 800 and its view starts at x 800. The
    // offset is compared exactly, so a pager still on its way does not pass.
    const double width = pager->scrollView()->width();
    int selected = 0;
    for (Button *segment : pager->segments())
        selected += segment->isSelected() ? 1 : 0;
    // isPageShown() is asked before the page's view() is touched, so a page not yet shown ends the
    // test of the conditions there.
    return pager->scrollView()->contentOffset() == QPointF(width * index, 0) && selected == 1
           && pager->nowBtn() == pager->segments().value(index) && pager->isPageShown(index)
           && pager->pages().at(index)->view()->geometry() == QRect(int(width) * index, 0, int(width),
                                                                     pager->scrollView()->height());
}

// Two VIP rows, for example, are VIP1 with 100元 and VIP2 with 200元; 0 gives an empty list. The
// text is sent as it is, blanks and line breaks included, so that the page's trimming can be
// checked.
QJsonObject welfareReply(int vipRows, const QString &text)
{
    QJsonArray vips;
    for (int i = 1; i <= vipRows; ++i)
        vips.append(QJsonObject{{"item1", QString("VIP%1").arg(i)}, {"item2", QString("%1元").arg(i * 100)}});
    return QJsonObject{{"a", 1}, {"b", "获取成功"},
                       {"c", QJsonObject{{"fanli", "充值返利10%"}, {"vipList", vips}, {"box_content", text}}}};
}

} // namespace

// The welfare and strategy tabs against the sandbox: their pagers, the rebate page, the guides.
class CentrePagersTest : public QObject
{
    Q_OBJECT
private slots:
    // The helper button is shared between tests and one of them hides it; the reset keeps that
    // from reaching the next test.
    void cleanup() { TamHelperBtn::resetForTesting(); }

    void theWelfarePagerLoadsEachPageOnFirstReachAndKeepsSegmentAndPageInStep()
    {
        UserCentreStage s;
        auto *welfare = openTab<TJSuWelfareVC>(s, TJSuTabBarVC::Welfare);
        QVERIFY(welfare);
        QCOMPARE(welfare->title(), QString("福利"));
        QCOMPARE(titlesOf(welfare->segments()), (QStringList{"福利", "活动", "礼包", "开服"}));
        const QList<ViewController *> pages = welfare->pages();
        QVERIFY(qobject_cast<TJWelfareVC *>(pages.at(0)) && qobject_cast<TJActivityVC *>(pages.at(1))
                && qobject_cast<TJGiftVC *>(pages.at(2)) && qobject_cast<TJServerVC *>(pages.at(3)));
        const double width = welfare->view()->width();
        // For a page 400 wide the bar is 336 wide, and its four segments take 84 each, so the
        // second one starts at 84.
        QCOMPARE(welfare->topView()->frame(), QRectF(32, 21, width - 64, 36));
        QCOMPARE(welfare->segments().at(1)->frame(), QRectF((width - 64) / 4, 0, (width - 64) / 4, 36));
        QCOMPARE(welfare->scrollView()->y(), 21 + 36 + 21);
        QTRY_VERIFY(restsOn(welfare, 0));
        // The first page has made its call, while the other three do not even have a view yet.
        QTRY_COMPARE(s.callsTo("Sdkdetail/fuli"), 1);
        for (int i = 1; i < 4; ++i)
            QVERIFY(!pages.at(i)->isViewLoaded());

        // A tap on "礼包" scrolls past "活动" without loading it.
        welfare->segments().at(2)->click();
        s.settle();
        QTRY_VERIFY(restsOn(welfare, 2));
        // The scroll to page 2 crosses page 1, so loading by visibility alone would have built it
        // on the way.
        QVERIFY(!pages.at(1)->isViewLoaded());
        QTRY_COMPARE(s.callsTo("Sdkdetail/card"), 1);
        // The selected segment again does nothing.
        welfare->segments().at(2)->click();
        s.settle();
        QTRY_VERIFY(restsOn(welfare, 2));
        QCOMPARE(s.callsTo("Sdkdetail/card"), 1);

        // A swipe moves the segment with the page; a page reached again loads nothing.
        swipe(s, welfare, -int(width * 0.6));
        QTRY_VERIFY(restsOn(welfare, 3));
        QTRY_COMPARE(s.callsTo("Server/lists2"), 1);
        // Back to the gifts, which were loaded by the tap before; their call must not be repeated.
        swipe(s, welfare, int(width * 0.6));
        QTRY_VERIFY(restsOn(welfare, 2));
        swipe(s, welfare, int(width * 0.6));
        QTRY_VERIFY(restsOn(welfare, 1));
        // The activity page loads now, on the first time the pager comes to rest on it.
        QTRY_COMPARE(s.callsTo("Sdkdetail/gameActivity"), 1);
        // Past the first page it goes nowhere.
        welfare->segments().at(0)->click();
        s.settle();
        swipe(s, welfare, int(width * 0.6));
        QTRY_VERIFY(restsOn(welfare, 0));
        // One call for each of the four pages after all the taps and swipes. The sum is taken at
        // the very end, so a repeated load on any way back would raise it.
        QCOMPARE(s.callsTo("Sdkdetail/card") + s.callsTo("Sdkdetail/fuli") + s.callsTo("Server/lists2")
                     + s.callsTo("Sdkdetail/gameActivity"),
                 4);
    }

    // A segment tapped while a swipe is still settling wins; the other page is not taken.
    void aSegmentTappedWhileThePageSettlesWins()
    {
        UserCentreStage s;
        auto *welfare = openTab<TJSuWelfareVC>(s, TJSuTabBarVC::Welfare);
        ScrollView *scroll = welfare->scrollView();
        // The drag starts 20 points from the right edge, which leaves room for the long way left.
        const QPoint from = scroll->mapTo(Screen::main().widget(), QPoint(scroll->width() - 20, 100));
        TestSupport::pressAt(from);
        for (int i = 1; i <= 10; ++i) {
            s.stage.time().advance(10);
            // Each step adds 6 percent of the width. On 400 points that is 24 a step and 240 at
            // the tenth, more than half a page, so the pager heads for page 1 when released.
            TestSupport::moveTo(from - QPoint(int(scroll->width()) * 6 * i / 100, 0));
        }
        TestSupport::releaseAt(from - QPoint(int(scroll->width()) * 6 / 10, 0));
        // A third of the paging time leaves the pager between two pages, which isDecelerating()
        // confirms. The swipe is not sent through swipe() because that would settle it before the
        // tap.
        s.stage.time().advance(ScrollView::PagingMs / 3);
        QVERIFY(scroll->isDecelerating());
        welfare->segments().at(3)->click();
        s.settle();
        QTRY_VERIFY(restsOn(welfare, 3));
        // Page 1 was where the swipe was heading; the tap took over before it was reached, so it
        // has no view.
        QVERIFY(!welfare->pages().at(1)->isViewLoaded());
    }

    void theBackButtonClosesTheUserCentre()
    {
        UserCentreStage s;
        // Hidden beforehand, so that finding the button visible at the end shows that closing the
        // centre brought it back.
        TamHelperBtn::hide();
        auto *strategy = openTab<TJSuStrategyVC>(s, TJSuTabBarVC::Strategy);
        QVERIFY(strategy);
        QCOMPARE(strategy->navigationItem()->leftView(), strategy->backBtn());
        strategy->backBtn()->click();
        s.settle();
        QVERIFY(!s.stage.root()->presentedViewController());
        QVERIFY(!TamHelperBtn::shared()->isHidden());
    }

    void theRebatePageFoldsItsVipTableAndWelfareTextAndLeadsToCustomerService()
    {
        UserCentreStage s;
        auto *welfare = openTab<TJSuWelfareVC>(s, TJSuTabBarVC::Welfare);
        auto *rebate = qobject_cast<TJWelfareVC *>(welfare->pages().at(0));
        // The expected texts and counts are read from the sandbox's own data, so the test follows
        // that data when it changes. It needs more than four VIP rows, or folding would make
        // little or no difference.
        const QJsonObject seed = s.sandbox.sandbox().centre().welfare();
        const int vipRows = int(seed.value("vipList").toArray().size());
        QVERIFY(vipRows > 4);
        // The extra row is the table's header, which the page puts before the VIP rows.
        QTRY_COMPARE(rebate->dataSource().size(), vipRows + 1);
        QCOMPARE(rebate->fanliL()->text(), seed.value("fanli").toString());

        // The table starts unfolded, the header row first.
        QCOMPARE(rebate->tableViewH(), (vipRows + 1) * 44.0);
        QVERIFY(rebate->vipBtn()->isVisible() && rebate->vipBtn()->isSelected());
        const QList<TJWelfareVipCell *> rows = cells<TJWelfareVipCell>(rebate->tableView());
        QCOMPARE(rows.size(), vipRows + 1);
        QVERIFY(rows.at(0)->isFirst() && !rows.at(1)->isFirst());
        QCOMPARE(rows.at(0)->labelWithTag(10)->text(), QString("等级"));
        QCOMPARE(rows.at(0)->labelWithTag(11)->text(), QString("充值"));
        QCOMPARE(rows.at(0)->labelWithTag(10)->textColor(), QColor("#4816CA"));
        // Row 1 of the table is entry 0 of the list, because of the header row.
        QCOMPARE(rows.at(1)->labelWithTag(11)->text(),
                 seed.value("vipList").toArray().at(0).toObject().value("item2").toString());
        QCOMPARE(rows.at(1)->labelWithTag(11)->textColor(), QColor("#666666"));
        const double unfolded = rebate->vipView()->height();
        rebate->vipBtn()->click();
        QCOMPARE(rebate->tableViewH(), 176.0);
        // Folded, four rows of 44 remain, the header among them, and the card shrinks by the rest.
        // Six VIP rows would make 7 * 44 = 308 unfolded, 176 folded and a card 132 lower.
        QCOMPARE(rebate->vipView()->height(), unfolded - (vipRows + 1 - 4) * 44);
        QVERIFY(!rebate->vipBtn()->isSelected());
        rebate->vipBtn()->click();
        QCOMPARE(rebate->tableViewH(), (vipRows + 1) * 44.0);

        // The welfare text, trimmed, starts folded to three lines.
        TJShowLabel *text = rebate->fuliL();
        QCOMPARE(text->text(), seed.value("box_content").toString().trimmed());
        // With three lines or fewer there would be nothing to fold and the button checks below
        // would not apply.
        QVERIFY(text->rows() > 3);
        // The height of three lines is rounded up, so that a fraction of a point does not cut the
        // third: 3 * 19.5 = 58.5 would become 59.
        const double folded = qCeil(3 * text->lineHeight());
        QCOMPARE(rebate->fuliH(), folded);
        QCOMPARE(text->height(), int(folded));
        QVERIFY(rebate->fuliBtn()->isVisible() && !rebate->fuliBtn()->isSelected());
        rebate->fuliBtn()->click();
        QCOMPARE(rebate->fuliH(), double(text->maxHeight()));
        QVERIFY(text->maxHeight() > folded);
        // Both unfolded, the page scrolls as far as its last card and no further.
        QCOMPARE(rebate->scrollView()->contentSize().height(), rebate->fuliView()->frame().bottom());
        rebate->fuliBtn()->click();
        // A second tap returns to exactly the height the page started with.
        QCOMPARE(rebate->fuliH(), folded);

        rebate->fanliBtn()->click();
        // The button on the rebate card leads to another tab of the same centre and opens no new
        // page.
        QCOMPARE(s.centre->selectedIndex(), int(TJSuTabBarVC::Service));
    }

    void theStrategyPagerShowsGuidesThenComments()
    {
        UserCentreStage s;
        auto *strategy = openTab<TJSuStrategyVC>(s, TJSuTabBarVC::Strategy);
        QCOMPARE(strategy->title(), QString("攻略"));
        QCOMPARE(titlesOf(strategy->segments()), (QStringList{"攻略", "评论"}));
        const double width = strategy->view()->width();
        // This bar has a fixed width of 240 and is centred, unlike the welfare bar: on a page 400
        // wide it starts at 80.
        QCOMPARE(strategy->topView()->frame(), QRectF((width - 240) / 2, 21, 240, 36));
        auto *guides = qobject_cast<TJStrategyVC *>(strategy->pages().at(0));
        QVERIFY(guides);
        QTRY_VERIFY(restsOn(strategy, 0));
        QVERIFY(!strategy->pages().at(1)->isViewLoaded());

        // The first page of guides, without a pull-down, then each page to the last.
        QTRY_COMPARE(guides->dataSource().size(), 4);
        QVERIFY(!guides->tableView()->refreshHeader());
        QTRY_COMPARE(guides->tableView()->rectForRow({0, 1}).height(),
                     TJStrategyCell::heightForWidth(guides->tableView()->width(), 1));
        const TJStrategyCell *first = cells<TJStrategyCell>(guides->tableView()).first();
        QCOMPARE(first->nameL()->text(), guides->dataSource().at(0).toMap().value("post_title").toString());
        QCOMPARE(first->timeL()->text(),
                 "发布时间：" + guides->dataSource().at(0).toMap().value("post_date").toString());
        // The guide's banner takes its art's proportions: the whole picture shows, not a band of it.
        QTRY_VERIFY(first->picView()->isShowingRemoteImage());
        // imageRect() and layerBounds() are compared both ways. The picture covers the banner to
        // within half a point, so no gap shows, and it stays inside the banner to within one
        // point, so nothing of it is cropped.
        const QRectF drawn = first->picView()->imageRect();
        const QRectF banner = first->picView()->layerBounds();
        QVERIFY(drawn.contains(banner.adjusted(0.5, 0.5, -0.5, -0.5)));
        QVERIFY(banner.contains(drawn.adjusted(1, 1, -1, -1)));
        QCOMPARE(loadAll(guides), 10);
        QVERIFY(footerSaysNoMore(guides));
        // As many calls as there are pages: none was asked for twice, and none after the last.
        QCOMPARE(s.callsTo("Sdkdetail/gonglue"), guides->totalPage());

        // A guide opens its post, untitled, over the whole container; back returns to it.
        const QVariantMap row = guides->dataSource().at(5).toMap();
        // Row 5 lies beyond the four guides of the first page, so it exists only because loadAll()
        // ran before. The tap also shows that a guide from a later page opens its own address.
        guides->didSelectRowAt(guides->tableView(), {0, 5});
        s.settle();
        auto *post = qobject_cast<TJSuWebVC *>(strategy->navigationController()->topViewController());
        QVERIFY(post);
        QCOMPARE(post->name(), QString());
        QCOMPARE(post->url(), row.value("openurl").toString());
        QVERIFY(post->isShowSuperVc());
        // The title becomes known when the web page has loaded, so it is waited for, while the
        // address is there at once.
        QTRY_COMPARE(post->webView()->title(), row.value("post_title").toString());
        post->goBack();
        s.settle();
        // The post was pushed on the navigation controller that holds the pager, so going back
        // uncovers the pager itself.
        QCOMPARE(strategy->navigationController()->topViewController(), strategy);

        // The comments come second, loaded once when first reached; a comment opens its replies
        // over the whole container.
        QCOMPARE(s.callsTo("Sdkcomments/get"), 0);
        // No comment call had been made up to here; the swipe to the second page is what starts
        // it.
        swipe(s, strategy, -int(width * 0.6));
        QTRY_VERIFY(restsOn(strategy, 1));
        auto *comments = qobject_cast<TJPingVC *>(strategy->pages().at(1));
        QVERIFY(comments);
        QTRY_COMPARE(comments->models().size(), 10);
        QCOMPARE(s.callsTo("Sdkcomments/get"), 1);
        comments->didSelectRowAt(comments->tableView(), {0, 0});
        s.settle();
        auto *replies = qobject_cast<TJPingTwoVC *>(strategy->navigationController()->topViewController());
        QVERIFY(replies);
        // The replies page is given the very comment that was tapped as its head.
        QCOMPARE(replies->headModel(), comments->modelAt(0));
    }
};

// The rebate page and the guide list against a fake channel server: the folding edges and
// the server's refusals.
class RebatePageTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_stage = std::make_unique<ChannelScreens::Stage>(); }
    void cleanup() { m_stage.reset(); }

    void foldButtonsShowOnlyWhenThereIsMoreToShow_data()
    {
        QTest::addColumn<int>("vipRows");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("tableHeight");
        QTest::addColumn<bool>("vipButton");
        QTest::addColumn<bool>("textButton");
        // The header row alone makes 1 * 44 = 44, and there is nothing to fold in either card.
        QTest::newRow("no VIP rows, one line") << 0 << "每日登录送礼" << 44.0 << false << false;
        // Three VIP rows and the header make 4 * 44 = 176. The button already appears at four
        // rows, though folding changes nothing there, while three lines of text do not yet bring a
        // button.
        QTest::newRow("three VIP rows, three lines") << 3 << "一\n二\n三" << 176.0 << true << false;
        // Three rows make 132 and stay below the limit. The text counts four lines once the blanks
        // in front and the line break at the end are trimmed, one more than the folded card shows.
        QTest::newRow("two VIP rows, four lines") << 2 << "  一\n二\n三\n四\n" << 132.0 << false << true;
    }
    void foldButtonsShowOnlyWhenThereIsMoreToShow()
    {
        QFETCH(int, vipRows);
        QFETCH(QString, text);
        QFETCH(double, tableHeight);
        QFETCH(bool, vipButton);
        QFETCH(bool, textButton);
        FakeChannelServer server;
        server.reply("Sdkdetail/fuli", welfareReply(vipRows, text));
        auto *rebate = open(*m_stage, new TJWelfareVC);
        QTRY_COMPARE(rebate->dataSource().size(), vipRows + 1);
        QCOMPARE(server.lastRequest().parameters,
                 (QJsonObject{{"username", "demo001"}, {"gid", "3001"}, {"cpsId", "demo"}, {"appid", "2001"}}));
        QCOMPARE(rebate->tableViewH(), tableHeight);
        QCOMPARE(rebate->vipBtn()->isVisible(), vipButton);
        // The space below the table is there for the button, so it is zero exactly when the button
        // is hidden.
        QCOMPARE(rebate->tableViewBottom() == 0, !vipButton);
        QCOMPARE(rebate->fuliBtn()->isVisible(), textButton);
        QCOMPARE(rebate->fuliL()->text(), text.trimmed());
        if (!textButton) {
            // Without a button the text has its full height at once, with a plain margin of 16
            // under it.
            QCOMPARE(rebate->fuliH(), double(rebate->fuliL()->maxHeight()));
            QCOMPARE(rebate->fuliBottom(), 16.0);
        }
        if (vipButton) {
            // Four rows fold to four rows: the same height, either way.
            rebate->vipBtn()->click();
            QCOMPARE(rebate->tableViewH(), 176.0);
            rebate->vipBtn()->click();
            QCOMPARE(rebate->tableViewH(), 176.0);
            // Two taps end where the page began, unfolded; the button's state tells this, as the
            // height is the same in both states.
            QVERIFY(rebate->vipBtn()->isSelected());
        }
    }

    void aRefusedOrFailedLoadKeepsThePageAsItWas()
    {
        FakeChannelServer server;
        server.reply("Sdkdetail/fuli", welfareReply(5, "一行"));
        auto *rebate = open(*m_stage, new TJWelfareVC);
        // Five VIP rows and the header: the state that both bad replies below must leave
        // untouched.
        QTRY_COMPARE(rebate->dataSource().size(), 6);
        server.reply("Sdkdetail/fuli", QJsonObject{{"a", 0}, {"b", "账号异常"}});
        rebate->loadData();
        QTRY_COMPARE(ChannelScreens::toasts(rebate->view()), QStringList{"账号异常"});
        server.replyRaw("Sdkdetail/fuli", "busy", 503);
        rebate->loadData();
        // The first toast is still in the view when the second arrives, so both are found, in the
        // order they came. The refusal shows the server's text, the 503 the client's own.
        QTRY_COMPARE(ChannelScreens::toasts(rebate->view()), (QStringList{"账号异常", "服务器错误"}));
        // Rows, rebate text and table height are those of the first reply, so a bad answer is not
        // taken for an empty page.
        QCOMPARE(rebate->dataSource().size(), 6);
        QCOMPARE(rebate->fanliL()->text(), QString("充值返利10%"));
        QCOMPARE(rebate->tableViewH(), 6 * 44.0);
    }

    void anEmptyGuideListShowsItsPictureAndText()
    {
        FakeChannelServer server;
        // A valid reply that has no guides and calls itself the last page, as opposed to a failed
        // load.
        server.reply("Sdkdetail/gonglue", QJsonObject{{"lists", QJsonArray()}, {"now_page", 1}, {"total_page", 1}});
        auto *guides = open(*m_stage, new TJStrategyVC);
        QTRY_VERIFY(guides->tempView()->isVisible());
        QCOMPARE(guides->tempView()->textL()->text(), QString("此游戏暂无攻略，敬请期待哦~"));
        QCOMPARE(guides->tempView()->geometry().center(), guides->tableView()->geometry().center());
        // The guide list names its page as a text and sends the type "ios" whatever platform the
        // test runs on.
        QCOMPARE(server.lastRequest().value("pagecode").toString(), QString("1"));
        QCOMPARE(server.lastRequest().value("type").toString(), QString("ios"));
        // The footer ends after the empty picture shows, once the load's end has run.
        QTRY_VERIFY(footerSaysNoMore(guides));
    }

private:
    std::unique_ptr<ChannelScreens::Stage> m_stage;
};

H5HOST_TEST(CentrePagersTest)
H5HOST_TEST(RebatePageTest)

#include "tst_centrepagers.moc"
