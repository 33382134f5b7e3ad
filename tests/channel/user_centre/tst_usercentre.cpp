/*
 * Opens the user centre over a sandbox server and walks through its tabs, the mine page, the phone
 * and real-name forms and the sub-account page. A test makes a UserCentreStage for an account, may
 * change that account in the sandbox, opens the centre, and waits for the first reply before it
 * acts. Results are read from three sides: the widgets, the requests counted by path, and the
 * sandbox's own records. The account has to be changed before opening if the first load is to show
 * it. The floating button is shared by the process, so each test class resets it in cleanup.
 */
#include "UserCentreStage.h"

#include "AlertController.h"
#include "AttributedText.h"
#include "Button.h"
#include "ChannelScreens.h"
#include "Cover.h"
#include "CountDownButton.h"
#include "EdgeFade.h"
#include "ImageView.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "NavigationController.h"
#include "Pasteboard.h"
#include "ScrollView.h"
#include "Screen.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJEndpoints.h"
#include "TJLoginRzView.h"
#include "TJSuBangView.h"
#include "TJSuBillVC.h"
#include "TJSuForgetView.h"
#include "TJSuJieView.h"
#include "TJSuOrderVC.h"
#include "TJSuStrategyVC.h"
#include "TJSuSubNameVC.h"
#include "PointScale.h"
#include "TJSuSuNameCell.h"
#include "TableView.h"
#include "TJSuUserVC.h"
#include "TJSuWebVC.h"
#include "TJSuWelfareVC.h"
#include "TJUserMsgVC.h"
#include "TamHelperBtn.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "TextField.h"
#include "View.h"
#include "TabBarController.h"
#include "Window.h"

#include <QScopeGuard>
#include <QTest>
#include <QUrlQuery>

namespace {

// An address without a query gives an empty QUrlQuery, so a missing parameter reads as an empty
// value.
QUrlQuery queryOf(const QString &url)
{
    return QUrlQuery(QUrl(url).query());
}

ViewController *topOfTab(TJSuTabBarVC *centre, int tab)
{
    // value() gives null for an index outside the list, and qobject_cast passes null through, so a
    // wrong tab number or a tab without a navigation controller ends in nullptr.
    auto *navigation = qobject_cast<NavigationController *>(centre->viewControllers().value(tab));
    return navigation ? navigation->topViewController() : nullptr;
}

} // namespace

