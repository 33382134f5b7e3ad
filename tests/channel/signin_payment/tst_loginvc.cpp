/*
 * Drives the sign-in window through whole sessions with Qt Test, from opening over the game to the
 * four values handed back when a sub-account is accepted. Many tests use Road, which opens the
 * window through the facade and gathers its reports; others script the server's replies with
 * FakeChannelServer and open the window directly. Delays and animations are stepped with
 * advance(), while replies are awaited with waitFor(), so a sequence alternates the two: wait for
 * a state, move the clock, wait again. Settings, the current window and the screen are shared by
 * the process, so cleanup() resets them after each test and tests that loop over cases clear them
 * between rows.
 */
#include "SandboxFixture.h"

#include "AlertController.h"
#include "Application.h"
#include "Animator.h"
#include "Button.h"
#include "Dispatch.h"
#include "Label.h"
#include "LogCapture.h"
#include "FakeChannelServer.h"
#include "ModalActivityIndicator.h"
#include "NavigationController.h"
#include "NetWorkManager.h"
#include "PhotoAlbum.h"
#include "Screen.h"
#include "ScrollView.h"
#include "Screenshot.h"
#include "Settings.h"
#include "ShareVale.h"
#include "TJGameOverView.h"
#include "TJLoginRzView.h"
#include "TJLoginVC.h"
#include "TJLoginWebView.h"
#include "TJNoticeVC.h"
#include "TJPhoneLoginView.h"
#include "TJPwdLoginView.h"
#include "TJQuickLoginHandOver.h"
#include "TJQuickLoginView.h"
#include "TJRandomLoginView.h"
#include "TJSuForgetView.h"
#include "TJSuWebVC.h"
#include "TJSubView.h"
#include "TJSubViewCell.h"
#include "TableView.h"
#include "TJmsSDK.h"
#include "TJUserCentreLink.h"
#include "TJSession.h"
#include "TamHelperBtn.h"
#include "TamMessage.h"
#include "TestRegistry.h"
#include "TextField.h"
#include "TextView.h"
#include "UserDefaults.h"
#include "View.h"
#include "Window.h"
#include "tamDWEGzipUtillity.h"

#include <QAccessible>
#include <QDir>
#include <QJsonArray>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QScopeGuard>
#include <QTest>

namespace {

ShareVale &store()
{
    // The instance is looked up on each call and not kept, because tests destroy it midway with
    // distroyInstance(); a stored reference would point at the old object afterwards.
    return *ShareVale::sharedInstance();
}

// Declared ahead of its definition because Road::toPicker() calls it from inside the struct.
TJNoticeVC *noticePage(TJLoginVC *vc);

// The game's window, the sandbox, and what the sign-in window reports to the facade's caller.
struct Road {
    // Members are built in the order written and destroyed in reverse, so the sandbox stands
    // before the log capture begins and outlasts it.
    SandboxFixture f;
    // Counts channel requests by path, which lets a test assert that nothing was sent as well as
    // that something was.
    LogCapture log;
    // The success block's values in its own order: login time, sub-account user name, sign,
    // real-name status. It is replaced and not appended to, so a second report would leave the
    // size at 4 and show only in the values.
    QList<QJsonValue> success;
    // Appended to, so the count tells reports apart: a refused sign-in followed by a refused
    // registration gives size 2.
    QList<QPair<qint64, QString>> failures;

    // The screen gets its size and the game's window its root before any sign-in window exists.
    // Registration has to come before open(), which goes through the facade and then expects
    // TJLoginVC::current() to be set.
    Road()
    {
        Screen::main().setSize(QSize(1334, 750));
        Screen::main().widget()->show();
        Window::applicationWindow()->setRootViewController(new ViewController);
        Window::applicationWindow()->makeKeyAndVisible();
        TJLoginVC::registerWithSDK();
    }

    // Opens the window through the facade and lets the card spring in.
    TJLoginVC *open()
    {
        // Both blocks capture this and write into the Road, so they may run only while it stands.
        TJmsSDK::loadLoginViewResultSuccess(
            [this](const QJsonValue &t, const QJsonValue &u, const QJsonValue &g, const QJsonValue &rz) {
                success = {t, u, g, rz};
            },
            [this](qint64 code, const QString &message) { failures.append({code, message}); });
        // Once this time has passed the card's transform is the identity again, which the first
        // test checks; sizes and positions read earlier could be those of a card still in motion.
        f.time.advance(600);
        return TJLoginVC::current();
    }

    // True while an indicator stands over the card. It tells that a request was started as well as
    // that the road has come to rest.
    bool busy(TJLoginVC *vc) { return ModalActivityIndicator::of(vc->loginView()); }
    bool settled(TJLoginVC *vc)
    {
        // When nothing was sent there is no indicator, so the condition holds from the start.
        return TestSupport::waitFor([&] { return !busy(vc); });
    }

    // Signs demo001 in with the password and walks past the notice to the picker.
    void toPicker(TJLoginVC *vc)
    {
        // The stored style turns 1 when the sign-in is accepted, and the one-second delay before
        // the next step starts from there. Advancing the clock before that wait would spend the
        // second before the delay had begun.
        vc->pwdLoginWithName("demo001", "demo1234");
        QVERIFY(TestSupport::waitFor([] { return store().loginStyle() == 1; }));
        f.time.advance(1000);
        // A QVERIFY that fails in a helper returns from the helper only: the test is marked
        // failed, but the caller's next statement still runs.
        QVERIFY(TestSupport::waitFor([&] { return noticePage(vc) != nullptr; }));
        noticePage(vc)->doCloseBtnClick();
        QVERIFY(TestSupport::waitFor([&] { return !vc->subNameView()->dataSource().isEmpty(); }));
    }

    // Waits for the picker, then picks the sub-account and lets the window report and close.
    void pick(TJLoginVC *vc, const QString &username)
    {
        TJSubView *picker = vc->subNameView();
        QVERIFY(TestSupport::waitFor([&] { return !picker->dataSource().isEmpty(); }));
        // The rows are copied once so that both iterators belong to the same list, and so that the
        // picked row stays valid while the picker works on it.
        const QList<TJSubViewModel> rows = picker->dataSource();
        const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                      [&](const TJSubViewModel &m) { return m.username == username; });
        // An unknown user name ends here, before the iterator is dereferenced.
        QVERIFY(row != rows.cend());
        // Hands the model to the picker directly, without a tap on the row, so the row need not be
        // scrolled into view.
        picker->checkLoginDataWithModel(*row);
    }
};

// The texts of the toasts shown over view.
QStringList toasts(QWidget *view)
{
    // A toast is a box in view with a label in the box, so a label counts when its grandparent is
    // view. Another label nested at that depth would be listed too, which is why callers ask
    // contains() and do not compare the whole list.
    QStringList texts;
    for (Label *label : view->findChildren<Label *>()) {
        if (label->parentWidget() && label->parentWidget()->parentWidget() == view)
            texts << label->text();
    }
    // A toast shown for view that stands around it (view had no room free of its texts).
    for (QWidget *box : TamMessage::toastsFor(view)) {
        // Boxes standing in view were already collected by the loop above; adding them here would
        // list their texts twice.
        if (box->parentWidget() == view)
            continue;
        if (auto *label = box->findChild<Label *>())
            texts << label->text();
    }
    return texts;
}

bool shows(QWidget *widget)
{
    // isVisibleTo() follows the hidden flags up to the window, so the answer does not depend on
    // the window itself being on screen. It says nothing about being covered by another widget,
    // which seen() checks. Null counts as not shown.
    return widget && widget->isVisibleTo(widget->window());
}

// What the player sees at a point of the screen: the deepest shown widget there, the one
// stacked last first, whether or not it takes taps (a toast does not).
QWidget *seenAt(QWidget *root, const QPoint &point)
{
    // Qt keeps sibling widgets in stacking order with the topmost last, so walking backwards meets
    // the upper one first.
    const QObjectList children = root->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto *child = qobject_cast<QWidget *>(*it);
        // Children that are not widgets cast to null and are passed over, and so are separate
        // windows, whose geometry is not in this parent's coordinates. The point is moved into the
        // child's system on the way down: (50, 40) over a child at (30, 10) becomes (20, 30).
        if (child && !child->isHidden() && !child->isWindow() && child->geometry().contains(point))
            return seenAt(child, point - child->pos());
    }
    // No shown child covers the point, so the widget itself is what is seen there.
    return root;
}

