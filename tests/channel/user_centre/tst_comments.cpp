#include "Animator.h"
#include "Button.h"
#include "CentrePages.h"
#include "FakeChannelServer.h"
#include "ImageView.h"
#include "Keyboard.h"
#include "Label.h"
#include "NavigationController.h"
#include "PointScale.h"
#include "RefreshHeader.h"
#include "Screen.h"
#include "Settings.h"
#include "SandboxFixture.h"
#include "ShareVale.h"
#include "TJInputView.h"
#include "TJPingCell.h"
#include "TJStickerKeyboard.h"
#include "TJStickerTextView.h"
#include "TJPingTwoCell.h"
#include "TJPingTwoHead.h"
#include "TJPingTwoVC.h"
#include "TJPingVC.h"
#include "TJSuStrategyVC.h"
#include "TJSuTabBarVC.h"
#include "TJSuWebVC.h"
#include "TestRegistry.h"
#include "View.h"
#include "Window.h"
#include "ZRButton.h"

#include <QJsonArray>
#include <QTest>

using namespace CentrePages;

namespace {

QJsonObject lastReceived(SandboxFixture &sandbox, const QString &path)
{
    QJsonObject fields;
    for (const ChannelReceived &call : sandbox.sandbox().channelReceived())
        if (call.path == path)
            fields = call.fields;
    return fields;
}

QList<qint64> ids(const TJPingList *list)
{
    QList<qint64> shown;
    for (const TJPingModelRef &model : list->models())
        shown << model->Id;
    return shown;
}

void choose(TJPingVC *page, int option)
{
    page->menu()->open();
    page->menu()->optionButtons().at(option)->click();
}

// The page pushed last on the list's navigation controller, as its class.
template <class Page>
Page *pushed(ViewController *list)
{
    return qobject_cast<Page *>(list->navigationController()->viewControllers().last());
}

QJsonObject commentPage(const QJsonArray &rows, int page, int pages)
{
    return QJsonObject{{"a", 1}, {"c", QJsonObject{{"lists", rows}, {"now_page", page}, {"total_page", pages}}}};
}

} // namespace

