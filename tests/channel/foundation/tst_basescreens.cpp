/*
 * Shows the channel's base screens in a live window and checks what the player would meet: back
 * actions, titles, paged lists, the web page screen, notice cards and the end-of-play card. A
 * paged list stub answers its own requests through the main queue, and a fake HTTP service hands
 * out the test pages. The tests share a root controller, made anew for each of them, and a manual
 * clock that settle() passes on after screens change and before the result is checked. Lists and
 * web pages are waited for by condition instead, since their answers come later. cleanup puts
 * process-wide state back, so one test's handlers and flags do not reach the next.
 */
#include "Animator.h"
#include "Application.h"
#include "Button.h"
#include "ChannelScreens.h"
#include "Dispatch.h"
#include "FakeService.h"
#include "Label.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "RefreshFooter.h"
#include "RefreshHeader.h"
#include "Screen.h"
#include "ShareVale.h"
#include "TJBaseVC.h"
#include "TJNavigationController.h"
#include "TJGameOverView.h"
#include "TJNoticeVC.h"
#include "TJRefreshViewController.h"
#include "TJSuWebVC.h"
#include "TableView.h"
#include "TJSession.h"
#include "TamHelperBtn.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "TextView.h"
#include "WebView.h"
#include "Window.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>

namespace {
// A list whose server has `pages` pages: each request answers on the main queue after it.
class PagedList : public TJRefreshViewController
{
public:
    // Read when a reply runs, not when the request is made, so a test can raise it and have the
    // next refresh report the new total.
    int pages = 1;
    int perPage = 20;
    // Page numbers in the order they were asked for, noted at the request and not at the reply, so
    // a test can check a request before its answer has come.
    QList<int> requested;

    // A pull-down starts over at page 1, whatever page the list had reached.
    void tableViewDidTriggerHeaderRefresh() override { load(1, true); }
    void tableViewDidTriggerFooterRefresh() override
    {
        // The page moves on before the request: after page 1, page() becomes 2 and 2 is asked for.
        // The reply sets the same number again.
        setPage(page() + 1);
        load(page(), false);
    }

private:
    // The queued block holds a bare `this`, so the list must outlive it. The tests keep their
    // lists on the stack and wait for the refresh to end before leaving.
    void load(int number, bool header)
    {
        requested << number;
        Dispatch::mainAsync([this, number, header] {
            // A header reply replaces the rows, a footer reply adds to them: two pages of 20 make
            // 40 rows, while a second load of page 1 still leaves 20.
            if (header)
                dataSource().clear();
            for (int i = 0; i < perPage; ++i)
                dataSource() << QString("%1-%2").arg(number).arg(i);
            // Page and total are in place before the refresh is finished. With page 1 of 1 the
            // tests then find the footer at NoMoreData, with page 1 of 2 at Idle.
            setPage(number);
            setTotalPage(pages);
            // The list has no footer until its first page is in. Asking again on a later pull-down
            // keeps the footer that is there.
            if (header)
                setShowRefreshFooter(true);
            tableViewDidFinishTriggerHeader(header, true);
        });
    }
    int numberOfRowsInSection(TableView *, int) override { return int(dataSource().size()); }
};

// Null before the first page has arrived and again once the footer is turned off, so a waiting
// test checks the pointer before it reads the state.
RefreshFooter *footerOf(TJRefreshViewController *list)
{
    return list->tableView()->refreshFooter();
}

// The test pages as a server gives them: a web page's address opens only as http(s).
QUrl page(FakeService &pages, const QString &name)
{
    QFile file(TestSupport::pagesPath() + "/" + name);
    // A file that cannot be opened gets no route, yet its address is still returned; the failure
    // is left to the later check that the page has loaded.
    if (file.open(QIODevice::ReadOnly))
        pages.route("/" + name, 200, file.readAll(), "text/html; charset=utf-8");
    return QUrl(pages.url("/" + name));
}

// Waits for three things at once: loading has ended, the address is the wanted one and the title
// matches. Idle alone could still describe the page before, which matters when a test goes forward
// and back between two pages.
bool loaded(TJSuWebVC *web, const QUrl &url, const QString &title)
{
    return TestSupport::waitFor(
        [&] { return !web->webView()->isLoading() && web->webView()->URL() == url && web->webView()->title() == title; },
        20000);
}
} // namespace

class BaseScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The clock scope comes before the window and the root, so it is in force for whatever
        // showing them starts.
        m_time = std::make_unique<TestSupport::ManualClockScope>();
        m_root = new ViewController;
        Window::applicationWindow()->setRootViewController(m_root);
        Window::applicationWindow()->makeKeyAndVisible();
    }

    void cleanup()
    {
        // The window lets go of the root before the root is deleted, so it is not left holding a
        // dead controller.
        Window::applicationWindow()->setRootViewController(nullptr);
        delete m_root.data();
        TamHelperBtn::resetForTesting();
        Animator::resetForTesting();
        Screen::resetForTesting();
        ShareVale::distroyInstance();
        // A test's http handler captures a local list by reference. Clearing the handlers here
        // keeps one from being called after that list is gone.
        for (const QString scheme : {"http", "https"})
            Application::sharedApplication().setURLHandler(scheme, nullptr);
        // Manual time ends last, so the resets above still run under it.
        m_time.reset();
    }

    // popAction is reached in two ways: through a click on the back item while two screens are
    // stacked, and by a direct call once the first stands alone.
    void popActionDismissesTheOnlyScreenAndPopsDeeperOnes()
    {
        auto *first = new TJBaseVC;
        auto *nav = new TJNavigationController(first);
        m_root->presentViewController(nav, false);
        settle();
        auto *second = new TJBaseVC;
        nav->pushViewController(second, false);
        settle();
        second->SetBarTitleViewWithTitle("充值中心", Image::named("TJSDK.bundle/tj_suIcon_center"));
        QCOMPARE(nav->navigationBar()->titleView()->property("tag").toInt(), TJBaseVC::BarTitleViewTag);

        // The back item of the base screen runs popAction.
        auto *back = second->navigationItem()->leftView()->findChild<Button *>();
        // The name has no extension here, and the button is a child of the left view. The button
        // that the navigation controller adds is the left view itself and shows TJ_nav_back.png,
        // so this check tells which of the two is in place.
        QCOMPARE(back->currentImage(), QString("TJSDK.bundle/TJ_nav_back"));
        back->click();
        settle();
        QCOMPARE(nav->viewControllers(), QList<ViewController *>{first});
        // The first pop takes one screen off and leaves the presentation alone; the next
        // popAction, with nothing below the screen, ends it.
        QCOMPARE(m_root->presentedViewController(), nav);

        first->popAction();
        settle();
        QVERIFY(!m_root->presentedViewController());
    }

    void titleLabelIsMadeOnAppearAndInstalledBySetTitle()
    {
        auto *screen = new TJBaseVC;
        // There is no label yet to take the text, so this call leaves both the label and the
        // item's title view null.
        screen->setTitle("too early");
        QVERIFY(!screen->titlelable());
        QVERIFY(!screen->navigationItem()->titleView());
        m_root->presentViewController(new TJNavigationController(screen), false);
        settle();
        screen->setTitle("用户协议");
        QCOMPARE(screen->navigationItem()->titleView(), screen->titlelable());
        QCOMPARE(screen->titlelable()->text(), QString("用户协议"));
        QCOMPARE(screen->titlelable()->size(), QSize(95, 30));
    }

    void onlyScreensPushedAfterTheFirstGetTheBackButton()
    {
        auto *nav = new TJNavigationController;
        auto *first = new ViewController, *second = new ViewController, *third = new ViewController;
        // Pushed onto an empty stack, so it becomes the bottom screen, which has nothing to go
        // back to.
        nav->pushViewController(first, false);
        m_root->presentViewController(nav, false);
        settle();
        nav->pushViewController(second, false);
        nav->pushViewController(third, false);
        settle();
        QVERIFY(!first->navigationItem()->leftView());
        QVERIFY(!first->hidesBottomBarWhenPushed());
        for (ViewController *pushed : {second, third}) {
            // The cast gives null for a missing view as well as for one of another type, so the
            // check below covers both before the image is read.
            auto *back = qobject_cast<Button *>(pushed->navigationItem()->leftView());
            QVERIFY(back);
            QCOMPARE(back->currentImage(), QString("TJSDK.bundle/TJ_nav_back.png"));
            QVERIFY(pushed->hidesBottomBarWhenPushed());
        }
        QCOMPARE(nav->navigationBar()->shadowColor(), QColor("#f0f0f0"));
        QCOMPARE(nav->navigationBar()->barTintColor(), QColor(Qt::white));
        qobject_cast<Button *>(third->navigationItem()->leftView())->click();
        settle();
        QCOMPARE(nav->viewControllers(), (QList<ViewController *>{first, second}));
    }

    // A last page shorter than the list shows "已全部加载完毕" right under its last row.
    void aShortLastPageEndsRightUnderItsLastRow()
    {
        PagedList list;
        // Three rows leave room below them in the table, so a footer placed at the table's foot
        // would fail the position check.
        list.perPage = 3;
        list.view()->resize(400, 600);
        list.tableView()->setGeometry(0, 0, 400, 600);
        list.setShowRefreshHeader(true);
        list.autoTriggerHeaderRefresh();
        QVERIFY(TestSupport::waitFor([&] { return footerOf(&list) && footerOf(&list)->state() == RefreshComponent::NoMoreData; }));
        list.tableView()->layoutIfNeeded();
        const QRectF lastRow = list.tableView()->rectForRow({0, 2});
        QVERIFY(lastRow.height() > 0);
        // The row's edge is fractional and the footer's position a whole pixel, so the edge is
        // truncated before the two are compared.
        QCOMPARE(footerOf(&list)->y(), int(lastRow.bottom()));
        QCOMPARE(footerOf(&list)->stateLabel()->text(), QString("已全部加载完毕"));
    }

    void pagedListStopsAtTheLastPage()
    {
        PagedList list;
        list.view()->resize(400, 600);
        list.tableView()->setGeometry(0, 0, 400, 600);
        list.setShowRefreshHeader(true);
        list.autoTriggerHeaderRefresh();
        QVERIFY(TestSupport::waitFor([&] { return footerOf(&list); }));
        QVERIFY(TestSupport::waitFor([&] { return footerOf(&list)->state() == RefreshComponent::NoMoreData; }));
        QCOMPARE(footerOf(&list)->stateLabel()->text(), QString("已全部加载完毕"));
        QCOMPARE(footerOf(&list)->accessibilityIdentifier(), QString("refresh_footer"));
        QCOMPARE(list.tableView()->refreshHeader()->accessibilityIdentifier(), QString("refresh_header"));
        QVERIFY(list.tableView()->refreshHeader()->stateLabel()->isHidden());
        list.tableView()->layoutIfNeeded();
        QCOMPARE(list.tableView()->numberOfRowsInSection(0), 20);

        // Scrolling to the end of the last page asks for nothing more.
        list.tableView()->setContentOffset(list.tableView()->maximumContentOffset());
        // The same scroll does start a footer load when a further page exists, as seen below; here
        // the header's request must remain the one entry.
        QCOMPARE(list.requested, QList<int>{1});

        // A pull-down finds a second page: the footer loads it at the end, then stops.
        list.pages = 2;
        // Back at the top, the header is started by hand. Its reply reads the new total, so page 1
        // of 2 leaves the footer Idle where 1 of 1 gave NoMoreData.
        list.tableView()->setContentOffset(QPointF());
        list.tableView()->refreshHeader()->beginRefreshing();
        // The reply waits in the main queue, so the refresh must still be under way when
        // beginRefreshing returns.
        QVERIFY(list.isHeaderRefreshing());
        QVERIFY(TestSupport::waitFor([&] { return !list.isHeaderRefreshing(); }));
        QCOMPARE(footerOf(&list)->state(), RefreshComponent::Idle);
        list.tableView()->layoutIfNeeded();
        list.tableView()->setContentOffset(list.tableView()->maximumContentOffset());
        // The first load, the pull-down and the footer. The footer's request is already there when
        // setContentOffset returns, with no wait between.
        QCOMPARE(list.requested, (QList<int>{1, 1, 2}));
        QVERIFY(list.isFooterRefreshing());
        QVERIFY(TestSupport::waitFor([&] { return footerOf(&list)->state() == RefreshComponent::NoMoreData; }));
        list.tableView()->layoutIfNeeded();
        QCOMPARE(list.tableView()->numberOfRowsInSection(0), 40);

        RefreshFooter *footer = footerOf(&list);
        list.setShowRefreshFooter(true);
        // The table's children are searched, not just its current footer, so a second one left
        // beside the first would be found.
        QCOMPARE(list.tableView()->findChildren<RefreshFooter *>(), QList<RefreshFooter *>{footer});
        list.setShowRefreshFooter(false);
        QVERIFY(!footerOf(&list));
        QVERIFY(!list.isFooterRefreshing());
    }

    void gameBoxLinkOpensOutsideAndThePageStays()
    {
        QStringList opened;
        // Takes the place of opening http addresses outside and notes the raw text, so the query
        // can be compared unchanged.
        Application::sharedApplication().setURLHandler("http", [&](const RawURL &url) {
            opened << url.text();
            return true;
        });
        // This stored address is what the link in the page must lead to; the link itself carries a
        // scheme of its own, as the expected log line shows.
        ShareVale::sharedInstance()->setIosWapBoxUrl("http://127.0.0.1:9/box?ag=7");
        FakeService pages;
        const QUrl agreement = page(pages, "webvc.html");
        auto *web = new TJSuWebVC;
        web->setName("用户协议");
        web->setUrl(agreement.toString());
        web->setIsShowMore(true);
        m_root->presentViewController(new TJNavigationController(web), false);
        settle();
        QVERIFY(loaded(web, agreement, "webvc"));
        QCOMPARE(web->webView()->size(), web->view()->size());
        QCOMPARE(web->navigationItem()->rightView(), web->moreBtn());

        // Logged without its query, which may carry a token.
        QTest::ignoreMessage(QtInfoMsg, "url str = tarvocms://rw");
        // The log line had to be announced before this click: Qt Test fails a test whose expected
        // message does not come, so the announcement is a check too.
        web->webView()->evaluateJavaScript("document.getElementById('rw').click()");
        QVERIFY(TestSupport::waitFor([&] { return !opened.isEmpty(); }, 10000));
        QCOMPARE(opened, QStringList{"http://127.0.0.1:9/box?ag=7"});
        QCOMPARE(web->webView()->URL(), agreement);

        // The more button hands the page itself to the system browser.
        web->setUrl("http://127.0.0.1:9/agreement");
        // The address is read at the click, so one set after the page was shown is what must be
        // handed over.
        web->moreBtn()->click();
        QCOMPARE(opened.last(), QString("http://127.0.0.1:9/agreement"));
    }

    void backOnAPresentedPageGoesBackThenClosesIt_data()
    {
        QTest::addColumn<bool>("hideSuspend");
        QTest::newRow("floating button shown again") << false;
        QTest::newRow("player hid it") << true;
    }

    // Back first walks the web view's history, from the second page to the first. With no page
    // left to return to, it dismisses the presented controller and brings the floating button
    // back, unless the stored flag says the player hid it.
    void backOnAPresentedPageGoesBackThenClosesIt()
    {
        QFETCH(bool, hideSuspend);
        ShareVale::sharedInstance()->setIsHideSuspend(hideSuspend);
        TJSession::begin(); // the button belongs to a signed-in player
        // Hidden at the start, so finding it visible at the end must come from closing the page.
        TamHelperBtn::hide();
        FakeService pages;
        const QUrl first = page(pages, "webvc.html");
        const QUrl second = page(pages, "webvc2.html");
        auto *web = new TJSuWebVC;
        web->setUrl(first.toString());
        web->setIsShowSuperVc(false);
        auto *nav = new TJNavigationController(web);
        m_root->presentViewController(nav, false);
        settle();
        QVERIFY(loaded(web, first, "webvc"));
        // Loaded through the web view and not through the screen's setUrl, which gives the view an
        // earlier page to go back to.
        web->webView()->loadRequest(UrlRequest{second});
        QVERIFY(loaded(web, second, "webvc2"));

        web->backBtn()->click();
        QVERIFY(loaded(web, first, "webvc"));
        QCOMPARE(m_root->presentedViewController(), nav);

        web->backBtn()->click();
        settle();
        QVERIFY(!m_root->presentedViewController());
        QCOMPARE(TamHelperBtn::shared()->isHidden(), hideSuspend);
    }

    // The sign-in notice's card is as high as what it says (no empty half under a short text,
    // every line of a long one inside) and the end-of-play card shows its whole message, at
    // each window size.
    void noticeCardsFitWhatTheySay_data()
    {
        QTest::addColumn<QSize>("window");
        for (const QSize size : {QSize(1334, 750), QSize(750, 1334), QSize(1024, 576), QSize(1920, 1080), QSize(800, 450)})
            QTest::newRow(qPrintable(QString("%1x%2").arg(size.width()).arg(size.height()))) << size;
    }
    void noticeCardsFitWhatTheySay()
    {
        QFETCH(QSize, window);
        const QRect screen(QPoint(0, 0), window);
        // One line must shrink the card around it; thirty must overflow it and scroll.
        for (const int lines : {1, 30}) {
            TJNoticeVC notice;
            notice.view()->resize(window);
            // Paragraphs of three lines with a blank line between, as notices are written.
            QStringList text;
            // Lines at i = 3, 7 and so on up to 27 are blank, which makes 7 of the 30. The single
            // line, i = 0, has words.
            for (int i = 0; i < lines; ++i)
                text << (i % 4 == 3 ? QString() : QString("第%1条：今日维护").arg(i + 1));
            notice.textView()->setText(text.join("\n"));
            QWidget *card = notice.closeBtn()->parentWidget();
            TextView *body = notice.textView();
            QVERIFY(screen.contains(card->geometry()));
            QVERIFY(body->geometry().bottom() < notice.closeBtn()->geometry().top());
            // A portrait window gives the card most of its width, not a landscape card's.
            if (window.height() > window.width())
                QVERIFY2(card->width() >= window.width() * 0.7, qPrintable(QString::number(card->width())));
            if (lines == 1) {
                // The close button follows the text closely.
                QVERIFY2(notice.closeBtn()->geometry().top() - body->geometry().top() < 120,
                         qPrintable(QString::number(card->height())));
            } else {
                // A long text fills the card to the height the window allows, and scrolls.
                QVERIFY(card->height() <= window.height() - 40);
                // The lowest window is 450 high, which allows 410, so the floor is qMin(300, 410)
                // = 300. The other operand would count below a height of 340.
                QVERIFY(card->height() >= qMin(300, window.height() - 40));
            }
            // The foot of a text that goes on below fades into the card, until its end is in view.
            QWidget *fade = card->findChild<QWidget *>("fade");
            // The fade must exist for a short text too, where it is merely not visible.
            QVERIFY(fade);
            // isVisibleTo asks whether the fade would show if the card did, which gives an answer
            // although the view has not been shown yet.
            QCOMPARE(fade->isVisibleTo(card), lines > 1);
            if (lines > 1) {
                // What is in sight ends with the tops of a line of words, under the fade, so the
                // text plainly goes on: not at a line's end, nor on a blank line.
                // Shown, so the text's viewport has its size.
                notice.view()->show();
                // With the text scrolled to its top, the viewport's height is also the document
                // position of the lower edge in sight.
                const int seen = body->viewport()->height();
                QTextDocument *document = body->document();
                // ExactHit gives -1 where there is no text, so the point 20 pixels in on the lower
                // edge has to meet words.
                const int at = document->documentLayout()->hitTest(QPointF(20, seen), Qt::ExactHit);
                QVERIFY2(at >= 0, qPrintable(QString("nothing at %1").arg(seen)));
                const QTextBlock block = document->findBlock(at);
                QVERIFY(!block.text().isEmpty());
                // The hit counts from the document's start and lineForTextPosition from the
                // block's, hence the subtraction.
                const QTextLine line = block.layout()->lineForTextPosition(at - block.position());
                // line.y() is relative to its block; the block's own top brings it into document
                // coordinates.
                const qreal top = document->documentLayout()->blockBoundingRect(block).top() + line.y();
                const qreal through = (seen - top) / line.height();
                QVERIFY2(through > 0.2 && through < 0.45, qPrintable(QString::number(through)));
                // The fade lies over that line's tops in sight and over none of the lines above,
                // which stand whole and unfaded.
                const int fadeTop = body->viewport()->mapFrom(card, fade->pos()).y();
                // The fade's position was mapped from the card to the viewport and the line's top
                // is a document position. They share an origin because the text is still at its
                // top; one pixel is left for rounding.
                QVERIFY2(qAbs(fadeTop - top) <= 1, qPrintable(QString("fade from %1, the line from %2, %3 in sight, fade %4").arg(fadeTop).arg(top).arg(seen).arg(fade->height())));
                body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
                QVERIFY(!fade->isVisibleTo(card));
            }
        }

        auto *parent = new QWidget;
        parent->resize(window);
        auto *over = new TJGameOverView(QRectF(screen), parent);
        Label *message = nullptr;
        // The message has no accessor used here, so it is known by numberOfLines being 0. Should
        // several labels match, the last one found counts.
        for (Label *label : over->findChildren<Label *>())
            if (label->numberOfLines() == 0)
                message = label;
        QVERIFY(message);
        QWidget *card = message->parentWidget();
        QVERIFY(screen.contains(card->geometry()));
        // The card is square with the message where the system puts it, and all of it shows.
        const double k = card->width() / 300.0;
        // k scales a layout written for a card 300 wide. On a card of 450 it is 1.5, so the
        // message is expected at 37.5, 150 with a size of 375 by 150.
        QCOMPARE(card->height(), card->width());
        const QRectF expected(25 * k, 100 * k, 250 * k, 100 * k);
        QVERIFY2(qAbs(message->x() - expected.x()) <= 1 && qAbs(message->y() - expected.y()) <= 1
                     && qAbs(message->width() - expected.width()) <= 1 && qAbs(message->height() - expected.height()) <= 1,
                 qPrintable(QString("%1,%2 %3x%4").arg(message->x()).arg(message->y()).arg(message->width()).arg(message->height())));
        // heightForWidth is what the wrapped text needs at this width, so a smaller label would
        // cut off lines.
        QVERIFY(message->height() >= message->heightForWidth(message->width()));
        // Under its title the message stands inside the notices' inner rule, as far from the
        // card's sides and foot as theirs.
        QWidget *rim = card->findChild<QWidget *>("rim");
        QVERIFY(rim && rim->geometry().contains(message->geometry()));
        // QRect::bottom() is the last row inside, one less than y plus height; the extra 1 makes
        // the lower gap comparable with the left one. Both are 10 units times k.
        QVERIFY(qAbs(rim->x() - 10 * k) <= 1 && qAbs(card->height() - rim->geometry().bottom() - 1 - 10 * k) <= 1);
        delete parent;
    }

    void noticeClosesThroughItsBlockOnly()
    {
        TJNoticeVC notice;
        notice.view()->resize(1334, 750);
        notice.textView()->setText("公告内容");
        QVERIFY(notice.textView()->isReadOnly());
        // The button sits inside the card, so its corner is mapped to the view before it is held
        // against the window.
        QVERIFY(QRect(0, 0, 1334, 750).contains(notice.closeBtn()->mapTo(notice.view(), notice.closeBtn()->rect().bottomRight())));
        notice.closeBtn()->click(); // no block yet: nothing happens
        QList<TJNoticeVC *> closed;
        notice.setNoticeHiddenBlock([&](TJNoticeVC *page) { closed << page; });
        notice.closeBtn()->click();
        // One entry, not two: the click made before a block was set is not kept and delivered
        // later.
        QCOMPARE(closed, QList<TJNoticeVC *>{&notice});
    }

private:
    void settle() { ChannelScreens::settle(*m_time); }

    std::unique_ptr<TestSupport::ManualClockScope> m_time;
    // Turns null if the root is deleted elsewhere, in which case the delete in cleanup does
    // nothing.
    QPointer<ViewController> m_root;
};

H5HOST_TEST(BaseScreensTest)

#include "tst_basescreens.moc"