// The toast showing text, wherever it was put, or nullptr.
QWidget *toastOf(const QString &text)
{
    // Searches from the screen's widget, so the toast is found whichever window it was put on. The
    // first label with exactly this text wins and its parent is taken as the toast's box, so the
    // text should be one that no ordinary label carries.
    for (Label *label : Screen::main().widget()->findChildren<Label *>()) {
        if (label->text() == text && label->parentWidget())
            return label->parentWidget();
    }
    return nullptr;
}

// A toast the player can read: shown, and over everything else at its middle.
// Opens a sign-in window over the game straight through the window, its failures gathered.
TJLoginVC *openGatheringFailures(QList<QPair<QString, QJsonValue>> &failures)
{
    Screen::main().setSize(QSize(1334, 750));
    Screen::main().widget()->show();
    Window::applicationWindow()->makeKeyAndVisible();
    // The window's own failure block passes the message first and the code as a JSON value, for
    // instance "501" as a string, where the facade passes a number first. The list is captured by
    // reference, so it must outlive the window; the callers delete the window before their list
    // goes.
    TJLoginVC::loadAlterLoginVCResultSuccess(
        {}, [&failures](const QString &message, const QJsonValue &code) { failures.append({message, code}); });
    return TJLoginVC::current();
}

// Maps the toast's middle to the screen and asks seenAt() what lies there. The toast or something
// inside it, such as its label, passes; a card or dim lying over it gives another widget and
// fails. Only the middle is tested, so a toast covered just at an edge still counts as seen.
bool seen(QWidget *toast)
{
    if (!toast || !toast->isVisible())
        return false;
    QWidget *screen = Screen::main().widget();
    QWidget *top = seenAt(screen, toast->mapTo(screen, toast->rect().center()));
    return top == toast || toast->isAncestorOf(top);
}


// The notice page now shown over the window, or nullptr.
TJNoticeVC *noticePage(TJLoginVC *vc)
{
    // Closing the page takes it out of the child controllers, so a null result is also how a test
    // learns that the notice has gone.
    for (ViewController *child : vc->childViewControllers()) {
        if (auto *notice = dynamic_cast<TJNoticeVC *>(child))
            return notice;
    }
    return nullptr;
}

// A panel that closes itself may stay a child of the card and only be hidden, so both its parent
// and its hidden flag are asked. Null covers a panel not made yet. The flag is the panel's own:
// one lying on a hidden card still counts, and the card has to be checked apart.
bool onCard(TJLoginVC *vc, QWidget *panel)
{
    return panel && panel->parentWidget() == vc->loginView() && !panel->isHidden();
}

} // namespace