// The game comments and their replies, against the sandbox's channel server as demo001.
class CommentsTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_stage = std::make_unique<ChannelScreens::Stage>();
        m_sandbox = std::make_unique<SandboxFixture>();
    }
    void cleanup()
    {
        m_stage.reset();
        m_sandbox.reset();
    }

    // Opens by heat; both orders page through every comment to the end, and a choice of
    // order asks for its first page and replaces the rows.
    void commentsPageThroughBothOrders()
    {
        auto *comments = open(*m_stage, new TJPingVC);
        QTRY_COMPARE(comments->models().size(), 10);
        // The first page's refresh ends after its rows come.
        TestSupport::drainEvents();
        QCOMPARE(comments->menu()->title(), QString("按热度"));
        QCOMPARE(lastReceived(*m_sandbox, "Sdkcomments/get").value("px").toString(), QString("1"));
        QList<qint64> likes;
        for (const TJPingModelRef &model : comments->models())
            likes << model->good;
        QVERIFY(std::is_sorted(likes.rbegin(), likes.rend()));
        QCOMPARE(loadAll(comments), 23);
        QVERIFY(footerSaysNoMore(comments));
        QCOMPARE(received(*m_sandbox, "Sdkcomments/get"), 3);
        comments->tableView()->setContentOffset(comments->tableView()->maximumContentOffset());
        QVERIFY(loadMore(comments));
        TestSupport::drainEvents();
        QCOMPARE(received(*m_sandbox, "Sdkcomments/get"), 3);
        QVERIFY(footerSaysNoMore(comments));

        choose(comments, 0);
        QTRY_COMPARE(comments->models().size(), 10);
        QCOMPARE(comments->flag(), 0);
        QCOMPARE(comments->menu()->title(), QString("按时间"));
        TestSupport::drainEvents();
        const QJsonObject asked = lastReceived(*m_sandbox, "Sdkcomments/get");
        QCOMPARE(asked.value("px").toString(), QString("0"));
        QCOMPARE(asked.value("pagecode").toString(), QString("1"));
        const QList<qint64> newestFirst = ids(comments);
        QCOMPARE(newestFirst.first(), 1023);
        QVERIFY(std::is_sorted(newestFirst.rbegin(), newestFirst.rend()));
        QVERIFY(!footerSaysNoMore(comments));
        QCOMPARE(loadAll(comments), 23);
    }

    // A page of the old order that comes after the order changed is dropped; a refused first
    // page shows the server's text and keeps the rows.
    void aLatePageOfTheOldOrderIsDropped()
    {
        FakeChannelServer server;
        auto row = [](int id) { return QJsonObject{{"id", id}, {"content", QString::number(id)}}; };
        server.reply("Sdkcomments/get", commentPage({row(91), row(92)}, 1, 3));
        auto *comments = open(*m_stage, new TJPingVC);
        QTRY_COMPARE(ids(comments), (QList<qint64>{91, 92}));
        // The player picks "按时间" while the next page by heat is on its way.
        server.reply("Sdkcomments/get", [&](const ChannelRequest &request) -> QJsonValue {
            if (request.value("px").toString() == "1") {
                choose(comments, 0);
                TestSupport::waitFor([&] { return ids(comments) == QList<qint64>{1, 2}; });
                return commentPage({row(93)}, 2, 3);
            }
            return commentPage({row(1), row(2)}, 1, 2);
        });
        comments->tableView()->refreshFooter()->beginRefreshing();
        QTRY_COMPARE(server.requestCount(), 3);
        QTRY_COMPARE(ids(comments), (QList<qint64>{1, 2}));
        TestSupport::drainEvents();
        QCOMPARE(ids(comments), (QList<qint64>{1, 2}));
        QCOMPARE(comments->page(), 1);
        QCOMPARE(comments->totalPage(), 2);

        server.reply("Sdkcomments/get", QJsonObject{{"a", 0}, {"b", "评论功能维护中"}});
        comments->tableView()->refreshHeader()->beginRefreshing();
        QTRY_VERIFY(ChannelScreens::toasts(comments->view()).contains("评论功能维护中"));
        QTRY_VERIFY(!comments->isHeaderRefreshing());
        QCOMPARE(ids(comments), (QList<qint64>{1, 2}));
    }

    // Two taps send one like; the count rises by one, the icon lights and the button goes
    // off; the reply screen's header shows the same record. A like the server refuses (given
    // before elsewhere) changes nothing.
    void aLikeIsCountedOnceAndSharedWithTheReplies()
    {
        auto *comments = open(*m_stage, new TJPingVC);
        QTRY_COMPARE(comments->models().size(), 10);
        QTRY_VERIFY(cells<TJPingCell>(comments->tableView()).size() >= 2);
        const QList<TJPingCell *> rows = cells<TJPingCell>(comments->tableView());
        TJPingCell *liked = rows.first();
        QCOMPARE(liked->model()->Id, 1007);
        QVERIFY(!liked->goodBtn()->isEnabled());
        QCOMPARE(liked->goodIcon()->imageName(), QString("TJSDK.bundle/tj_tab_ping_good1.png"));

        TJPingCell *cell = rows.at(1);
        const TJPingModelRef model = cell->model();
        const qint64 before = model->good;
        QVERIFY(cell->goodBtn()->isEnabled());
        cell->goodBtn()->click();
        cell->goodBtn()->click();
        cell->doGoodBtnClick();
        QTRY_COMPARE(model->isgood, 1);
        TestSupport::drainEvents();
        QCOMPARE(received(*m_sandbox, "Sdkcomments/good"), 1);
        QCOMPARE(lastReceived(*m_sandbox, "Sdkcomments/good"),
                 (QJsonObject{{"username", "demo001"}, {"appid", ShareVale::sharedInstance()->appID()},
                              {"comments_id", QString::number(model->Id)}}));
        QCOMPARE(model->good, before + 1);
        QCOMPARE(cell->numberL()->text(), QString::number(before + 1));
        QCOMPARE(cell->goodIcon()->imageName(), QString("TJSDK.bundle/tj_tab_ping_good1.png"));
        QVERIFY(!cell->goodBtn()->isEnabled());
        QVERIFY(m_sandbox->sandbox().comments().liked("demo001", model->Id));
        QCOMPARE(m_sandbox->channelPlain("Sdkcomments/good", {{"username", "demo001"}, {"comments_id", model->Id}})
                     .value("b").toString(),
                 QString("您已经点过赞了"));

        comments->didSelectRowAt(comments->tableView(), {0, 1});
        m_stage->settle();
        auto *replies = pushed<TJPingTwoVC>(comments);
        QVERIFY(replies);
        QCOMPARE(replies->headModel(), model);
        QVERIFY(!replies->headView()->goodBtn()->isEnabled());
        QCOMPARE(replies->headView()->goodL()->text(), QString::number(before + 1));

        // Liked meanwhile on another device: the server refuses, the header stays as it was.
        replies->navigationController()->popViewControllerAnimated(false);
        m_stage->settle();
        int other = 2;
        while (comments->modelAt(other)->isgood)
            ++other;
        const TJPingModelRef third = comments->modelAt(other);
        m_sandbox->channelPlain("Sdkcomments/good", {{"username", "demo001"}, {"comments_id", third->Id}});
        comments->didSelectRowAt(comments->tableView(), {0, other});
        m_stage->settle();
        TJPingTwoHead *head = pushed<TJPingTwoVC>(comments)->headView();
        const qint64 count = third->good;
        head->goodBtn()->click();
        QTRY_COMPARE(received(*m_sandbox, "Sdkcomments/good"), 4);
        QTRY_VERIFY(!third->liking);
        QCOMPARE(third->good, count);
        QVERIFY(head->goodBtn()->isEnabled());
        QVERIFY(ChannelScreens::toasts(head->window()).isEmpty());
    }

    // A comment goes with the player's fields and the server's text shows, also its refusal
    // of a blank one; the list keeps its rows until the next load, which shows the comment as
    // plain text.
    void aCommentIsPostedAndShownAsText()
    {
        auto *comments = open(*m_stage, new TJPingVC);
        QTRY_COMPARE(comments->models().size(), 10);
        comments->doCommitWithText(QString());
        QTRY_VERIFY(ChannelScreens::toasts(comments->view()).contains("评论内容不能为空"));
        QCOMPARE(received(*m_sandbox, "Sdkcomments/commit"), 1);
        QCOMPARE(lastReceived(*m_sandbox, "Sdkcomments/commit").value("content"), QJsonValue(""));

        // The bar docks at the bottom; its send posts its plain text, an empty one too, and empties it.
        TJInputView *bar = comments->inputView();
        bar->doSendBtnClick();
        QTRY_COMPARE(received(*m_sandbox, "Sdkcomments/commit"), 2);
        QCOMPARE(lastReceived(*m_sandbox, "Sdkcomments/commit").value("content"), QJsonValue(""));
        QCOMPARE(bar->geometry(), QRect(0, comments->view()->height() - 44, comments->view()->width(), 44));
        QCOMPARE(comments->tableView()->frame().bottom(), double(bar->y()));
        const QString text = "<b>好评</b><img src=\"file:///etc/passwd\"> 五星";
        bar->textView()->setText(text);
        bar->doSendBtnClick();
        QCOMPARE(bar->plainText(), QString());
        QTRY_VERIFY(ChannelScreens::toasts(comments->view()).contains("评论成功"));
        QJsonObject sent = lastReceived(*m_sandbox, "Sdkcomments/commit");
        QCOMPARE(sent.value("content").toString(), text);
        QCOMPARE(sent.value("username").toString(), QString("demo001"));
        QVERIFY(!sent.contains("pid"));
        QCOMPARE(ids(comments).size(), 10);
        QVERIFY(!ids(comments).contains(2021));

        choose(comments, 0);
        QTRY_COMPARE(ids(comments).first(), 2021);
        // The rows are drawn again after the models come: under load that is a moment later.
        QTRY_COMPARE(cells<TJPingCell>(comments->tableView()).first()->showL()->text(), text);
        TJPingCell *mine = cells<TJPingCell>(comments->tableView()).first();
        QVERIFY(!mine->showL()->hasAttributedText());
        QCOMPARE(mine->showL()->textFormat(), Qt::PlainText);

        const QList<std::pair<QVariantMap, QString>> refused{
            {{{"content", " "}}, "评论内容不能为空"},
            {{{"content", "好"}, {"pid", 999}}, "评论不存在"},
            {{{"content", "好"}, {"pid", 2001}}, "评论不存在"},
        };
        for (const auto &[fields, message] : refused) {
            QVariantMap call = fields;
            call.insert("username", "demo001");
            call.insert("gid", ShareVale::sharedInstance()->gameID());
            const QJsonObject reply = m_sandbox->channelPlain("Sdkcomments/commit", call);
            QCOMPARE(reply.value("a").toInt(), 0);
            QCOMPARE(reply.value("b").toString(), message);
        }
    }

    // A row opens its replies under the comment as header; the replies page to their end; a
    // reply goes with the comment's id and the list keeps its rows.
    void aCommentsRepliesPageAndTakeAReply()
    {
        auto *comments = open(*m_stage, new TJPingVC);
        QTRY_COMPARE(comments->models().size(), 10);
        comments->didSelectRowAt(comments->tableView(), {0, 0});
        m_stage->settle();
        auto *replies = pushed<TJPingTwoVC>(comments);
        QVERIFY(replies);
        QCOMPARE(replies->navTitleL()->text(), QString("评论"));
        QTRY_COMPARE(replies->models().size(), 5);
        TestSupport::drainEvents();
        QCOMPARE(replies->headModel()->Id, 1007);
        TJPingTwoHead *head = replies->headView();
        QCOMPARE(replies->tableView()->tableHeaderView(), head);
        // The head is as high as the comment's head height in points, at the page's scale, also
        // once the page is drawn at another than it was built at (turned in a portrait canvas).
        const auto headFits = [&] {
            const double k = PointScale::of(replies->view());
            return qAbs(head->height() - k * replies->headModel()->headH(replies->view()->width() / k)) <= 1
                   && replies->tableView()->rectForRow({0, 0}).top() >= head->height();
        };
        QVERIFY(headFits());
        PointScale::setPortraitCanvas(replies->navigationController()->view());
        Screen::main().setSize(QSize(750, 1334));
        m_stage->settle();
        replies->tableView()->layoutIfNeeded();
        QVERIFY(PointScale::of(replies->view()) > 1.5);
        QVERIFY2(headFits(), qPrintable(QString::number(head->height())));
        QCOMPARE(head->width(), replies->view()->width());
        QCOMPARE(head->showL()->text(), replies->headModel()->content);
        QCOMPARE(lastReceived(*m_sandbox, "Sdkcomments/listscomments").value("comments_id").toString(), QString("1007"));
        QVERIFY(!replies->showRefreshHeader());
        QCOMPARE(loadAll(replies), 12);
        QVERIFY(footerSaysNoMore(replies));
        QCOMPARE(received(*m_sandbox, "Sdkcomments/listscomments"), 3);
        QCOMPARE(cells<TJPingTwoCell>(replies->tableView()).first()->showL()->text(), QString("说得对，我也是这么觉得的。"));

        replies->inputView()->textView()->setText("同意");
        replies->inputView()->doSendBtnClick();
        QTRY_VERIFY(ChannelScreens::toasts(replies->view()).contains("回复成功"));
        QCOMPARE(lastReceived(*m_sandbox, "Sdkcomments/commit").value("pid").toString(), QString("1007"));
        QCOMPARE(replies->models().size(), 12);
        QCOMPARE(m_sandbox->sandbox().comments().replies("demo001", 1007, 3).rows.size(), 3);
    }

    // The reply screen has no tab bar: the bar rides right on the keyboard while the player
    // types. A reply that cannot go out comes back into the bar.
    void typingAReplyOnTheReplyScreen()
    {
        auto *comments = open(*m_stage, new TJPingVC);
        QTRY_COMPARE(comments->models().size(), 10);
        comments->didSelectRowAt(comments->tableView(), {0, 0});
        m_stage->settle();
        auto *replies = pushed<TJPingTwoVC>(comments);
        QTRY_COMPARE(replies->models().size(), 5);
        // The list read to its end, the loaded-all note in sight.
        QCOMPARE(loadAll(replies), 12);
        TableView *list = replies->tableView();
        list->setContentOffset(list->maximumContentOffset());
        QVERIFY(list->contentOffset().y() > 0);
        TJInputView *bar = replies->inputView();
        const QWidget *screen = Screen::main().widget();
        TestSupport::tapAt(bar->textView()->mapTo(screen, bar->textView()->rect().center()));
        m_stage->settle();
        QVERIFY(bar->isFirstResponder());
        QTest::keyClicks(bar->textView(), QStringLiteral("agree"));
        m_stage->settle();
        QWidget *window = Window::of(bar);
        // The desktop's keyboard takes no room: the bar stays at the bottom.
        const double keyboardTop = Keyboard::shared().frame().top();
        QCOMPARE(keyboardTop, window->height());
        QCOMPARE(bar->mapTo(window, QPointF(0, bar->height())).y(), keyboardTop);
        // The bar, grown for editing, keeps clear of the last rows: the list ends where it begins.
        Animator::shared().finishAll();
        QVERIFY(bar->height() > TJInputView::CollapsedHeight);
        QCOMPARE(replies->tableView()->frame().bottom(), double(bar->y()));
        // The grown bar lifted the list's end with it instead of covering the note.
        QVERIFY2(qAbs(list->contentOffset().y() - list->maximumContentOffset().y()) <= 1,
                 qPrintable(QStringLiteral("%1 of %2").arg(list->contentOffset().y()).arg(list->maximumContentOffset().y())));

        Settings::setOverride("services", "channel_base", "http://127.0.0.1:1/sdkapicoupon2/");
        QTest::keyClick(bar->textView(), Qt::Key_Return);
        QCOMPARE(bar->plainText(), QString());
        QTRY_VERIFY(ChannelScreens::toasts(replies->view()).contains("服务器错误"));
        QCOMPARE(bar->plainText(), QString("agree"));
        QCOMPARE(received(*m_sandbox, "Sdkcomments/commit"), 0);
    }

    // The comment page of the user centre's strategy tab sits over the tab bar: the bar
    // still rides right on the keyboard, the tab bar's height below it taken into account.
    void theCommentBarRidesOnTheKeyboardOverTheTabBar()
    {
        auto *centre = new TJSuTabBarVC;
        m_stage->root()->presentViewController(centre, false);
        centre->setSelectedIndex(TJSuTabBarVC::Strategy);
        m_stage->settle();
        auto *strategy = qobject_cast<TJSuStrategyVC *>(
            static_cast<NavigationController *>(centre->selectedViewController())->topViewController());
        QVERIFY(strategy);
        strategy->doBtnClick(strategy->segments().value(1));
        m_stage->settle();
        auto *comments = qobject_cast<TJPingVC *>(strategy->pages().value(1));
        QVERIFY(comments);
        QTRY_COMPARE(comments->models().size(), 10);
        TJInputView *bar = comments->inputView();
        QWidget *window = Window::of(bar);
        const double restingBottom = bar->mapTo(window, QPointF(0, bar->height())).y();
        QVERIFY(restingBottom < window->height() - 40);
        const QWidget *screen = Screen::main().widget();
        TestSupport::tapAt(bar->textView()->mapTo(screen, bar->textView()->rect().center()));
        m_stage->settle();
        QVERIFY(bar->isFirstResponder());
        QTest::keyClicks(bar->textView(), QStringLiteral("nice"));
        m_stage->settle();
        // The desktop's keyboard takes no room: the bar stays on the tab bar.
        QCOMPARE(bar->mapTo(window, QPointF(0, bar->height())).y(), restingBottom);
        bar->emojiBtn()->click();
        m_stage->settle();
        QVERIFY(Keyboard::shared().frame().height() > window->height() - restingBottom);
        QCOMPARE(bar->mapTo(window, QPointF(0, bar->height())).y(), Keyboard::shared().frame().top());
    }

    // The banner opens the comment rules; a pay badge opens the title levels; both pages
    // come from the channel server.
    void theBannerOpensTheRulesAndTheBadgeTheTitles()
    {
        // A portrait window wider than the art.
        Screen::main().setSize(QSize(1080, 1920));
        auto *comments = open(*m_stage, new TJPingVC);
        QTRY_COMPARE(comments->models().size(), 10);
        // The banner is a band across the page as high as its art, whatever the page's width:
        // its words stand at the size of the comments, its band's colour that of the art's ends.
        // The window is larger than the default: all of it at the window's point scale.
        const double k = PointScale::of(comments->view());
        QCOMPARE(k, 1.44);
        ImageView *banner = comments->picView();
        QCOMPARE(banner->width(), comments->view()->width());
        QVERIFY(banner->width() > 375 * k);
        QCOMPARE(banner->height(), qRound(44 * k));
        QVERIFY(qAbs(banner->imageRect().height() - 44 * k) <= 1);
        QCOMPARE(banner->backgroundColor(), QColor(0x61, 0x37, 0xE7));
        QTest::mouseClick(comments->picView(), Qt::LeftButton);
        m_stage->settle();
        auto *rules = pushed<TJSuWebVC>(comments);
        QVERIFY(rules);
        QCOMPARE(rules->name(), QString("评论规则"));
        QCOMPARE(rules->url(), m_sandbox->sandbox().channelBase() + "Agreement/yz");
        QVERIFY(rules->isShowSuperVc());
        QCOMPARE(m_sandbox->get(rules->url()).status, 200);
        rules->navigationController()->popViewControllerAnimated(false);
        m_stage->settle();

        TJPingCell *badged = nullptr;
        for (TJPingCell *cell : cells<TJPingCell>(comments->tableView()))
            if (!cell->payPic()->isHidden())
                badged = cell;
        QVERIFY(badged);
        QTest::mouseClick(badged->payPic(), Qt::LeftButton);
        m_stage->settle();
        auto *titles = pushed<TJSuWebVC>(comments);
        QVERIFY(titles);
        QCOMPARE(titles->name(), QString("用户头衔等级说明"));
        QCOMPARE(titles->url(), m_sandbox->sandbox().channelBase() + "Agreement/tx");
        QCOMPARE(m_sandbox->get(titles->url()).status, 200);
    }

    // What a comment row shows of its reward and badges.
    void aRowShowsItsRibbonAndBadges_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("vippic");
        QTest::addColumn<bool>("pay");
        QTest::addColumn<QString>("ribbonColour");
        QTest::addColumn<double>("payLeft");
        QTest::addColumn<int>("ribbon");
        QTest::newRow("no reward, no badges") << 0 << "" << false << "" << 5.0 << 0;
        QTest::newRow("level 1, pay badge only") << 1 << "" << true << "#6137e7" << 5.0 << 1;
        QTest::newRow("level 2, both badges") << 2 << "http://127.0.0.1:1/vip.svg" << true << "#e6a04d" << 60.0 << 2;
        QTest::newRow("level 3") << 3 << "" << false << "#e6a04d" << 5.0 << 3;
        QTest::newRow("level 7 wears the highest ribbon") << 7 << "" << false << "#e6a04d" << 5.0 << 3;
    }
    void aRowShowsItsRibbonAndBadges()
    {
        QFETCH(int, level);
        QFETCH(QString, vippic);
        QFETCH(bool, pay);
        QFETCH(QString, ribbonColour);
        QFETCH(double, payLeft);
        QFETCH(int, ribbon);
        auto model = std::make_shared<TJPingModel>();
        model->level = level;
        model->goldcoin = 50;
        model->vippic = vippic;
        if (pay)
            model->paypic = QJsonObject{{"pic", "http://127.0.0.1:1/pay.svg"}};
        TJPingCell cell;
        cell.setModel(model);
        QCOMPARE(cell.goldView()->isHidden(), level < 1);
        if (level >= 1) {
            QCOMPARE(cell.goldL()->text(), QString("奖励50金币"));
            QCOMPARE(cell.goldL()->textColor().name(), ribbonColour);
            QCOMPARE(cell.goldPicView()->imageName(), QString("TJSDK.bundle/tj_tab_ping_gold%1.png").arg(ribbon));
            QVERIFY(!cell.goldPicView()->image().isNull());
        }
        QCOMPARE(cell.vipPic()->isHidden(), vippic.isEmpty());
        QCOMPARE(cell.payPic()->isHidden(), !pay);
        QCOMPARE(cell.payPicLeft(), payLeft);
        // The like count stands clear of the ribbon; with none, it keeps the avatar's margin.
        TJPingContentView *content = cell.content();
        const QRect like = cell.numberL()->geometry();
        if (level >= 1)
            QVERIFY(like.right() < cell.goldView()->geometry().left());
        else
            QVERIFY(qAbs(content->width() - (like.right() + 1) - content->iconView()->x()) <= 1);
    }

    // The header height is measured once: a record whose text changes keeps it.
    void theHeaderHeightIsMeasuredOnce()
    {
        TJPingModel empty;
        const double oneLine = empty.headH(375);
        QVERIFY(oneLine > 147.5 && oneLine < 147.5 + 30);
        TJPingModel model;
        model.content = QString("长评论").repeated(60);
        const double tall = model.headH(375);
        QVERIFY(tall > oneLine + 30);
        model.content.clear();
        QCOMPARE(model.headH(375), tall);
    }

private:
    std::unique_ptr<ChannelScreens::Stage> m_stage;
    std::unique_ptr<SandboxFixture> m_sandbox;
};

H5HOST_TEST(CommentsTest)

#include "tst_comments.moc"