// The tab bar as the floating button opens it: its tabs and page addresses, its guard against
// being dismissed, and the roads out of it (close, logout).
class UserCentreTabBarTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TamHelperBtn::resetForTesting(); }

    void theFloatingButtonOpensFiveTabsInAPortraitCanvasWithSignedPageAddresses()
    {
        UserCentreStage s;
        Screen::main().setSize(QSize(1334, 750));
        // The centre is registered before the button is asked to open it. This test and the logout
        // test take this road; the others call open() on the stage.
        TJSuTabBarVC::registerWithSDK();
        TamHelperBtn *button = TamHelperBtn::shared();
        button->doShowHelperVC();
        s.settle();
        auto *centre = qobject_cast<TJSuTabBarVC *>(s.stage.root()->presentedViewController());
        QVERIFY(centre);
        QVERIFY(button->isHidden());

        // A portrait canvas of the screen's height and a 9:16 width, centred over a cover.
        QCOMPARE(centre->view()->geometry(), QRect((1334 - 422) / 2, 0, 422, 750));
        // Held weakly so the end of the test can tell that closing deleted the cover, not just hid
        // it.
        QPointer<QWidget> cover = centre->canvasCover();
        QVERIFY(qobject_cast<Cover *>(cover.data()));
        QVERIFY(!centre->shouldAutorotate());
        QCOMPARE(centre->preferredInterfaceOrientationForPresentation(), InterfaceOrientation::Portrait);

        QStringList titles, images;
        for (int i = 0; i < 5; ++i) {
            titles << centre->tabBarItem(i).title;
            // Two names a tab, plain and then selected, so the ten entries begin with the first
            // tab's plain picture and end with the fifth tab's selected one.
            images << centre->tabBarItem(i).image << centre->tabBarItem(i).selectedImage;
        }
        QCOMPARE(titles, (QStringList{"我的", "福利", "任务", "攻略", "客服"}));
        QCOMPARE(images.first(), QString("TJSDK.bundle/tj_tabbar_one0"));
        QCOMPARE(images.last(), QString("TJSDK.bundle/tj_tabbar_five1"));
        QVERIFY(qobject_cast<TJSuUserVC *>(topOfTab(centre, 0)));
        QVERIFY(qobject_cast<TJSuWelfareVC *>(topOfTab(centre, 1)));
        QVERIFY(qobject_cast<TJSuStrategyVC *>(topOfTab(centre, 3)));
        QCOMPARE(centre->tabButtons().at(0)->currentTitleColor(), QColor("#4988FD"));

        // The task page is signed with the user-centre key and the moment of opening.
        const QString task = centre->taskVC()->url();
        QVERIFY(task.startsWith(TJEndpoints::baseUrl() + "Agreement/rw?username=demo001&device=ios&imel="));
        const QUrlQuery q = queryOf(task);
        QCOMPARE(q.queryItemValue("gameid"), QString("3001"));
        QCOMPARE(TJEndpoints::userCentreKey().size(), 12);
        // The signature is the MD5 of user name, key and opening time in exactly this order. The
        // time is taken from the address itself, since the test cannot know beforehand which
        // second was signed.
        QCOMPARE(q.queryItemValue("sign"),
                 NSStringURLEncode::md5String("username=demo001&appkey=" + TJEndpoints::userCentreKey()
                                              + "&logintime=" + q.queryItemValue("logintime")));
        QCOMPARE(centre->serviceVC()->url(),
                 TJEndpoints::baseUrl() + "sdkservicesdk/sdk_kefu_index?username=demo001&type=ios&cpsId=demo&appid=2001");
        QCOMPARE(centre->serviceVC()->title(), QString("客服"));

        // Tapping a tab shows its page; a page pushed on a tab hides the bar.
        centre->tabButtons().at(3)->click();
        QCOMPARE(centre->selectedIndex(), 3);
        QVERIFY(centre->tabButtons().at(3)->isSelected());
        // The mine tab is selected first, so that the page pushed next lies on the visible tab.
        centre->setSelectedIndex(0);
        centre->userVC()->goToOtherVC(13);
        s.settle();
        QVERIFY(qobject_cast<TJSuOrderVC *>(topOfTab(centre, 0)));
        // Every page wears one header: the titles the bars draw (the pagers', the web pages')
        // are set as the lists set theirs.
        const QFont listTitle = qobject_cast<TJSuOrderVC *>(topOfTab(centre, 0))->navTitleL()->font();
        for (const int tab : {1, 3}) {
            // Switching tabs leaves the order page on top of tab 0, which the check after this
            // loop relies on.
            centre->setSelectedIndex(tab);
            TestSupport::drainEvents();
            const NavigationBar *bar = topOfTab(centre, tab)->navigationController()->navigationBar();
            const QFont barTitle = bar->titleFont();
            QCOMPARE(barTitle.weight(), listTitle.weight());
            // The bar keeps its title's points and draws them at its scale.
            QCOMPARE(qRound(barTitle.pixelSize() * bar->pointScale()), listTitle.pixelSize());
        }
        // Back on tab 0 the pushed page is still on top, so the tab bar has to be hidden again
        // after having been shown for the other tabs.
        centre->setSelectedIndex(0);
        TestSupport::drainEvents();
        QVERIFY(centre->isTabBarHidden());
        QVERIFY(centre->tabBar()->isHidden());
        // Popped without animation, the bar must be back at once, so no settle stands before the
        // check.
        centre->userVC()->navigationController()->popViewControllerAnimated(false);
        QVERIFY(!centre->tabBar()->isHidden());

        // An opening in a later second signs that second.
        const qint64 opened = q.queryItemValue("logintime").toLongLong();
        const qint64 now = NSStringURLEncode::getNowTimeTimestamp().toLongLong();
        // The clock must have moved on since the opening. If both seconds were equal, an address
        // kept from the opening would pass the next check as well.
        QVERIFY(now > opened);
        QCOMPARE(queryOf(TJSuTabBarVC::taskPageUrl()).queryItemValue("logintime"), QString::number(now));

        // Closing takes the canvas's cover with it.
        centre->userVC()->goBack();
        s.settle();
        QVERIFY(!cover);
        QVERIFY(!button->isHidden());
    }

    void anEmptyUserNameStillGivesBothAddresses()
    {
        UserCentreStage s("");
        ShareVale::sharedInstance()->setUserName(QString());
        const QUrlQuery q = queryOf(TJSuTabBarVC::taskPageUrl());
        // queryItemValue gives an empty string for a missing parameter too, so hasQueryItem is
        // what shows that username is still in the address.
        QVERIFY(q.hasQueryItem("username"));
        QCOMPARE(q.queryItemValue("username"), QString());
        QCOMPARE(q.queryItemValue("sign"), NSStringURLEncode::md5String("username=&appkey=" + TJEndpoints::userCentreKey()
                                                                        + "&logintime=" + q.queryItemValue("logintime")));
        QVERIFY(TJSuTabBarVC::servicePageUrl().contains("?username=&type=ios"));
    }

    void onlyLogoutOrWhatItPresentsCanBeDismissed()
    {
        UserCentreStage s;
        TJSuTabBarVC *centre = s.open();
        bool ran = false;
        // With nothing presented on top, the call is aimed at the centre itself and is refused.
        // The completion must not run either, or the caller would believe the centre had gone.
        centre->dismissViewControllerAnimated(false, [&] { ran = true; });
        s.settle();
        QCOMPARE(s.stage.root()->presentedViewController(), centre);
        QVERIFY(!ran);

        // An alert of a page goes; the user centre stays.
        centre->userVC()->doShowOrHideSuspenBtn();
        s.settle();
        auto *alert = qobject_cast<AlertController *>(centre->presentedViewController());
        QVERIFY(alert);
        QCOMPARE(alert->message(), QString("确定关闭悬浮窗？关闭后需要重新启动游戏才能显示悬浮窗"));
        // The same call as above, but now an alert is presented on the centre, so the dismissal
        // takes the alert and stops there.
        centre->dismissViewControllerAnimated(false);
        s.settle();
        QVERIFY(!centre->presentedViewController());
        QCOMPARE(s.stage.root()->presentedViewController(), centre);
        // The alert went without an answer: the switch is still on.
        QVERIFY(centre->userVC()->suspendStatusBtn()->isSelected());
        QVERIFY(!ShareVale::sharedInstance()->isHideSuspend());
    }

    void closingShowsTheFloatingButtonUnlessItWasSwitchedOff()
    {
        UserCentreStage s;
        // Hidden beforehand, so that seeing the button afterwards proves that goBack showed it.
        TamHelperBtn::hide();
        s.open()->userVC()->goBack();
        s.settle();
        QVERIFY(!s.stage.root()->presentedViewController());
        QVERIFY(!TamHelperBtn::shared()->isHidden());

        // Switched off, then on again: the button stays hidden until the next start.
        TamHelperBtn::hide();
        TJSuUserVC *mine = s.open()->userVC();
        mine->doShowOrHideSuspenBtn();
        s.settle();
        // Switching off asks first: the switch and the stored setting change after the alert's
        // confirming action, not at the first tap.
        QVERIFY(qobject_cast<AlertController *>(s.centre->presentedViewController())->tapAction("确定"));
        s.settle();
        QVERIFY(!mine->suspendStatusBtn()->isSelected());
        QVERIFY(ShareVale::sharedInstance()->isHideSuspend());
        mine->doShowOrHideSuspenBtn();
        QVERIFY(mine->suspendStatusBtn()->isSelected());
        // Switching on again asks nothing, so no alert may be open and the switch turns at once.
        QVERIFY(!s.centre->presentedViewController());
        mine->goBack();
        s.settle();
        QVERIFY(!s.stage.root()->presentedViewController());
        // The switch was on again when the centre closed, yet the button stays hidden. Its state
        // on the page alone therefore does not decide whether closing shows the button.
        QVERIFY(TamHelperBtn::shared()->isHidden());
    }

    void logoutReportsMinusNineStopsTheHeartbeatAndLeavesTheButtonHidden()
    {
        UserCentreStage s;
        TJSuTabBarVC::registerWithSDK();
        TamHelperBtn *button = TamHelperBtn::shared();
        QStringList failures;
        // The logout reaches the host program through the failure block, message first and code
        // second.
        button->setFailedBlock([&](const QString &message, const QString &code) { failures << message << code; });
        // A heartbeat has to be running, or the check that logout stops it would pass on a timer
        // that was never there.
        button->startTimer();
        button->doShowHelperVC();
        s.settle();
        auto *centre = qobject_cast<TJSuTabBarVC *>(s.stage.root()->presentedViewController());
        QVERIFY(centre);
        QVERIFY(!centre->canvasCover()); // a portrait screen needs no canvas

        // From the sub-account page, which forwards to the mine page's logout.
        centre->userVC()->goToSubNameVC();
        s.settle();
        auto *subNames = qobject_cast<TJSuSubNameVC *>(topOfTab(centre, 0));
        QVERIFY(subNames);
        subNames->logoutBtn()->click();
        // Compared before any settle: the report, the end of the timer and the permission to
        // dismiss must all be in place when the click returns. The closing itself may follow
        // later.
        QCOMPARE(failures, (QStringList{"注销", "-9"}));
        QVERIFY(!button->timer());
        // This flag lifts the guard that makes the centre refuse to be dismissed. Without it the
        // closing that follows would be turned down.
        QVERIFY(centre->isShouldDismiss());
        s.settle();
        QVERIFY(!s.stage.root()->presentedViewController());
        QVERIFY(button->isHidden());
    }

    void logoutWithoutABlockStillCloses()
    {
        UserCentreStage s;
        TJSuTabBarVC *centre = s.open();
        // No failure block has been set here, so logout has nobody to report to and must still
        // close the centre.
        centre->userVC()->logoutBtn()->click();
        s.settle();
        QVERIFY(!s.stage.root()->presentedViewController());
    }
};