// Qt Test runs each private slot as one test in the order declared, except cleanup(), which it
// calls after each of them.
class TJLoginVCTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs also when a check has ended a test early, and after the test's local objects are gone,
    // so a Road has already been destroyed by then.
    void cleanup() { TestSupport::resetProcessState(); }

    void opensOverTheGameWithItsCardAndPages()
    {
        Road road;
        // The floating button is put up before the window opens; otherwise finding it hidden
        // afterwards would prove nothing.
        TJSession::begin();
        TamHelperBtn::show();
        TJLoginVC *vc = road.open();
        QVERIFY(vc);
        QVERIFY(TamHelperBtn::shared()->isHidden());
        Window *window = vc->keyWindow();
        QVERIFY(window && shows(window));
        // The sign-in window lies on top without becoming the key window, and its dim is black at
        // 128 of 255, so the game stays visible beneath.
        QVERIFY(!window->isKeyWindow());
        QCOMPARE(window->backgroundColor(), QColor(0, 0, 0, 128));
        QCOMPARE(vc->loginView()->transform(), QTransform());
        // In points at the card's scale.
        const double k = TJLoginVC::cardScale(vc->view());
        // Scales a rectangle given in points by k and allows one pixel on each measure, since
        // widgets sit on whole pixels. On this 1334 by 750 screen k is about 1.306, so a width of
        // 300 points becomes 391.9 and a shown width of 392 passes.
        const auto near = [](const QRectF &shown, const QRectF &points, double k) {
            const QRectF want(points.topLeft() * k, points.size() * k);
            return qAbs(shown.left() - want.left()) <= 1 && qAbs(shown.top() - want.top()) <= 1 &&
                   qAbs(shown.width() - want.width()) <= 1 && qAbs(shown.height() - want.height()) <= 1;
        };
        QVERIFY(qAbs(vc->loginView()->frame().width() - 300 * k) < 0.5);
        QVERIFY(qAbs(vc->loginView()->cornerRadius() - 8 * k) < 0.01);

        QStringList titles;
        // Tags 10, 11 and 12 number the pages from left to right, and the object names are built
        // from them. Other tests find the tabs by the same names.
        for (int tag : {10, 11, 12}) {
            auto *button = vc->btnsView()->findChild<Button *>(QStringLiteral("pageButton%1").arg(tag));
            QVERIFY(button && button->property("tag").toInt() == tag);
            titles << button->title();
        }
        QCOMPARE(titles, (QStringList{"手机登录", "账号登录", "一键注册"}));
        QCOMPARE(vc->nowBtn(), vc->oneBtn());
        QVERIFY(near(QRectF(QPointF(0, 0), vc->scrollView()->frame().size()), QRectF(0, 0, 300, 270), k));
        // Three pages of 300 points stand side by side, hence 900 in all and left edges at 0, 300
        // and 600.
        QVERIFY(qAbs(vc->scrollView()->contentSize().width() - 900 * k) <= 1);
        QVERIFY(near(vc->phoneView()->frame(), QRectF(0, 0, 300, 270), k));
        QVERIFY(near(vc->pwdView()->frame(), QRectF(300, 0, 300, 270), k));
        QVERIFY(near(vc->randomView()->frame(), QRectF(600, 0, 300, 270), k));
        QVERIFY(shows(vc->quickBtn()));
        // No stored sign-in style: nothing is sent.
        TestSupport::drainEvents();
        // Events were drained first, so a sign-in queued by the opening would have been counted by
        // now.
        QCOMPARE(road.log.channelRequestsTo("login/dologin"), 0);
    }

    void pageButtonsAndSwipesSelectPages()
    {
        Road road;
        TJLoginVC *vc = road.open();
        Button *third = vc->btnsView()->findChild<Button *>("pageButton12");
        vc->doTypeBtnClick(third);
        // A page is the card's width.
        const double page = vc->scrollView()->width();
        // The third page is the one with index 2, so its left edge lies two card widths into the
        // strip.
        QCOMPARE(vc->scrollView()->contentOffset(), QPointF(2 * page, 0));
        QVERIFY(third->isSelected() && !vc->oneBtn()->isSelected());
        QCOMPARE(vc->indicator()->center().x(), third->center().x());
        // It underlines the whole title, not the middle of it.
        QVERIFY(vc->indicator()->width() >= QFontMetricsF(third->font()).horizontalAdvance(third->currentTitle()));
        // The selected one again: nothing moves.
        vc->scrollView()->setContentOffset(QPointF(2 * page - 10, 0));
        // The strip was pushed 10 pixels off its page beforehand. Had the tap scrolled again, the
        // offset would have snapped back to 2 * page.
        vc->doTypeBtnClick(third);
        QCOMPARE(vc->scrollView()->contentOffset(), QPointF(2 * page - 10, 0));

        vc->scrollView()->setContentOffset(QPointF(page, 0));
        // Setting the offset stands for the drag, and the tab is chosen when the scrolling comes
        // to rest, so the signal is emitted by hand. An offset of one page gives index 1 and
        // therefore tag 11.
        emit vc->scrollView()->didEndDecelerating();
        QCOMPARE(vc->nowBtn()->property("tag").toInt(), 11);
        QVERIFY(!third->isSelected());
    }

    void automaticSignInOnlyAfterAPasswordSignInWithItSwitchedOn()
    {
        // The first row is the one that signs in; each other row changes a single setting from it,
        // so a failing row names the condition that was not honoured.
        struct Row {
            const char *name;
            quint64 style;
            bool notAuto;
            const char *password;
            int sent;
        };
        for (const Row &row : {Row{"style 1", 1, false, "demo1234", 1}, Row{"switched off", 1, true, "demo1234", 0},
                               Row{"after a logout", 2, false, "demo1234", 0},
                               Row{"no password kept", 1, false, nullptr, 0}}) {
            // A Road for each row starts the request count at zero.
            Road road;
            // Stored values are written before open(), because the window decides on the automatic
            // sign-in while opening.
            store().setUserName("demo001");
            store().setPassWord(row.password ? QString::fromLatin1(row.password) : QString());
            store().setLoginStyle(row.style);
            store().setIsNotAutoLogin(row.notAuto);
            TJLoginVC *vc = road.open();
            // The indicator has to be up straight after opening exactly when a request is
            // expected, before the reply has been waited for.
            QVERIFY2(road.busy(vc) == (row.sent == 1), row.name);
            road.settled(vc);
            QVERIFY2(road.log.channelRequestsTo("login/dologin") == row.sent, row.name);
            // The next row sets all four values again, so it does not lean on what this one
            // stored.
            ShareVale::distroyInstance();
        }
    }

    void refusedSignInsAreReportedWhileTheFormsStay()
    {
        Road road;
        // Style 2 does not sign in by itself, so the refused attempt below is the first request.
        // It also gives the refusal a value to leave alone, which is checked further down.
        store().setLoginStyle(2);
        TJLoginVC *vc = road.open();
        vc->pwdLoginWithName("demo001", "wrong-pw");
        QVERIFY(road.busy(vc));
        QVERIFY(TestSupport::waitFor([&] { return !road.failures.isEmpty(); }));
        QVERIFY(!road.busy(vc));
        QVERIFY(!road.failures.first().second.isEmpty());
        // The caller and the player get the same text: what the failure block received is also the
        // toast on the card.
        QVERIFY(toasts(vc->loginView()).contains(road.failures.first().second));
        QCOMPARE(store().loginStyle(), 2u);
        QVERIFY(shows(vc->scrollView()));

        // A refused registration reports "-8" and keeps what was typed.
        vc->randomView()->nameF()->setText("demo001");
        vc->randomView()->pwdF()->setText("abc12345");
        vc->doRegisterWithName("demo001", "abc12345");
        QVERIFY(TestSupport::waitFor([&] { return road.failures.size() == 2; }));
        QCOMPARE(road.failures.last().first, qint64(-8));
        QCOMPARE(vc->randomView()->nameF()->text(), QString("demo001"));
        QVERIFY(road.success.isEmpty());
        // Neither refusal closes the window; it is still the current one.
        QVERIFY(TJLoginVC::current() == vc);
    }

    void passwordRoadThroughNoticeAndPickerReportsTheSubAccount()
    {
        Road road;
        // With hiding switched off the floating button has to appear after the report. The
        // opposite setting has a test of its own.
        store().setIsHideSuspend(false);
        TJLoginVC *vc = road.open();
        // QPointer turns null when its object is deleted, which lets the end of the test see that
        // both the window and its controller are gone.
        QPointer<Window> window = vc->keyWindow();
        QPointer<TJLoginVC> alive = vc;
        vc->pwdLoginWithName("demo001", "demo1234");
        QVERIFY(TestSupport::waitFor([&] { return store().loginStyle() == 1; }));
        QCOMPARE(store().userName(), QString("demo001"));
        QVERIFY(!vc->loginData().sid.isEmpty());
        // The indicator stays while the road goes on, until the notice answers.
        QVERIFY(road.busy(vc));
        // The two steps, 999 and then 1, pin the delay to exactly one second: no notice request
        // before, and one due after it.
        road.f.time.advance(999);
        QCOMPARE(road.log.channelRequestsTo("Sdkmsg/getmsg"), 0);
        road.f.time.advance(1);
        // A notice id not seen before: shown, and its id kept.
        QVERIFY(TestSupport::waitFor([&] { return noticePage(vc); }));
        QVERIFY(!road.busy(vc));
        // The card is hidden while the notice is up and comes back with the picker on it.
        QVERIFY(vc->loginView()->isHidden());
        QVERIFY(noticePage(vc)->textView()->text().startsWith("演示服公告"));
        QCOMPARE(store().noticeId(), QString("1"));
        noticePage(vc)->doCloseBtnClick();
        QVERIFY(TestSupport::waitFor([&] { return !noticePage(vc); }));
        QVERIFY(onCard(vc, vc->subNameView()) && !vc->loginView()->isHidden());
        QVERIFY(!shows(vc->quickBtn()));

        road.pick(vc, "xh100001");
        // An accepted sub-account first sends the card away. The block must not have run while
        // that animation is still going on, so the animation is waited for and success is then
        // found empty.
        QVERIFY(TestSupport::waitFor([&] { return Animator::shared().isAnimating(vc->loginView()); }));
        QCOMPARE(store().subUserName(), QString("xh100001"));
        QVERIFY(road.success.isEmpty()); // after the card has left
        // The card takes 300 ms to leave; the extra frame lets the step that completes the
        // animation run.
        road.f.time.advance(300 + Animator::FrameMs);
        QCOMPARE(road.success.size(), 4);
        // The reported values are compared with the row they came from. value(0) yields a
        // default-built model if the list were empty, so a missing row fails the comparisons and
        // does not crash.
        const TJSubViewModel picked = vc->subNameView()->dataSource().value(0);
        QCOMPARE(road.success.value(1), QJsonValue("xh100001"));
        QCOMPARE(road.success.value(0), QJsonValue(picked.login_time));
        QCOMPARE(road.success.value(2), QJsonValue(picked.sign));
        QCOMPARE(road.success.value(3), QJsonValue(vc->loginData().rzStatus));
        QCOMPARE(store().isRz().toString(), vc->loginData().rzStatus);
        QVERIFY(!TamHelperBtn::shared()->isHidden());
        QVERIFY(TamHelperBtn::shared()->timer() && TamHelperBtn::shared()->timer()->isActive());
        QCOMPARE(TamHelperBtn::shared()->loginData().sid, vc->loginData().sid);

        // The window fades out and goes with its controller.
        road.f.time.advance(300 + Animator::FrameMs);
        // This is a second animation, after the report. Deletion is awaited through the event loop
        // and not expected right after the clock step.
        QVERIFY(TestSupport::waitFor([&] { return !window && !alive; }));
        QVERIFY(!TJLoginVC::current());

        // The floating button opens the user centre (here a plain page in its place) and hides.
        static struct : TJUserCentreLink {
            ViewController *userCentreWithLogoutBlock(std::function<void()>) override { return new ViewController; }
            void closeWithSession() override {}
        } userCentre;
        // The link is handed over by address, so the object is static and stays valid after this
        // test returns.
        TJUserCentreLink::setShared(&userCentre);
        TamHelperBtn::shared()->doShowHelperVC();
        QVERIFY(TestSupport::waitFor([&] { return TamHelperBtn::shared()->isHidden(); }));
        QCOMPARE(road.failures, {});
    }

    void noticeIsShownWhenItsStatusIsOneOrItsIdIsNew()
    {
        // The rule the rows check: a notice with content is shown when its status is 1, as text or
        // as number, or when its id differs from the stored one. The stored id changes only when
        // the notice is shown, so status 0 with id 8 over a stored 7 is shown and leaves 8, while
        // id 9 without content leaves 7.
        struct Row {
            const char *name;
            QJsonValue status;
            QString id;
            QString stored;
            QJsonValue content;
            bool shown;
            QString storedAfter;
        };
        const QList<Row> rows{
            {"status 1, same id", "1", "7", "7", "公告", true, "7"},
            {"status 0, same id", "0", "7", "7", "公告", false, "7"},
            {"status 0, new id", "0", "8", "7", "公告", true, "8"},
            {"numeric status 1", 1, "7", "7", "公告", true, "7"},
            {"no content", "1", "9", "7", QJsonValue::Null, false, "7"},
        };
        for (const Row &row : rows) {
            TestSupport::ManualClockScope time;
            FakeChannelServer server;
            // A "z" of 1 makes the sign-in accepted, and an "rz" of "0" lets it go on to the
            // notice without the real-name form.
            server.reply("login/dologin", QJsonObject{{"z", 1}, {"b", "demo001"}, {"rz", "0"}, {"nrz", "1"}});
            server.reply("Sdkmsg/getmsg", QJsonObject{{"code", 1}, {"data", QJsonObject{{"status", row.status},
                                                                                         {"id", row.id},
                                                                                         {"content", row.content}}}});
            // An empty list still brings the picker up, which is why this test looks for the panel
            // on the card and not for rows.
            server.reply("login/xiaohao", QJsonObject{{"code", 0}, {"msg", "暂无小号"}});
            Screen::main().setSize(QSize(1334, 750));
            Window::applicationWindow()->makeKeyAndVisible();
            store().setNoticeId(row.stored);
            TJLoginVC::loadAlterLoginVCResultSuccess({}, {});
            TJLoginVC *vc = TJLoginVC::current();
            vc->pwdLoginWithName("demo001", "pw");
            QVERIFY(TestSupport::waitFor([&] { return store().loginStyle() == 1; }));
            time.advance(1000);
            // Waits for either outcome. Waiting for the notice alone would use up the whole wait
            // on the rows where none is shown.
            QVERIFY2(TestSupport::waitFor([&] { return noticePage(vc) || onCard(vc, vc->subNameView()); }), row.name);
            QVERIFY2(bool(noticePage(vc)) == row.shown, row.name);
            QVERIFY2(store().noticeId() == row.storedAfter, row.name);
            // Each row opens its own window and stores its own id, so the reset is needed inside
            // the loop and not just in cleanup().
            TestSupport::resetProcessState();
        }
    }

    void realNameFormComesAfterOneSecondWhenTheReplyAsksForIt()
    {
        // Only "1" asks for the form; "0" and an empty value both go straight on to the notice
        // request.
        for (const QString rz : {"1", "0", ""}) {
            TestSupport::ManualClockScope time;
            FakeChannelServer server;
            server.reply("login/dologin", QJsonObject{{"z", 1}, {"b", "demo002"}, {"rz", rz}, {"nrz", "0"}});
            // Code 0 means there is no notice, so the road continues to the picker with no page to
            // close.
            server.reply("Sdkmsg/getmsg", QJsonObject{{"code", 0}});
            server.reply("login/xiaohao", QJsonObject{{"code", 0}, {"msg", "暂无小号"}});
            Screen::main().setSize(QSize(1334, 750));
            TJLoginVC::loadAlterLoginVCResultSuccess({}, {});
            TJLoginVC *vc = TJLoginVC::current();
            vc->pwdLoginWithName("demo002", "pw");
            QVERIFY(TestSupport::waitFor([&] { return store().loginStyle() == 1; }));
            time.advance(999);
            // The form may not have been made yet at this moment; onCard() answers false for null.
            QVERIFY(!onCard(vc, vc->rzView()));
            time.advance(1);
            if (rz == "1") {
                QVERIFY(onCard(vc, vc->rzView()));
                QCOMPARE(vc->rzView()->loginData().userName, QString("demo002"));
                // The notice request waits for the form to finish, so none may have been sent
                // while it is open.
                QCOMPARE(server.requestsTo("Sdkmsg/getmsg").size(), 0);
                // The rules page opens as a panel over the form.
                vc->goToDetailWebVc();
                QCOMPARE(vc->webView()->parentWidget(), vc->rzView());
                vc->goToReceiveWebVcWithUrl("https://example.invalid/reward");
                QCOMPARE(vc->webView()->parentWidget(), vc->rzView());
                // Closing the form continues the road like an accepted submission.
                vc->rzView()->doClose();
            }
            QVERIFY2(TestSupport::waitFor([&] { return onCard(vc, vc->subNameView()); }), qPrintable(rz));
            // With or without the form, each road asks for the notice once.
            QCOMPARE(server.requestsTo("Sdkmsg/getmsg").size(), 1);
            TestSupport::resetProcessState();
        }
    }

    void registrationSavesAMaskedPictureOfTheWindowThenSignsIn()
    {
        Road road;
        TJLoginVC *vc = road.open();
        const QDir album(PhotoAlbum::folder());
        // The album folder need not exist yet, which counts as no pictures. Comparing with this
        // count keeps the check independent of pictures already there.
        const int before = album.exists() ? int(album.entryList(QDir::Files).size()) : 0;
        vc->randomView()->nameF()->setText("newplayer1");
        vc->randomView()->pwdF()->setText("abc12345");
        // The password is put in clear text on purpose, so the check after the picture shows that
        // the field was put back as the player had it.
        vc->randomView()->pwdF()->setSecureTextEntry(false);
        vc->doRegisterWithName("newplayer1", "abc12345");
        QVERIFY(TestSupport::waitFor([&] { return toasts(vc->view()).contains("注册成功，已截图"); }));
        QCOMPARE(int(QDir(PhotoAlbum::folder()).entryList(QDir::Files).size()), before + 1);
        QVERIFY(!vc->randomView()->pwdF()->isSecureTextEntry()); // shown again after the picture
        // The picture is saved at once, but the sign-in follows a second later; no request may
        // have gone out before the clock moves.
        QCOMPARE(road.log.channelRequestsTo("login/dologin"), 0);
        road.f.time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return store().loginStyle() == 1; }));
        QCOMPARE(store().userName(), QString("newplayer1"));
    }

    void theRegistrationPictureShowsThePasswordMasked()
    {
        Road road;
        TJLoginVC *vc = road.open();
        // The registration page must be the one in the card, or the field would be in neither
        // picture and both captures would look alike.
        vc->doTypeBtnClick(vc->btnsView()->findChild<Button *>("pageButton12"));
        TextField *pwd = vc->randomView()->pwdF();
        pwd->setText("abc12345");
        pwd->setSecureTextEntry(false);
        // Two reference pictures, one clear and one masked. That they differ proves the field is
        // really in the picture, so equality with the masked one means something.
        const QImage clear = Screenshot::capture(vc->keyWindow());
        pwd->setSecureTextEntry(true);
        const QImage masked = Screenshot::capture(vc->keyWindow());
        pwd->setSecureTextEntry(false);
        QVERIFY(clear != masked);

        const QImage taken = vc->captureImageFromView(vc->keyWindow());
        QCOMPARE(taken, masked);
        QVERIFY(!pwd->isSecureTextEntry());
        QCOMPARE(taken.devicePixelRatio(), vc->keyWindow()->devicePixelRatioF());
    }

    void anAlbumErrorSignsInAtOnce()
    {
        Road road;
        // A file where the album folder should be: the picture cannot be saved.
        const QString folder = PhotoAlbum::folder();
        QDir(folder).removeRecursively();
        // The parent folder is made afresh, since the blocking file could not be created without
        // it.
        QDir().mkpath(QFileInfo(folder).path());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        TJLoginVC *vc = road.open();
        vc->doRegisterWithName("newplayer2", "abc12345");
        // The clock is not moved here: when saving fails, the sign-in goes out without the
        // one-second wait that follows a saved picture.
        QVERIFY(TestSupport::waitFor([&] { return road.log.channelRequestsTo("login/dologin") == 1; }));
        QVERIFY(!toasts(vc->view()).contains("注册成功，已截图"));
        // The file is taken away so that the album folder can be created again in its place.
        QFile::remove(folder);
    }

    void quickSignInUsesTheHandedBackCredentialsOnce()
    {
        Road road;
        TJLoginVC *vc = road.open();
        // Nothing handed back: nothing sent.
        vc->quickLogin();
        TestSupport::drainEvents();
        QCOMPARE(road.log.channelRequestsTo("login/dologin"), 0);

        // A refused quick sign-in stores nothing.
        TJQuickLoginHandOver::shared().begin();
        // The URL carries a marker, the name and the password joined by '&'. begin() comes first
        // in both hand-overs here, so that one is pending when the URL arrives.
        TJmsSDK::applicationOpenURLOptions(RawURL(TJmsSDK::urlScheme() + "://TARVO_QUICK&demo001&bad-pw"), {});
        QVERIFY(TestSupport::waitFor([&] { return road.failures.size() == 1; }));
        // No user name and style 0 are what the store held before, so the refused credentials left
        // no trace that a later opening would use.
        QVERIFY(store().userName().isEmpty());
        QCOMPARE(store().loginStyle(), 0u);

        // The link works as a switch: one click brings the panel in place of the pages and the
        // next brings the pages back.
        vc->quickBtn()->click();
        QVERIFY(onCard(vc, vc->quickView()));
        // The panel stands in for the pages and their tabs: no row of tabs with none chosen
        // over it, and back on the pages the tab they show is selected again.
        QVERIFY(!vc->nowBtn()->isSelected());
        QVERIFY(!shows(vc->btnsView()));
        // Nor does the page under it show a line (the agreement) past or through it.
        QVERIFY(!shows(vc->phoneView()));
        // The hint breaks between its sentences only: no word or mark left alone on a line.
        for (Label *hint : vc->quickView()->findChildren<Label *>()) {
            if (!hint->text().contains("游戏盒子登录"))
                continue;
            // Each line is measured by itself against the label's width; one that was too long
            // would be wrapped or cut at a place the text did not choose.
            for (const QString &line : hint->text().split('\n'))
                QVERIFY2(hint->fontMetrics().horizontalAdvance(line) <= hint->width(), qPrintable(line));
        }
        vc->quickBtn()->click();
        QVERIFY(vc->nowBtn()->isSelected());
        QVERIFY(shows(vc->btnsView()));
        QVERIFY(!vc->indicator()->isHidden());
        QVERIFY(shows(vc->phoneView()));
        vc->quickBtn()->click();
        QVERIFY(onCard(vc, vc->quickView()));
        TJQuickLoginHandOver::shared().begin();
        TJmsSDK::applicationOpenURLOptions(RawURL(TJmsSDK::urlScheme() + "://TARVO_QUICK&demo001&demo1234"), {});
        QVERIFY(TestSupport::waitFor([&] { return store().loginStyle() == 1; }));
        QCOMPARE(store().userName(), QString("demo001"));
        // The credentials were used up by the sign-in, so taking them again yields nothing and
        // they cannot be sent twice.
        QVERIFY(!TJQuickLoginHandOver::shared().takeCredentials());
        QVERIFY(!shows(vc->quickView()));
    }

    // The quick panel in the pages' place keeps their lines: its button where the pages' main
    // buttons stand, its title's middle on the tabs' middle.
    void theQuickPanelKeepsThePagesLines()
    {
        Road road;
        TJLoginVC *vc = road.open();
        vc->quickBtn()->click();
        QVERIFY(shows(vc->quickView()));
        QWidget *card = vc->loginView();
        // Gives a widget's rectangle in the card's coordinates, because the buttons and labels
        // compared have different parents. Within this test the name hides the onCard() function
        // above, which answers a yes or no question.
        const auto onCard = [card](QWidget *w) { return QRect(w->mapTo(card, QPoint(0, 0)), w->size()); };
        const QRect quick = onCard(vc->quickView()->quickBtn());
        const QRect main = onCard(vc->pwdView()->loginBtn());
        // The password page lies beside the card's visible part, so its left edge says nothing
        // here; only the top and the height are compared.
        QVERIFY2(qAbs(quick.top() - main.top()) <= 1 && quick.height() == main.height(),
                 qPrintable(QString("quick button at %1, main at %2").arg(quick.top()).arg(main.top())));
        const auto *title = vc->quickView()->findChild<Label *>();
        // The first label found is taken as the title, and the text check makes sure that it is.
        QVERIFY(title && title->text() == "快速登录");
        QVERIFY(qAbs(onCard(const_cast<Label *>(title)).center().y() - onCard(vc->oneBtn()).center().y()) <= 2);
    }

    // Neither the game-box app nor anything that opens its download page: the panel says so.
    void theQuickPanelSaysWhenTheDownloadPageCannotOpen()
    {
        Road road;
        TJLoginVC *vc = road.open();
        // A handler that returns false stands for a system where nothing can open the page.
        Application::sharedApplication().setURLHandler("http", [](const RawURL &) { return false; });
        vc->quickBtn()->click();
        vc->quickView()->quickBtn()->click();
        QVERIFY(TestSupport::waitFor(
            [&] { return toasts(vc->quickView()).contains("无法打开游戏盒子下载页面，请检查是否安装了浏览器"); }));
        // The failed opening must also end the hand-over, or the app would go on counting on
        // credentials that cannot come.
        QVERIFY(!TJQuickLoginHandOver::shared().isPending());
        // The handler belongs to the shared application object, so it is taken off again before
        // other tests open links.
        Application::sharedApplication().setURLHandler("http", nullptr);
    }

    void theAgreementPageIsPushedOnTheWindowsNavigation()
    {
        Road road;
        TJLoginVC *vc = road.open();
        // The agreement links of the phone and registration pages.
        for (auto link : {std::function<void()>([vc] { vc->phoneView()->goToWebVc(); }),
                          std::function<void()>([vc] { vc->randomView()->goToWebVc(); })}) {
            const int before = int(vc->navigationController()->viewControllers().size());
            link();
            // Each push is allowed to finish before the next link is followed, so the pages are
            // counted with the navigation at rest.
            road.f.time.advance(NavigationController::PushMs);
            QCOMPARE(int(vc->navigationController()->viewControllers().size()), before + 1);
        }
        auto *page = dynamic_cast<TJSuWebVC *>(vc->navigationController()->topViewController());
        QVERIFY(page);
        QCOMPARE(page->name(), QString("用户协议"));
        QVERIFY(page->isShowSuperVc());
        QCOMPARE(page->url(), SandboxClient::channelBase() + "Agreement/xieyi");
        // The page must lie in the sign-in window; pushed in the game's window it would be behind
        // the card and the dim.
        QVERIFY(page->view()->window() == vc->view()->window());
    }

    void oneReportAWindowAndTheButtonStaysHiddenWhenAskedButTheHeartbeatStarts()
    {
        Road road;
        store().setIsHideSuspend(true);
        TJLoginVC *vc = road.open();
        // The models are built by hand and no sign-in is made, so this test exercises the report
        // alone.
        TJSubViewModel first{"一号", "xh1", "sg1", "1700000000", "1"};
        TJSubViewModel second{"二号", "xh2", "sg2", "1700000001", "0"};
        // A second accepted sub-account while the card leaves changes nothing.
        vc->callBackLoginWithModel(first);
        // The clock has not moved since the first call, so the card is still leaving when the
        // second account arrives.
        vc->callBackLoginWithModel(second);
        road.f.time.advance(300 + Animator::FrameMs);
        // The values are those of the first account. The last one is empty because no sign-in
        // reply has supplied a real-name status.
        QCOMPARE(road.success, (QList<QJsonValue>{"1700000000", "xh1", "sg1", ""}));
        QCOMPARE(store().subUserName(), QString("xh1"));
        QVERIFY(TamHelperBtn::shared()->isHidden());
        // The timer exists although the button is hidden: the setting concerns the button and not
        // the timer.
        QVERIFY(TamHelperBtn::shared()->timer());
    }

    void aRefusedSubAccountReturnsToTheForms()
    {
        Road road;
        TJLoginVC *vc = road.open();
        vc->pwdLoginWithName("demo001", "demo1234");
        QVERIFY(TestSupport::waitFor([] { return store().loginStyle() == 1; }));
        road.f.time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return noticePage(vc); }));
        noticePage(vc)->doCloseBtnClick();
        road.pick(vc, "xh100003"); // frozen
        AlertController *alert = nullptr;
        QVERIFY(TestSupport::waitFor([&] {
            // The alert is fetched inside the condition, so the pointer used afterwards is the one
            // that ended the wait.
            alert = dynamic_cast<AlertController *>(vc->presentedViewController());
            return alert != nullptr;
        }));
        QCOMPARE(alert->title(), QString("提示"));
        // The alert slides in and later out, and each movement is run to its end before the test
        // goes on, first to the tap and then to the checks.
        road.f.time.advance(ViewController::CoverVerticalMs);
        QVERIFY(alert->tapAction("确定"));
        road.f.time.advance(ViewController::CoverVerticalMs);
        QVERIFY(TestSupport::waitFor([&] { return !onCard(vc, vc->subNameView()); }));
        QVERIFY(TestSupport::waitFor([&] { return shows(vc->quickBtn()); }));
        QVERIFY(shows(vc->scrollView()) && !vc->loginView()->isHidden());
        QVERIFY(road.success.isEmpty());

        // Another sign-in walks the road again: the picker lists the account afresh.
        store().setLoginStyle(0);
        // The style was put back to 0 because the first sign-in had left it at 1; the wait below
        // would otherwise be met before the second reply arrived.
        vc->pwdLoginWithName("demo001", "demo1234");
        QVERIFY(TestSupport::waitFor([] { return store().loginStyle() == 1; }));
        road.f.time.advance(1000);
        // No notice stands in the way this time: its id was stored on the first pass.
        QVERIFY(TestSupport::waitFor([&] { return onCard(vc, vc->subNameView()); }));
        road.pick(vc, "xh100002");
        QVERIFY(TestSupport::waitFor([] { return store().subUserName() == "xh100002"; }));
        road.f.time.advance(300 + Animator::FrameMs);
        QCOMPARE(road.success.value(1), QJsonValue("xh100002"));
    }

    void theNextLaunchSignsInByItselfUntilALogout()
    {
        // The password has to survive a new store instance, and these tests keep off a keyring
        // that is not their own.
        if (!TestSupport::hasPrivateKeyring())
            QSKIP("the stored password lives in the keyring");
        Road road;
        const auto relaunchAndOpen = [&] {
            // Deleting the window takes its controller with it, and dropping the store's instance
            // makes the next access read the stored values back, as a fresh start would.
            delete TJLoginVC::current()->keyWindow();
            ShareVale::distroyInstance(); // as a new process finds it
            return road.open();
        };
        TJLoginVC *vc = road.open();
        vc->pwdLoginWithName("demo001", "demo1234");
        QVERIFY(TestSupport::waitFor([] { return store().loginStyle() == 1; }));
        // The password is in the keyring, never in the defaults file.
        QFile defaults(UserDefaults::standard().filePath());
        QVERIFY(defaults.open(QIODevice::ReadOnly));
        QVERIFY(!defaults.readAll().contains("demo1234"));

        vc = relaunchAndOpen();
        QVERIFY(road.busy(vc));
        QVERIFY(TestSupport::waitFor([&] { return vc->loginData().userName == "demo001"; }));
        // The log spans the relaunch because the Road is the same: one request from the form and
        // one from the automatic sign-in.
        QCOMPARE(road.log.channelRequestsTo("login/dologin"), 2);
        QVERIFY(road.failures.isEmpty());

        TJmsSDK::LoginOut();
        QCOMPARE(store().loginStyle(), 2u);
        vc = relaunchAndOpen();
        QVERIFY(!road.busy(vc));
        TestSupport::drainEvents();
        // The count stays at 2 after the logout, so the third opening sent nothing.
        QCOMPARE(road.log.channelRequestsTo("login/dologin"), 2);
    }

    // The sign-in window lies over the game's window without being opaque: a picker message
    // put on the front-most window fell behind its card and dim.
    void aRefusedSubAccountNameShowsOverThePicker()
    {
        Road road;
        TJLoginVC *vc = road.open();
        road.toPicker(vc);
        // The number of rows is kept to show that a refused name adds none to the list.
        const int rows = int(vc->subNameView()->dataSource().size());
        vc->subNameView()->addSubNameWithName("勇者一号");
        QVERIFY(TestSupport::waitFor([] { return toastOf("小号名称已存在") != nullptr; }));
        QVERIFY(seen(toastOf("小号名称已存在")));
        QCOMPARE(int(vc->subNameView()->dataSource().size()), rows);
    }

    // A list or creation the server never answered left an empty picker with no word and no
    // way on.
    void aPickerRequestThatFailsSaysSoAndLeavesAWayOn()
    {
        // First the list itself goes unanswered; then the list is answered as empty and the
        // creation goes unanswered. The two end differently: back to the forms, or staying on the
        // picker.
        for (const bool listFails : {true, false}) {
            TestSupport::ManualClockScope time;
            FakeChannelServer server;
            server.reply("login/dologin", QJsonObject{{"z", 1}, {"b", "demo001"}, {"rz", "0"}, {"nrz", "1"}});
            server.reply("Sdkmsg/getmsg", QJsonObject{{"code", 0}});
            if (listFails)
                server.drop("login/xiaohao");
            else
                server.reply("login/xiaohao", QJsonObject{{"code", 0}, {"msg", "暂无小号"}});
            server.drop("login/addxiaohao");
            Screen::main().setSize(QSize(1334, 750));
            Screen::main().widget()->show();
            Window::applicationWindow()->makeKeyAndVisible();
            TJLoginVC::loadAlterLoginVCResultSuccess({}, {});
            TJLoginVC *vc = TJLoginVC::current();
            time.advance(600);
            vc->pwdLoginWithName("demo001", "pw");
            QVERIFY(TestSupport::waitFor([] { return store().loginStyle() == 1; }));
            time.advance(1000);
            // The picker comes onto the card before its list is known, so it can be waited for
            // even where the list request fails.
            QVERIFY(TestSupport::waitFor([&] { return onCard(vc, vc->subNameView()); }));
            if (listFails) {
                // Back to the forms, whose sign-in loads the picker again.
                QVERIFY(TestSupport::waitFor([] { return toastOf("服务器错误") != nullptr; }));
                QVERIFY(seen(toastOf("服务器错误")));
                QVERIFY(TestSupport::waitFor([&] { return shows(vc->quickBtn()); }));
                QVERIFY(!onCard(vc, vc->subNameView()));
                QVERIFY(shows(vc->scrollView()));
            } else {
                // The message about the empty list is awaited first, so the creation starts from a
                // picker whose loading has ended.
                QVERIFY(TestSupport::waitFor([] { return toastOf("暂无小号") != nullptr; }));
                vc->subNameView()->addSubNameWithName("勇者");
                QVERIFY(TestSupport::waitFor([] { return toastOf("服务器错误") != nullptr; }));
                QVERIFY(seen(toastOf("服务器错误")));
                // An indicator left behind would lie over the add button and block the next try.
                QVERIFY(!ModalActivityIndicator::of(vc->subNameView()));
                // The picker stays, and its add button tries again.
                QVERIFY(onCard(vc, vc->subNameView()) && shows(vc->subNameView()->addBtn()));
            }
            // The window goes while the clock and the server it was opened with still stand.
            delete vc->keyWindow();
            TestSupport::resetProcessState();
        }
    }

    // Forms that close themselves only hide: the card must not count them as shown.
    void theFormsComeBackWholeAfterARealNameRoadEndsInARefusedSubAccount()
    {
        TestSupport::ManualClockScope time;
        FakeChannelServer server;
        server.reply("login/dologin", QJsonObject{{"z", 1}, {"b", "demo002"}, {"rz", "1"}, {"nrz", "0"}});
        server.reply("login/idcheck", QJsonObject{{"z", 1}, {"nrz", "1"}, {"frz", 0}});
        server.reply("Sdkmsg/getmsg", QJsonObject{{"code", 0}});
        server.reply("login/xiaohao", QJsonObject{{"code", 1}, {"data", QJsonArray{QJsonObject{
                                                                  {"nickname", "冻结"}, {"username", "xh9"}}}}});
        server.reply("Index/adddllog", QJsonObject{{"a", 0}, {"b", "该小号已被冻结"}});
        Screen::main().setSize(QSize(1334, 750));
        Screen::main().widget()->show();
        Window::applicationWindow()->setRootViewController(new ViewController);
        Window::applicationWindow()->makeKeyAndVisible();
        TJLoginVC::loadAlterLoginVCResultSuccess({}, {});
        TJLoginVC *vc = TJLoginVC::current();
        time.advance(600);
        // The card's size is taken before the road begins. At the end it must be the same, which
        // fails if a form that merely hid itself is still counted in the layout.
        const QSizeF whole = QSizeF(vc->loginView()->size());
        QVERIFY(qAbs(whole.height() - (TJLoginVC::ButtonsHeight + TJLoginVC::PageHeight) * TJLoginVC::cardScale(vc->view())) <= 1);
        // The quick sign-in link keeps clear of the card's bottom edge and of the button above it.
        const Button *link = vc->quickBtn();
        const double textHeight = QFontMetricsF(link->font()).height();
        // The link's area is taller than its words, so the distances are measured from the text,
        // which is centred in it. A button 40 high at y 100 with text 16 high has its words from
        // 112 to 128.
        const double linkTop = link->y() + (link->height() - textHeight) / 2;
        const double linkBottom = linkTop + textHeight;
        QVERIFY2(whole.height() - linkBottom >= 16, qPrintable(QString::number(whole.height() - linkBottom)));
        const QWidget *signIn = vc->pwdView()->loginBtn();
        // The button sits inside a page, so its lower edge is mapped to the card before it is
        // compared with the link. The page's sideways place does not matter for that.
        const double buttonBottom = signIn->mapTo(vc->loginView(), QPoint(0, signIn->height())).y();
        QVERIFY2(linkTop - buttonBottom >= 10, qPrintable(QString::number(linkTop - buttonBottom)));

        vc->pwdLoginWithName("demo002", "pw");
        QVERIFY(TestSupport::waitFor([] { return store().loginStyle() == 1; }));
        time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return onCard(vc, vc->rzView()); }));
        vc->rzView()->nameF()->setText("张三");
        vc->rzView()->codeF()->setText("11010519491231002X");
        vc->rzView()->doCommit();
        QVERIFY(TestSupport::waitFor([&] { return !vc->subNameView()->dataSource().isEmpty(); }));
        vc->subNameView()->checkLoginDataWithModel(vc->subNameView()->dataSource().first());
        AlertController *alert = nullptr;
        QVERIFY(TestSupport::waitFor([&] {
            alert = dynamic_cast<AlertController *>(vc->presentedViewController());
            return alert != nullptr;
        }));
        time.advance(ViewController::CoverVerticalMs);
        QVERIFY(alert->tapAction("确定"));
        time.advance(ViewController::CoverVerticalMs);
        QVERIFY(TestSupport::waitFor([&] { return !onCard(vc, vc->subNameView()); }));
        TestSupport::drainEvents();
        QVERIFY(shows(vc->quickBtn()));
        QCOMPARE(QSizeF(vc->loginView()->size()), whole);
        QVERIFY(shows(vc->scrollView()));
    }

    void thePasswordResetFormCoversTheQuickRow()
    {
        Road road;
        TJLoginVC *vc = road.open();
        vc->doTypeBtnClick(vc->btnsView()->findChild<Button *>("pageButton11"));
        vc->pwdView()->forgetPwd();
        TestSupport::drainEvents();
        TJSuForgetView *reset = vc->pwdView()->forgetView();
        QVERIFY(shows(reset));
        QVERIFY(!shows(vc->quickBtn()));
        // The reset form hides the quick link but leaves the card at its full height, tabs and
        // page together.
        QVERIFY(qAbs(vc->loginView()->height() - (TJLoginVC::ButtonsHeight + TJLoginVC::PageHeight) * TJLoginVC::cardScale(vc->view())) <= 1);
        // A tap where the row stood opens no quick sign-in panel.
        QWidget *screen = Screen::main().widget();
        TestSupport::tapAt(vc->loginView()->mapTo(screen, QPoint(150, int(vc->loginView()->height()) + 15)));
        QVERIFY(!shows(vc->quickView()));

        reset->doClose();
        TestSupport::drainEvents();
        QVERIFY(shows(vc->quickBtn()));
        QVERIFY(qAbs(vc->loginView()->height() - (TJLoginVC::ButtonsHeight + TJLoginVC::PageHeight) * TJLoginVC::cardScale(vc->view())) <= 1);
    }

    void anAcceptedRealNameFormsStatusReachesTheSuccessBlock()
    {
        Road road;
        TJLoginVC *vc = road.open();
        vc->pwdLoginWithName("demo002", "demo1234");
        QVERIFY(TestSupport::waitFor([] { return store().loginStyle() == 1; }));
        // The sign-in reply says "0". This is the value that the accepted form has to replace by
        // the end.
        QCOMPARE(vc->loginData().rzStatus, QString("0"));
        road.f.time.advance(1000);
        QVERIFY(onCard(vc, vc->rzView()));
        vc->rzView()->nameF()->setText("张三");
        vc->rzView()->codeF()->setText("11010519491231002X");
        vc->rzView()->doCommit();
        QVERIFY(TestSupport::waitFor([&] { return noticePage(vc) || onCard(vc, vc->subNameView()); }));
        // Whether a notice comes first depends on the server's answer, so both ways to the picker
        // are accepted.
        if (noticePage(vc))
            noticePage(vc)->doCloseBtnClick();
        road.pick(vc, "xh100004");
        QVERIFY(TestSupport::waitFor([] { return store().subUserName() == "xh100004"; }));
        road.f.time.advance(300 + Animator::FrameMs);
        QCOMPARE(road.success.size(), 4);
        // The report and the store both carry "1", the status after the form, and not the one from
        // the sign-in reply.
        QCOMPARE(road.success.value(3), QJsonValue("1"));
        QCOMPARE(store().isRz().toString(), QString("1"));
    }

    // A reply that cannot be read took the refusal road with an empty text: the player
    // pressed "登录" and saw nothing.
    void anUnreadableSignInReplySaysServerError()
    {
        // asUnreachable marks the bodies that give no usable reply and are reported with code
        // "501". The last row can be read but is a refusal without words, so only its message is
        // checked.
        struct Row {
            const char *name;
            QByteArray body;
            bool asUnreachable;
        };
        // A run of one repeated byte packs very small but unpacks to 1024 bytes more than the
        // limit allows, so it is the limit that stops it and not the size sent.
        const QByteArray huge = *tamDWEGzipUtillity::gzipData(
            QByteArray(tamDWEGzipUtillity::kMaxInflatedSize + 1024, 'x'));
        // Used just for encode(); the server that answers is made anew for each row.
        FakeChannelServer encoder(false);
        const QList<Row> rows{{"garbled", "garbage", true},
                              {"over the inflate cap", huge, true},
                              {"a list, not a reply", encoder.encode(QJsonArray{1}), true},
                              {"refused without a text", encoder.encode(QJsonObject{{"z", 0}}), false}};
        for (const Row &row : rows) {
            TestSupport::ManualClockScope time;
            FakeChannelServer server;
            server.replyRaw("login/dologin", row.body);
            QList<QPair<QString, QJsonValue>> failures;
            TJLoginVC *vc = openGatheringFailures(failures);
            time.advance(600);
            vc->pwdLoginWithName("demo001", "pw");
            QVERIFY2(TestSupport::waitFor([&] { return !failures.isEmpty(); }), row.name);
            QVERIFY2(toasts(vc->loginView()).contains("服务器错误"), row.name);
            QVERIFY2(seen(toastOf("服务器错误")), row.name);
            if (row.asUnreachable)
                QVERIFY2(failures.first() == qMakePair(QString("服务器错误"), QJsonValue("501")), row.name);
            QCOMPARE(store().loginStyle(), 0u);
            // The window is deleted before the failure list goes out of scope, since its block
            // writes into that list.
            delete vc->keyWindow();
            TestSupport::resetProcessState();
        }
    }

    // The automatic sign-in with a server that does not answer in time, or refuses the
    // connection: the player is told the network could not be reached, the password stays in
    // the form, and 登录 tries again, which signs in once the server answers.
    void aSignInThatCannotReachTheServerKeepsThePasswordForAnotherTry()
    {
        for (const bool refused : {false, true}) {
            const char *row = refused ? "refused" : "timed out";
            TestSupport::ManualClockScope time;
            FakeChannelServer server;
            if (refused)
                Settings::setOverride("services", "channel_base", FakeChannelServer::refusedBaseUrl());
            else
                server.stall("login/dologin");
            store().setUserName("demo001");
            store().setPassWord("demo1234");
            // Style 1 with a stored name and password makes the window sign in while opening, so
            // the test presses no button for the first try.
            store().setLoginStyle(1);
            QList<QPair<QString, QJsonValue>> failures;
            TJLoginVC *vc = openGatheringFailures(failures);
            if (!refused) {
                // The request must have reached the server before the clock jumps; only then does
                // the step run out that request's own timeout.
                QVERIFY2(server.waitForRequests(1), row);
                time.advance(NetWorkManager::kTimeoutMs);
            }
            QVERIFY2(TestSupport::waitFor([&] { return !failures.isEmpty(); }), row);
            QVERIFY2(toasts(vc->loginView()).contains("网络连接失败，请检查网络后重试"), row);
            // An unreachable network has its own words and must not be mixed up with a reply that
            // could not be read.
            QVERIFY2(!toasts(vc->loginView()).contains("服务器错误"), row);
            QCOMPARE(vc->pwdView()->nameF()->text(), QString("demo001"));
            QCOMPARE(vc->pwdView()->pwdF()->text(), QString("demo1234"));

            // The server is back.
            server.useAsChannelBase();
            // The count is cleared so that the next wait for one request is met by the retry and
            // not by the first attempt.
            server.clearRequests();
            server.reply("login/dologin", QJsonObject{{"z", 0}, {"x", "answered"}});
            vc->pwdView()->loginBtn()->click();
            QVERIFY2(server.waitForRequests(1), row);
            // In the request "z" carries the name and "b" the password. Both come from the form,
            // which shows that the failure had not emptied it.
            QCOMPARE(server.lastRequest().value("z").toString(), QString("demo001"));
            QCOMPARE(server.lastRequest().value("b").toString(), QString("demo1234"));
            QVERIFY2(TestSupport::waitFor([&] { return failures.size() == 2; }), row);
            QCOMPARE(failures.last().first, QString("answered"));
            delete vc->keyWindow();
            TestSupport::resetProcessState();
        }
    }

    // The pages stand side by side in one strip: those scrolled out of the card are not shown,
    // to the player or to a screen reader.
    void onlyThePagesInTheCardAreShowing()
    {
        Road road;
        TJLoginVC *vc = road.open();
        // Asks for both the accessible state and real visibility. A widget with no accessible
        // interface counts as not showing.
        const auto showing = [](QWidget *widget) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            return accessible && !accessible->state().invisible && widget->isVisible();
        };
        QVERIFY(showing(vc->phoneView()->phoneF()));
        QVERIFY(!showing(vc->pwdView()->nameF()));
        QVERIFY(!showing(vc->randomView()->nameF()));

        vc->doTypeBtnClick(vc->btnsView()->findChild<Button *>("pageButton12"));
        QVERIFY(!showing(vc->phoneView()->phoneF()));
        QVERIFY(!showing(vc->pwdView()->nameF()));
        QVERIFY(showing(vc->randomView()->nameF()));

        // Half-way through a swipe both pages in the card show.
        vc->scrollView()->setContentOffset(QPointF(450, 0));
        // At this size a page is about 392 pixels wide, so an offset of 450 shows the strip from
        // 450 to 842. The second page covers 392 to 784 and the third 784 to 1176, so both reach
        // into the card, while the first has ended.
        QVERIFY(showing(vc->pwdView()->nameF()));
        QVERIFY(showing(vc->randomView()->nameF()));
        QVERIFY(!showing(vc->phoneView()->phoneF()));
    }

    // In a window larger than the default the card, its tabs and pages and the picker are
    // drawn at the card's scale (half as fast again as the window's point scale) and take
    // their taps there, the notice in design units; at the default
    // size they stand as built, the page shown kept across the change.
    void theCardGrowsWithALargerWindow()
    {
        Road road;
        TJLoginVC *vc = road.open();
        // The guard puts the size back also when a check ends the test early, so that later tests
        // do not start on the large screen.
        const auto restore = qScopeGuard([] { Screen::main().setSize(QSize(1334, 750)); });
        const auto near = [](double value, double expected) { return qAbs(value - expected) <= 1; };
        QWidget *screen = Screen::main().widget();
        // Taps the screen at the view's middle and does not call the view, so it fails when the
        // view is drawn elsewhere or is covered.
        const auto tap = [screen](QWidget *view) { TestSupport::tapAt(view->mapTo(screen, view->rect().center())); };
        Button *third = vc->btnsView()->findChild<Button *>("pageButton12");
        // The card is 54 % of the window's short side high, at every size.
        const auto scaleIn = [](const QSize &window) { return 0.54 * qMin(window.width(), window.height()) / 310; };
        for (const QSize &window : {QSize(1920, 1080), QSize(1334, 750)}) {
            // For 1920 by 1080 this is 0.54 * 1080 / 310, about 1.88, and the card is 564 by 583
            // pixels. For 1334 by 750 it is about 1.31 and the card is 392 by 405.
            const double k = scaleIn(window);
            Screen::main().setSize(window);
            TestSupport::drainEvents();
            const QByteArray at = QByteArray::number(window.width());
            const QRect card(vc->loginView()->mapTo(screen, QPoint(0, 0)), vc->loginView()->size());
            QVERIFY2(near(card.width(), 300 * k) && near(card.height(), (40 + 270) * k), at);
            QVERIFY2(near(card.center().x(), window.width() / 2.0) && near(card.center().y(), window.height() / 2.0), at);
            QVERIFY2(near(vc->scrollView()->width(), 300 * k) && near(vc->scrollView()->y(), 40 * k), at);
            QVERIFY2(near(vc->pwdView()->x(), 300 * k) && near(vc->pwdView()->height(), 270 * k), at);
            QVERIFY2(near(vc->phoneView()->loginBtn()->height(), 44 * k), at);
            QVERIFY2(near(vc->quickBtn()->y(), TJLoginVC::QuickLinkTop * k), at);
            // The page buttons keep to the forms' field column.
            const QRect strip(vc->btnsView()->findChild<Button *>("pageButton10")->geometry().topLeft(),
                              third->geometry().bottomRight());
            // QRect::right() is the last pixel inside the rectangle, one less than left plus
            // width, hence the + 1. The strip runs from 25 to 275 points.
            QVERIFY2(near(strip.left(), 25 * k) && near(strip.right() + 1, 275 * k), at);
            QCOMPARE(vc->oneBtn()->font().pixelSize(), qRound(15 * k));
            QCOMPARE(vc->quickBtn()->font().pixelSize(), qRound(13 * k));
            // The agreement's words are not cut short by their font rounded up to a pixel.
            for (const Label *words : vc->randomView()->findChildren<Label *>()) {
                if (words->text() == QStringLiteral("我已阅读并同意"))
                    QVERIFY2(QFontMetricsF(words->font()).horizontalAdvance(words->text()) <= words->width(), at);
            }
            // The third tab takes its tap (a second time it is the one shown, also after the
            // window changed), its page in the card and the indicator under it.
            tap(third);
            QCOMPARE(vc->nowBtn(), third);
            // The strip has to follow the new scale while staying on the third page: 600 points
            // are about 1129 pixels in the large window and 784 in the default one.
            QVERIFY2(near(vc->scrollView()->contentOffset().x(), 600 * k), at);
            QCOMPARE(vc->indicator()->center().x(), third->center().x());
            // The box keeps its state from one size to the next, so the test looks for a change
            // and not for a fixed value.
            const bool ticked = vc->randomView()->protocolBtn()->isSelected();
            tap(vc->randomView()->protocolBtn());
            QVERIFY2(vc->randomView()->protocolBtn()->isSelected() != ticked, at);
        }

        Screen::main().setSize(QSize(1920, 1080));
        TestSupport::drainEvents();
        vc->pwdLoginWithName("demo001", "demo1234");
        QVERIFY(TestSupport::waitFor([] { return store().loginStyle() == 1; }));
        road.f.time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return noticePage(vc) != nullptr; }));
        TJNoticeVC *notice = noticePage(vc);
        // The notice is drawn in design units, as the start-up notice: 1080 / 375 pixels a unit.
        const double unit = 1080 / 375.0;
        // One unit is 2.88 pixels here, so the button should be 432 by about 101 pixels and the
        // 16-unit text 46 pixels high.
        QVERIFY(near(notice->closeBtn()->width(), 150 * unit) && near(notice->closeBtn()->height(), 35 * unit));
        QCOMPARE(notice->textView()->font().pixelSize(), qRound(16 * unit));
        // The close title grows with the card too.
        QVERIFY(QFontInfo(notice->closeBtn()->font()).pixelSize() > QFontInfo(screen->font()).pixelSize());
        tap(notice->closeBtn());
        TJSubView *picker = vc->subNameView();
        QVERIFY(TestSupport::waitFor([&] { return !picker->dataSource().isEmpty(); }));
        TestSupport::drainEvents();
        const double large = scaleIn(QSize(1920, 1080));
        QCOMPARE(picker->size(), vc->loginView()->size());
        QVERIFY(near(picker->width(), 300 * large) && near(picker->height(), 310 * large));
        // The add button ends 15 points inside the card's right edge, 285 of 300.
        QVERIFY(near(picker->addBtn()->frame().right(), 285 * large));
        // The table is laid out first so that the cell of the first row exists when it is asked
        // for.
        picker->tableView()->layoutIfNeeded();
        auto *row = qobject_cast<TJSubViewCell *>(picker->tableView()->cellForRowAt({0, 0}));
        QVERIFY(row);
        QVERIFY(near(row->height(), TJSubViewCell::kRowHeight * large));
        QCOMPARE(row->nameL()->font().pixelSize(), qRound(15 * large));
        // The names start on the column of the avatar and the add button.
        QVERIFY(near(row->nameL()->x(), picker->addBtn()->frame().left()));
        tap(picker->addBtn());
        QVERIFY(TestSupport::waitFor([&] { return vc->presentedViewController() != nullptr; }));

        // The name's alert over the card is one frame, no rule inside its edge, and covers the
        // rows across: no name or chevron beneath is cut at its sides.
        auto *alert = dynamic_cast<AlertController *>(vc->presentedViewController());
        QVERIFY(alert);
        // The alert has to be fully faded in, because its pixels are compared with pure white
        // below and a half-faded box would be blended with what lies behind it.
        road.f.time.advance(ViewController::CrossDissolveMs + Animator::FrameMs);
        QWidget *box = alert->actionButtons().first()->parentWidget();
        // The alert and the picker have different parents, so their edges are compared in global
        // coordinates.
        const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        QVERIFY(boxOnScreen.left() <= row->nameL()->mapToGlobal(QPoint(0, 0)).x());
        QVERIFY(boxOnScreen.right() >= picker->addBtn()->mapToGlobal(picker->addBtn()->rect().topRight()).x());
        TextField *field = alert->textFields().first();
        const QImage shown = box->grab().toImage();
        const int y = field->geometry().center().y();
        // Walks along the field's middle height from just inside the box's edge to the field. A
        // pixel that is not white would be a second line drawn inside the frame.
        for (int x = 1; x < field->x(); ++x)
            QVERIFY2(shown.pixelColor(x, y) == QColor(Qt::white), qPrintable(QString("a frame at x %1").arg(x)));
        // Nor does its top or foot run through a line of the picker's texts.
        for (Label *label : picker->findChildren<Label *>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const int middle = label->mapToGlobal(label->rect().center()).y();
            // A line of text covers its middle plus and minus half the font's height, and the
            // box's edge must stay out of that band. With a middle at 200 and a height of 18, the
            // edge must be at 191 or less, or at 209 or more.
            const int half = QFontMetrics(label->font()).height() / 2;
            for (int edge : {boxOnScreen.top(), boxOnScreen.bottom()})
                QVERIFY2(edge <= middle - half || edge >= middle + half, qPrintable(label->text() + " cut"));
        }
    }
};

// Puts the class on the test runner's list. The include below is needed because a class with
// Q_OBJECT is defined in this source file, so its generated code must be compiled here too.
H5HOST_TEST(TJLoginVCTest)

#include "tst_loginvc.moc"