// The mine page against the sandbox's "sdkhome/index".
class MinePageTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TamHelperBtn::resetForTesting(); }

    // A row cut at the page's foot fades out while more lies below, and not once the end is in view.
    void theFootFadesWhileMoreLiesBelow()
    {
        UserCentreStage s;
        TJSuUserVC *mine = s.open()->userVC();
        // The nickname arrives with the sandbox's reply. Waiting for it means that the page is
        // measured with its data in place.
        QTRY_COMPARE(mine->nickL()->text(), QString("勇者大人"));
        s.settle();
        auto *fade = mine->view()->findChild<EdgeFade *>();
        QVERIFY(fade);
        ScrollView *scroll = mine->scrollView();
        // The fade is worth testing only if the content is taller than the view; otherwise it
        // would rightly be hidden from the start.
        QVERIFY(scroll->contentSize().height() > scroll->height());
        QVERIFY(fade->isVisibleTo(mine->view()));
        QCOMPARE(fade->geometry().bottom(), scroll->geometry().bottom());
        // The greatest offset is the content height less the view height. There the last row
        // stands at the foot and nothing is left below to hint at.
        scroll->setContentOffset(QPointF(0, scroll->contentSize().height() - scroll->height()));
        QVERIFY(!fade->isVisibleTo(mine->view()));
    }

    void showsTheAccountsFiguresAndLoadsAgainOnEveryReturn()
    {
        UserCentreStage s;
        TJSuUserVC *mine = s.open()->userVC();
        QTRY_COMPARE(mine->nickL()->text(), QString("勇者大人"));
        QCOMPARE(mine->nameL()->text(), QString("账号：demo001"));
        QCOMPARE(mine->ptbL()->text(), QString("1000"));
        QCOMPARE(mine->djqL()->text(), QString("50.00"));
        QCOMPARE(mine->xinL()->text(), QString("30.00"));
        QVERIFY(!mine->vipPic()->isHidden());
        // With the badge showing, the picture beside it begins at 60. For an account without a
        // badge it moves back to 5, as the test for demo002 checks.
        QCOMPARE(mine->payPicLeft(), 60.0);
        QCOMPARE(mine->mobileTitleL()->text(), QString("更换手机号"));
        QCOMPARE(mine->mobileL()->text(), QString("138****0001"));
        QCOMPARE(mine->rzL()->text(), QString("已认证"));
        QCOMPARE(mine->couponNumL()->text(), QString("共2张"));
        QVERIFY(mine->couponMoneyL()->attributedText().readableText().startsWith("￥"));
        QCOMPARE(mine->versionL()->text(), QString("V2.71"));
        QCOMPARE(mine->msgNumL()->text(), QString("3"));
        QVERIFY(!mine->msgNumL()->isHidden());
        QVERIFY(s.centre->userVC()->navigationController()->isNavigationBarHidden());
        QCOMPARE(s.callsTo("sdkhome/index"), 1);

        // Each return to the page loads again; a balance changed meanwhile shows.
        s.sandbox.sandbox().cashier().wallet("demo001").platformCoins = 990;
        mine->goToPtbVc();
        s.settle();
        auto *log = qobject_cast<TJSuBillVC *>(mine->navigationController()->topViewController());
        // The same page class serves more than one kind of record, so the flag is checked as well
        // as the type.
        QVERIFY(log && log->isPtb());
        QVERIFY(!mine->navigationController()->isNavigationBarHidden());
        mine->navigationController()->popViewControllerAnimated(false);
        QTRY_COMPARE(mine->ptbL()->text(), QString("990"));
        QCOMPARE(s.callsTo("sdkhome/index"), 2);

        // Reading messages lowers the unread count; the last one hides the badge.
        mine->goToOtherVC(11);
        s.settle();
        auto *messages = qobject_cast<TJUserMsgVC *>(mine->navigationController()->topViewController());
        // The message page reports a read message through this block, which the mine page must
        // have set when it opened the page. Called by hand three times, it takes the count from 3
        // to 2 and 1, and at 0 the badge is hidden instead of showing a zero.
        QVERIFY(messages && messages->refreshBlock());
        messages->refreshBlock()();
        QCOMPARE(mine->msgNumL()->text(), QString("2"));
        messages->refreshBlock()();
        messages->refreshBlock()();
        QVERIFY(mine->msgNumL()->isHidden());

        // A verified account has no real-name form to open.
        mine->goToRz();
        QVERIFY(!mine->rzView());

        // Copying puts the account name on the pasteboard, then says so.
        mine->doCopy();
        QCOMPARE(Pasteboard::generalPasteboard().string(), QString("demo001"));
        // The pasteboard is filled at once, while the toast is looked for after a settle.
        s.settle();
        QVERIFY(ChannelScreens::toasts(mine->view()).contains("账号复制成功"));
    }

    // In a window larger than the default the centre grows with the window's short side: its
    // tab bar, the mine page's rows and texts, the welfare pager's segments; at the default
    // size and below it keeps its points, and the card keeps its share of the canvas.
    void theCentreGrowsWithALargerWindow()
    {
        UserCentreStage s;
        const QSize before = Screen::main().bounds().size();
        // Puts the screen back on the way out, also when a failed check returns from the middle of
        // the loop. It is declared after the stage, so it runs while the stage still exists.
        const auto restore = qScopeGuard([before] { Screen::main().setSize(before); });
        TJSuTabBarVC *centre = s.open();
        TJSuUserVC *mine = centre->userVC();
        QTRY_COMPARE(mine->nickL()->text(), QString("勇者大人"));
        struct Case {
            QSize window;
            // Pixels for one point. The numbers after it are the expected pixel sizes: bar, row,
            // nickname font, tab font and pager segment.
            double scale;
            int bar, row, nickPixels, tabPixels, segment;
        };
        // The canvas holds 375 by 667 points: 1080 / 667 and 750 / 667 pixels a point.
        for (const Case &c : {Case{QSize(1024, 576), 1, 49, 48, 17, 12, 36}, Case{QSize(1920, 1080), 1.619, 79, 78, 28, 19, 58},
                              Case{QSize(1334, 750), 1.124, 55, 54, 19, 13, 40}}) {
            // The same open centre goes through all three windows, first growing and then
            // shrinking, so sizes must be worked out anew from their points at each change and not
            // from the last pixels.
            Screen::main().setSize(c.window);
            // The pass before ended on the welfare tab, so the mine page has to be brought back
            // before its rows are measured.
            centre->setSelectedIndex(TJSuTabBarVC::Mine);
            TestSupport::drainEvents();
            const QString at = QStringLiteral("%1x%2").arg(c.window.width()).arg(c.window.height());
            QWidget *canvas = centre->view();
            QCOMPARE(centre->tabBar()->height(), c.bar);
            QCOMPARE(centre->tabButtons().first()->font().pixelSize(), c.tabPixels);
            for (Button *tab : centre->tabButtons())
                QVERIFY2(centre->tabBar()->rect().contains(tab->geometry()), qPrintable(at));
            // One pixel of slack is allowed where edges are rounded to whole pixels: 48 * 1.124 is
            // 53.97, and the frame around it may round differently.
            QVERIFY2(qAbs(mine->infoRows().first().tap->height() - c.row) <= 1, qPrintable(at));
            QCOMPARE(mine->nickL()->font().pixelSize(), c.nickPixels);
            // The card leaves 12 points free on either side. In the 1024 by 576 window the canvas
            // is 324 wide, so the card is 324 - 24 = 300.
            QVERIFY2(qAbs(mine->infoView()->width() - (canvas->width() - 24 * c.scale)) <= 1, qPrintable(at));
            // The button's own coordinates belong to its parent, so the rectangle is carried over
            // to the canvas before asking whether it lies inside.
            const QRect close(mine->closeBtn()->mapTo(canvas, QPoint(0, 0)), mine->closeBtn()->size());
            QVERIFY2(canvas->rect().contains(close), qPrintable(at));
            QVERIFY2(qAbs(close.height() - 44 * c.scale) <= 1, qPrintable(at));

            centre->setSelectedIndex(TJSuTabBarVC::Welfare);
            TestSupport::drainEvents();
            auto *welfare = qobject_cast<TJSuWelfareVC *>(topOfTab(centre, TJSuTabBarVC::Welfare));
            QVERIFY(welfare);
            QVERIFY2(qAbs(welfare->segments().first()->height() - c.segment) <= 1, qPrintable(at));
            // Like the close button above, the segment strip must not be pushed off the canvas as
            // the header grows.
            const QRect segments(welfare->topView()->mapTo(canvas, QPoint(0, 0)), welfare->topView()->size());
            QVERIFY2(canvas->rect().contains(segments), qPrintable(at));
        }
    }

    // Every row of the account card ends its value and arrow at the card's inner edge, on a
    // phone and in the portrait canvas of a landscape window.
    void theAccountCardsRowsEndAtTheCardsInnerEdge_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("cardWidth");
        // The card is the page less a 12-point margin on either side: 375 - 24 = 351 on the phone.
        // In the 422-pixel canvas a margin is 12 * 1.124 = 13.49, or 13 pixels, so 422 - 26 = 396.
        // In the 800 by 450 window the canvas is 253 wide and the scale 1, so 253 - 24 = 229.
        QTest::newRow("phone") << QSize(375, 667) << 351.0;
        QTest::newRow("landscape canvas") << QSize(1334, 750) << 396.0;
        QTest::newRow("small landscape canvas") << QSize(800, 450) << 229.0;
    }
    void theAccountCardsRowsEndAtTheCardsInnerEdge()
    {
        QFETCH(QSize, screen);
        QFETCH(double, cardWidth);
        UserCentreStage s;
        Screen::main().setSize(screen);
        TJSuUserVC *mine = s.open()->userVC();
        QTRY_COMPARE(mine->mobileL()->text(), QString("138****0001"));
        QCOMPARE(mine->infoView()->width(), cardWidth);
        const QList<TJSuUserVC::Row> rows = mine->infoRows();
        QCOMPARE(rows.size(), 4);
        // Points at the canvas's scale, to the pixel.
        const double k = PointScale::of(mine->view());
        const auto at = [](double pixels, double expected) { return qAbs(pixels - expected) <= 1; };
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const TJSuUserVC::Row &row = rows.at(i);
            const QString which = row.title->text();
            // On the phone the arrows end at 351 - 15 = 336 and the values at 351 - 36 = 315,
            // which leaves room for the arrow to the right of the value. The rows begin 48 points
            // apart, so the third stands at 96.
            QVERIFY2(at(row.arrow->frame().right(), cardWidth - 15 * k), qPrintable(which));
            QVERIFY2(at(row.value->frame().right(), cardWidth - 36 * k), qPrintable(which));
            // The width of the text is held against that of its label, because a label can end at
            // the right place and still cut its text short.
            QVERIFY2(row.value->fontMetrics().horizontalAdvance(row.value->text()) <= row.value->width(), qPrintable(which));
            QVERIFY2(at(row.value->y(), i * 48 * k), qPrintable(which));
            // The edges above are measured from the card's left side. That holds only while the
            // arrow is a direct child of the card.
            QCOMPARE(row.arrow->parentWidget(), mine->infoView());
        }
        QCOMPARE(rows.at(1).value->text(), QString("138****0001"));
        QCOMPARE(rows.at(2).value->text(), QString("已认证"));
        // The account name shows whole, its copy button after it inside the card.
        QTRY_COMPARE(mine->nameL()->text(), QString("账号：demo001"));
        QVERIFY(mine->nameL()->fontMetrics().horizontalAdvance(mine->nameL()->text()) <= mine->nameL()->width());
        QVERIFY(mine->copyBtn()->geometry().right() <= cardWidth - 8 * k);
        // The logout button is as wide as the cards, in their column.
        QCOMPARE(mine->logoutBtn()->parentWidget(), mine->infoView()->parentWidget());
        // Both share a parent, as just checked, so their x values can be compared as they are.
        QCOMPARE(mine->logoutBtn()->x(), mine->infoView()->x());
        QCOMPARE(mine->logoutBtn()->width(), mine->infoView()->width());
    }

    // The phone-binding form stands whole on its cover, its parts inside it and apart, in the
    // canvas of a landscape window as narrow as the form and in one narrower.
    void theBindingFormFitsItsCanvas_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("codeBeside");
        QTest::newRow("landscape canvas") << QSize(1334, 750) << true;
        QTest::newRow("small landscape canvas") << QSize(800, 450) << false;
    }
    void theBindingFormFitsItsCanvas()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, codeBeside);
        UserCentreStage s("demo002");
        // The phone is taken away in the sandbox before the centre opens. With a number bound,
        // showBangView would bring up the unbinding form instead.
        s.sandbox.sandbox().accounts().byName("demo002")->phone.clear();
        Screen::main().setSize(screen);
        TJSuUserVC *mine = s.open()->userVC();
        QTRY_COMPARE(mine->nameL()->text(), QString("账号：demo002"));
        mine->showBangView();
        TJSuBangView *form = mine->bangView();
        QVERIFY(form && form->isVisible());
        // The form is a child of its cover, so its geometry can be held against the cover's own
        // rectangle.
        const QRect cover = form->parentWidget()->rect();
        QVERIFY2(cover.contains(form->geometry()), qPrintable(QStringLiteral("%1 on %2").arg(form->width()).arg(cover.width())));
        // The cover dims the whole centre, its tab bar too, not the page alone.
        QWidget *centre = mine->tabBarController()->view();
        // The cover is measured in the centre's coordinates. If it were laid on the page alone,
        // the tab bar below would stay bright and open to taps.
        const QRect dimmed(form->parentWidget()->mapTo(centre, QPoint(0, 0)), cover.size());
        QVERIFY(dimmed.contains(centre->rect()));
        const QList<QWidget *> parts{form->numF(), form->codeF(), form->codeBtn(), form->commitBtn(), form->closeBtn()};
        for (QWidget *part : parts)
            QVERIFY2(form->rect().contains(part->geometry()), part->metaObject()->className());
        QVERIFY(!form->codeF()->geometry().intersects(form->codeBtn()->geometry()));
        // The wide canvas has room for the code button on the field's line, so both have the same
        // top. At 253 pixels the button goes to a line of its own, and the commit button has to
        // move below it.
        QCOMPARE(form->codeBtn()->y() == form->codeF()->y(), codeBeside);
        QVERIFY(form->commitBtn()->y() > form->codeBtn()->geometry().bottom());
    }

    void anAccountWithoutBadgesNicknameOrPhone()
    {
        UserCentreStage s("demo002");
        s.sandbox.sandbox().accounts().byName("demo002")->phone.clear();
        TJSuUserVC *mine = s.open()->userVC();
        QTRY_COMPARE(mine->nameL()->text(), QString("账号：demo002"));
        // With no nickname in the reply, the label shows its placeholder word and does not go
        // blank.
        QCOMPARE(mine->nickL()->text(), QString("昵称"));
        QVERIFY(mine->vipPic()->isHidden());
        QCOMPARE(mine->payPicLeft(), 5.0);
        QVERIFY(mine->msgNumL()->isHidden());
        QCOMPARE(mine->rzL()->text(), QString("未认证"));
        QCOMPARE(mine->mobileTitleL()->text(), QString("手机绑定"));
        QCOMPARE(mine->mobileL()->text(), QString("去绑定"));

        // No password reset without a phone.
        mine->showForgetView();
        // The form must not even be made: the reset goes through a texted code, and without a
        // phone there is nowhere to send one.
        QVERIFY(!mine->forgetView());
        QVERIFY(ChannelScreens::toasts(mine->view()).contains("请先绑定手机号"));
    }

    void aRefusedOrUnansweredLoadKeepsWhatThePageShowed()
    {
        // An account name that the sandbox does not know, so the load is answered, but with a
        // refusal.
        UserCentreStage s("nobody");
        TJSuUserVC *mine = s.open()->userVC();
        QTRY_VERIFY(ChannelScreens::toasts(mine->view()).contains("用户不存在"));
        QCOMPARE(mine->nickL()->text(), QString("昵称"));
        QVERIFY(mine->dic().isEmpty());

        // Points the service at a local port where no server is expected, so the second load fails
        // without an answer. The toast then comes from the program itself and not from a reply.
        Settings::setOverride("services", "channel_base", "http://127.0.0.1:1/sdkapicoupon2/");
        mine->loadData();
        QTRY_VERIFY(ChannelScreens::toasts(mine->view()).contains("服务器错误"));
    }

    void theSwitchesStoreWhatTheyShow()
    {
        UserCentreStage s;
        // The stored setting is the reverse of the switch: false means that automatic login is on,
        // so the switch must start selected. It is set before the centre opens, because the page
        // reads it when it is built.
        ShareVale::sharedInstance()->setIsNotAutoLogin(false);
        TJSuUserVC *mine = s.open()->userVC();
        QVERIFY(mine->autoLoginBtn()->isSelected());
        mine->autoLoginBtn()->click();
        QVERIFY(!mine->autoLoginBtn()->isSelected());
        QVERIFY(ShareVale::sharedInstance()->isNotAutoLogin());
        mine->autoLoginBtn()->click();
        QVERIFY(!ShareVale::sharedInstance()->isNotAutoLogin());

        // "取消" in the floating-button alert keeps the switch on and stores nothing.
        mine->doShowOrHideSuspenBtn();
        s.settle();
        QVERIFY(qobject_cast<AlertController *>(s.centre->presentedViewController())->tapAction("取消"));
        s.settle();
        QVERIFY(mine->suspendStatusBtn()->isSelected());
        QVERIFY(!ShareVale::sharedInstance()->isHideSuspend());
    }

    void rowsLeadToTheirPages_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("url");
        QTest::newRow("title levels") << 0 << "用户头衔等级说明" << TJEndpoints::url(TJEndpoints::Agreement_tx);
        QTest::newRow("smart service") << 12 << "智能客服" << TJEndpoints::serviceChatPage();
    }
    void rowsLeadToTheirPages()
    {
        QFETCH(int, tag);
        QFETCH(QString, title);
        QFETCH(QString, url);
        UserCentreStage s;
        TJSuUserVC *mine = s.open()->userVC();
        QVERIFY(mine->payPic()->hasTapAction());
        // Tag 0 has a method of its own, the one for the title levels. Other tags go through
        // goToOtherVC.
        if (tag == 0)
            mine->goToWebVc();
        else
            mine->goToOtherVC(tag);
        s.settle();
        auto *web = qobject_cast<TJSuWebVC *>(mine->navigationController()->topViewController());
        QVERIFY(web);
        QCOMPARE(web->name(), title);
        QVERIFY(web->isShowSuperVc());
        // For tag 0 the address is spelled out from the base address and the path, so a slip in
        // the endpoint's name would not be hidden by using that same name on both sides.
        QCOMPARE(web->url(), tag == 0 ? TJEndpoints::baseUrl() + "Agreement/tx" : url);
    }
};

// The phone and real-name overlays of the mine page against the sandbox.
class PhoneAndRealNameTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TamHelperBtn::resetForTesting(); }

    void unbindingThenBindingAPhoneWithTextedCodes()
    {
        UserCentreStage s;
        TJSuUserVC *mine = s.open()->userVC();
        QTRY_COMPARE(mine->mobileL()->text(), QString("138****0001"));

        // One method serves both directions: this account has a phone, so the unbinding form comes
        // up. After the unbinding below, the same call brings the binding form.
        mine->showBangView();
        TJSuJieView *jie = mine->jieView();
        QVERIFY(jie && jie->isVisible());
        QVERIFY(mine->coverView()->isVisible());
        // Without a code nothing is sent.
        jie->doCommit();
        QCOMPARE(ChannelScreens::toasts(jie), QStringList{"请输入验证码"});
        QCOMPARE(s.callsTo("Sdkhome/jiebang"), 0);
        // The code goes to the bound phone; the button counts down.
        jie->doGetCode();
        // The countdown begins when the sandbox has accepted the request, so it is waited for and
        // not expected at once.
        QTRY_VERIFY(jie->codeBtn()->isCounting());
        QCOMPARE(jie->codeBtn()->title(), QString("剩余30秒"));
        // A wrong code is refused by the server, and the field keeps what was typed. The form
        // stays open for another try, which the next lines make.
        jie->codeF()->setText("000000");
        jie->doCommit();
        QTRY_VERIFY(ChannelScreens::toasts(jie).contains("验证码错误"));
        QCOMPARE(jie->codeF()->text(), QString("000000"));
        jie->codeF()->setText("123456");
        jie->doCommit();
        QTRY_COMPARE(mine->mobileL()->text(), QString("去绑定"));
        QVERIFY(ChannelScreens::toasts(mine->view()).contains("解绑成功"));
        QVERIFY(s.sandbox.sandbox().accounts().byName("demo001")->phone.isEmpty());
        s.settle();
        // The cover goes away a little later than the row changes, hence the settle before this
        // check.
        QVERIFY(!mine->coverView()->isVisible());

        // Binding: the phone must have 11 characters, and must be free.
        mine->showBangView();
        TJSuBangView *bang = mine->bangView();
        QVERIFY(bang && bang->isVisible());
        // The centre's forms wear its purple, not the sign-in window's orange.
        QCOMPARE(bang->codeBtn()->currentBackgroundColor(), QColor(0x61, 0x37, 0xe7));
        // Ten digits and twelve digits fail on the length, on either side of the required 11. The
        // third row has a good length, so the check moves on to the missing code.
        const struct {
            const char *phone;
            const char *code;
            const char *toast;
        } refused[] = {{"1390000007", "123456", "请输入正确的手机号"},
                       {"139000000777", "123456", "请输入正确的手机号"},
                       {"13900000077", "", "请输入验证码"}};
        for (const auto &r : refused) {
            bang->numF()->setText(r.phone);
            bang->codeF()->setText(r.code);
            bang->doCommit();
            // Earlier toasts may still be listed, so only the newest is compared.
            QCOMPARE(ChannelScreens::toasts(bang).last(), QString(r.toast));
        }
        QCOMPARE(s.callsTo("Sdkhome/bdtel"), 0);
        bang->numF()->setText("13800000002");
        bang->doSendCode();
        QTRY_VERIFY(ChannelScreens::toasts(bang).contains("该手机号已被绑定"));
        // A refused number starts no countdown. The button keeps its first title and stays usable,
        // so the user can correct the number and ask again at once.
        QCOMPARE(bang->codeBtn()->title(), QString("获取验证码"));
        QVERIFY(bang->codeBtn()->isEnabled());

        bang->numF()->setText("13900000077");
        bang->doSendCode();
        QTRY_VERIFY(bang->codeBtn()->isCounting());
        // Thirty seconds on the test's clock end the countdown without real waiting. The title now
        // offers to send again, and the code already texted is still accepted below.
        s.stage.time().advance(30 * 1000);
        QCOMPARE(bang->codeBtn()->title(), QString("重新获取"));
        bang->codeF()->setText("123456");
        bang->doCommit();
        // The masked number shows at once, without a reload.
        QTRY_COMPARE(mine->mobileL()->text(), QString("139****0077"));
        QCOMPARE(mine->mobileTitleL()->text(), QString("更换手机号"));
        QVERIFY(ChannelScreens::toasts(mine->view()).contains("绑定成功"));
        QCOMPARE(s.sandbox.sandbox().accounts().byName("demo001")->phone, QString("13900000077"));
        // One request, the first load, for the whole run. Both the unbinding and the binding
        // changed the row without asking the server for the page again.
        QCOMPARE(s.callsTo("sdkhome/index"), 1);
    }

    // The forms are made once: closed and opened again within the 30 s between texted codes,
    // the form is the same one, its code button still counting.
    void aReopenedPhoneFormKeepsItsCodeCountdown()
    {
        UserCentreStage s;
        TJSuUserVC *mine = s.open()->userVC();
        QTRY_COMPARE(mine->mobileL()->text(), QString("138****0001"));
        mine->showBangView();
        // Held weakly, so a form deleted on closing would be noticed as null.
        QPointer<TJSuJieView> jie = mine->jieView();
        jie->doGetCode();
        QTRY_VERIFY(jie->codeBtn()->isCounting());
        s.stage.time().advance(5 * 1000);
        const QWidget *screen = Screen::main().widget();
        // A real tap at the button's place on the screen, which also shows that nothing lies over
        // it.
        TestSupport::tapAt(jie->closeBtn()->mapTo(screen, jie->closeBtn()->rect().center()));
        s.settle();
        QVERIFY(jie && !jie->isVisible());
        QVERIFY(!mine->coverView()->isVisible());

        s.stage.time().advance(4 * 1000);
        mine->showBangView();
        // The same object as before the close. A new form would have a fresh code button, and the
        // user could ask for another code within the waiting time.
        QCOMPARE(mine->jieView(), jie.data());
        QVERIFY(jie->isVisible() && mine->coverView()->isVisible());
        QVERIFY(!jie->codeBtn()->isEnabled());
        QCOMPARE(jie->codeBtn()->title(), QString("剩余20秒"));
        // Opening the form again must not send a second code by itself.
        QCOMPARE(s.callsTo("Sdkhome/yzm"), 1);
        // The remaining 20 seconds finish the count. Had reopening started it anew from 30, the
        // button would still be disabled here.
        s.stage.time().advance(20 * 1000);
        QCOMPARE(jie->codeBtn()->title(), QString("重新获取"));
        QVERIFY(jie->codeBtn()->isEnabled());
    }

    void theRealNameFormRefusesABadNumberAndVerifiesAGoodOne()
    {
        UserCentreStage s("demo002");
        TJSuUserVC *mine = s.open()->userVC();
        QTRY_COMPARE(mine->rzL()->text(), QString("未认证"));
        mine->goToRz();
        TJLoginRzView *form = mine->rzView();
        QVERIFY(form && form->isVisible());
        QVERIFY(form->isShowCover());

        form->nameF()->setText("张三");
        // The wrong check character passes the form and is refused by the service, so the page's
        // row has to keep saying that the account is not verified.
        form->codeF()->setText("110105194912310021");
        form->doCommit();
        QTRY_VERIFY(ChannelScreens::toasts(form).contains("身份证号码不正确"));
        QCOMPARE(mine->rzL()->text(), QString("未认证"));

        // The rules open over the form.
        form->showDetail();
        // The rules page becomes a child of the form and not of the mine page, so it lies above
        // the form and goes with it.
        QVERIFY(mine->webView() && mine->webView()->parentWidget() == form);
        QCOMPARE(mine->webView()->url(), TJEndpoints::baseUrl() + "Agreement/Information2");
        mine->webView()->goBack();

        // Only the number is typed again. The name must have outlived both the refusal and the
        // visit to the rules, or this commit would fail.
        form->codeF()->setText("11010519491231002X");
        form->doCommit();
        QTRY_COMPARE(mine->rzL()->text(), QString("已认证"));
        // The page's flag and its label must change together, since goToRz refuses to open the
        // form for a verified account.
        QVERIFY(mine->isRz());
        QVERIFY(ChannelScreens::toasts(mine->view()).contains("认证成功"));
        QVERIFY(s.sandbox.sandbox().accounts().byName("demo002")->realNameVerified);
    }
};

// The sub-account page against the sandbox: the list, folding rows, adding and renaming.
class SubAccountPageTest : public QObject
{
    Q_OBJECT

    static QStringList nicknames(TJSuSubNameVC *page)
    {
        QStringList names;
        for (const TJSuSubNameModel &row : page->dataSource())
            names << row.nickname;
        return names;
    }

    // Types name into the open dialog and presses "确认" (or "取消").
    static void answer(UserCentreStage &s, const QString &title, const QString &name, const QString &action = "确认")
    {
        // The dialog is presented a moment after the call that asks for it, so it is looked up
        // after a settle. The second settle, at the end, lets it go before the caller continues.
        s.settle();
        auto *alert = qobject_cast<AlertController *>(s.centre->presentedViewController());
        // A failed QVERIFY returns from this helper, not from the test that called it. The test is
        // marked as failed but runs on, so later failures may only follow from this one.
        QVERIFY(alert);
        QCOMPARE(alert->title(), title);
        QCOMPARE(alert->textFields().first()->placeholder(), QString("名称不能超过8个字符"));
        alert->textFields().first()->setText(name);
        QVERIFY(alert->tapAction(action));
        s.settle();
    }

    // The sub-account page pushed from the mine page once both have loaded; nullptr when not.
    TJSuSubNameVC *openPage(UserCentreStage &s)
    {
        TJSuUserVC *mine = s.open()->userVC();
        // The first load has to be in before the page is left. A plain condition is used here
        // instead of a QtTest macro, because those return without a value and this method must
        // return a pointer.
        if (!TestSupport::waitFor([&] { return !mine->dic().isEmpty(); }))
            return nullptr;
        mine->goToSubNameVC();
        s.settle();
        auto *page = qobject_cast<TJSuSubNameVC *>(mine->navigationController()->topViewController());
        if (!page || !TestSupport::waitFor([&] { return !page->dataSource().isEmpty(); }))
            return nullptr;
        return page;
    }

private slots:
    void cleanup() { TamHelperBtn::resetForTesting(); }

    void listsTheSubAccountsWithTheirRolesAndFoldsRowsOneByOne()
    {
        UserCentreStage s;
        // Marked in the sandbox before the page loads, so the second row and not the first has to
        // show the last-used label.
        s.sandbox.sandbox().accounts().byName("demo001")->subAccounts[1].lastUsed = true;
        TJSuSubNameVC *page = openPage(s);
        QVERIFY(page);
        QCOMPARE(page->title(), QString("小号管理"));
        QCOMPARE(page->nameL()->text(), QString("demo001"));
        QVERIFY(page->iconView()->imageURL().toString().endsWith("/images/avatar.png"));
        QCOMPARE(nicknames(page), (QStringList{"勇者一号", "勇者二号", "逍遥小号"}));

        TableView *table = page->tableView();
        // The table makes its cells during layout, so asking for a cell before this could give
        // null.
        table->layoutIfNeeded();
        auto *first = static_cast<TJSuSuNameCell *>(table->cellForRowAt({0, 0}));
        auto *second = static_cast<TJSuSuNameCell *>(table->cellForRowAt({0, 1}));
        QVERIFY(first && second);
        QVERIFY(first->lastL()->isHidden());
        QVERIFY(!second->lastL()->isHidden());
        QVERIFY(first->titlesView()->isHidden());
        QCOMPARE(first->roleL()->text(), QString("角色名：剑影"));
        QCOMPARE(first->levelL()->text(), QString("等级：45"));
        QCOMPARE(first->serverL()->text(), QString("区服：一区 青云"));
        // The name and the last-used mark stand on the fold button's line.
        const auto onTheButtonsLine = [](TJSuSuNameCell *cell) {
            // Vertical centres are compared, not tops, because the texts and the button have
            // different heights. One pixel is left for rounding.
            const int line = cell->btn()->geometry().center().y();
            return qAbs(cell->nameL()->geometry().center().y() - line) <= 1
                   && qAbs(cell->lastL()->geometry().center().y() - line) <= 1;
        };
        QVERIFY(onTheButtonsLine(first));
        QVERIFY(onTheButtonsLine(second));

        // The buttons stand at the page's foot, as wide as the cards, and the list fills the
        // column down to them: a short list leaves no blank band under the page's actions.
        QWidget *root = page->view();
        // Brings widgets with different parents into the page's coordinates, where their edges can
        // be compared.
        const auto frameIn = [root](QWidget *w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); };
        const auto underTheList = [&] {
            // Row 2 is the last of the three sub-accounts. The cell and the frames are looked up
            // at each call, so the same check holds before and after a row unfolds.
            auto *last = static_cast<TJSuSuNameCell *>(table->cellForRowAt({0, 2}));
            const QRect card = frameIn(last->bgView());
            const QRect add = frameIn(page->addBtn());
            const QRect logout = frameIn(page->logoutBtn());
            const double k = PointScale::of(root);
            // Read from the top: both buttons keep the card's left and right edges, the add button
            // is under the last card, logout under the add button, at most 20 points remain to the
            // page's foot, and at most 16 between list and add button.
            return qAbs(add.left() - card.left()) <= 1 && qAbs(add.right() - card.right()) <= 1 && add.top() > card.bottom()
                   && logout.top() > add.bottom() && root->height() - logout.bottom() <= 20 * k
                   && add.top() - frameIn(table).bottom() <= 16 * k;
        };
        QVERIFY(underTheList());

        first->btn()->click();
        table->layoutIfNeeded();
        QVERIFY(underTheList());
        // Unfolding adds 30 points for the line of details, 66 to 96, to the tapped row alone.
        QCOMPARE(table->rectForRow({0, 0}).height(), 96.0);
        QCOMPARE(table->rectForRow({0, 1}).height(), 66.0);
        // Fetched again, because the table may have put another cell in this row when it laid out
        // the new height.
        first = static_cast<TJSuSuNameCell *>(table->cellForRowAt({0, 0}));
        QVERIFY(!first->titlesView()->isHidden());
        QCOMPARE(first->btnBottom(), 40.0);
        QVERIFY(onTheButtonsLine(first));
        first->btn()->click();
        table->layoutIfNeeded();
        QCOMPARE(table->rectForRow({0, 0}).height(), 66.0);
    }

    // An unfolded row on the narrowest page (a 1024x576 window) shows role, level and server
    // whole, side by side, below the fold button.
    void anUnfoldedSubAccountShowsItsDetailsWholeOnANarrowPage()
    {
        TJSuSuNameCell cell;
        TJSuSubNameModel model;
        model.nickname = "勇者一号";
        model.rolename = "剑影";
        model.rolelevel = "45";
        model.zonename = "一区 青云";
        model.isShow = true;
        cell.setModel(model);
        // 576 * 9 / 16 = 324 is the width of the canvas in that window, and 96 is the height of an
        // unfolded row. The cell is tested by itself, without a table or a server.
        cell.resize(324, 96);
        const QList<Label *> details{cell.roleL(), cell.levelL(), cell.serverL()};
        // The labels lie inside the titles view, so they are held against its size placed at 0, 0
        // and not against its geometry in the cell.
        const QRect line(QPoint(0, 0), cell.titlesView()->size());
        for (int i = 0; i < details.size(); ++i) {
            QVERIFY2(!details.at(i)->isTruncated(), qPrintable(details.at(i)->displayedText()));
            QVERIFY(line.contains(details.at(i)->geometry()));
            if (i > 0)
                QVERIFY(details.at(i)->geometry().left() >= details.at(i - 1)->geometry().right());
        }
        const QRect button = cell.btn()->geometry();
        const QRect titles = cell.titlesView()->geometry();
        QVERIFY(!button.intersects(titles));
    }

    void addingTakesOneToEightCharactersAndTheServersRefusals()
    {
        UserCentreStage s;
        TJSuSubNameVC *page = openPage(s);
        QVERIFY(page);
        // Opening the page has already asked for the list, so later requests are counted from
        // here.
        const int listed = s.callsTo("Sdkhome/myxiaohao");

        // Too long, empty, or cancelled: nothing is sent.
        page->addSubName();
        // Nine characters, one over the limit. The dialog accepts the typing, and the page refuses
        // it after the confirmation.
        answer(s, "添加新小号", "一二三四五六七八九");
        QVERIFY(ChannelScreens::toasts(page->view()).contains("请输入有效字符"));
        page->addSubName();
        answer(s, "添加新小号", "");
        page->addSubName();
        answer(s, "添加新小号", "取消的名", "取消");
        QCOMPARE(s.callsTo("login/addxiaohao"), 0);

        // A name taken is refused with the server's message.
        page->addSubName();
        answer(s, "添加新小号", "勇者一号");
        QTRY_VERIFY(ChannelScreens::toasts(page->view()).contains("小号小号名称已存在"));
        const ChannelReceived &sent = s.sandbox.sandbox().channelReceived().last();
        QCOMPARE(sent.path, QString("login/addxiaohao"));
        // The whole set of fields is compared, so one too many fails as well as one missing. The
        // order is that of the sorted keys, not the order of sending.
        QCOMPARE(sent.fields.keys(), (QStringList{"c", "e", "f", "x", "z"}));

        // Eight characters are taken; the list loads again, every row folded.
        page->tableView()->layoutIfNeeded();
        // One row is unfolded on purpose. Otherwise the check that rows are folded after the
        // reload would hold without any reload.
        static_cast<TJSuSuNameCell *>(page->tableView()->cellForRowAt({0, 0}))->btn()->click();
        page->addSubName();
        answer(s, "添加新小号", "一二三四五六七八");
        QTRY_COMPARE(nicknames(page).size(), 4);
        QCOMPARE(nicknames(page).last(), QString("一二三四五六七八"));
        // One more list request than at the start: the name accepted caused it, while the refused,
        // empty and cancelled ones did not load the list again.
        QCOMPARE(s.callsTo("Sdkhome/myxiaohao"), listed + 1);
        for (const TJSuSubNameModel &row : page->dataSource())
            QVERIFY(!row.isShow);
    }

    void renamingARowAndItsRefusal()
    {
        UserCentreStage s;
        TJSuSubNameVC *page = openPage(s);
        QVERIFY(page);
        // The row is selected by a direct call, as a tap on it would do. The new name belongs to
        // the second row, so the server turns it down.
        page->didSelectRowAt(page->tableView(), {0, 0});
        answer(s, "修改小号昵称", "勇者二号");
        QTRY_VERIFY(ChannelScreens::toasts(page->view()).contains("小号名称已存在"));

        page->didSelectRowAt(page->tableView(), {0, 0});
        answer(s, "修改小号昵称", "  ");
        // Two spaces are not stopped by the page: this is the second request, after the refused
        // name, and the message comes back from the server.
        QTRY_COMPARE(s.callsTo("Sdkhome/editxiaohao"), 2);
        QTRY_VERIFY(ChannelScreens::toasts(page->view()).contains("名称不能超过8个字符"));

        page->didSelectRowAt(page->tableView(), {0, 0});
        answer(s, "修改小号昵称", "阿强");
        // The new name must be in the list shown and, on the next line, in the sandbox's account,
        // so a change made on the page alone would not pass.
        QTRY_COMPARE(nicknames(page).first(), QString("阿强"));
        QCOMPARE(s.sandbox.sandbox().accounts().byName("demo001")->subAccounts.first().nickname, QString("阿强"));
    }
};

// Each of the four test classes above has its line here. Add one for a new class.
H5HOST_TEST(UserCentreTabBarTest)
H5HOST_TEST(SubAccountPageTest)
H5HOST_TEST(MinePageTest)
H5HOST_TEST(PhoneAndRealNameTest)

#include "tst_usercentre.moc"
