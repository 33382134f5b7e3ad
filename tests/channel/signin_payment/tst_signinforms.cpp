/*
 * Drives the sign-in, registration, real-name and password-reset forms through their own fields
 * and buttons, then checks what a user and the server would notice. A form is built from its
 * layout into a host view, filled, and pressed; the outcome is read from its toasts, from the
 * block handed to it, and from the requests a server received. Tests that need exact requests or
 * failures use a fake server with scripted replies, while those that need accounts and codes use
 * the sandbox, whose clock is moved by hand. Replies arrive through the event loop, so their
 * effects are polled for, whereas local checks are compared at once. Process-wide state such as
 * the stored user name is reset after each test.
 */
#include "Application.h"
#include "Button.h"
#include "CountDownButton.h"
#include "ChannelScreens.h"
#include "FakeChannelServer.h"
#include "Label.h"
#include "NetWorkManager.h"
#include "PointScale.h"
#include "SandboxFixture.h"
#include "ShareVale.h"
#include "TJLoginRzView.h"
#include "TJLoginWebView.h"
#include "TJPhoneLoginView.h"
#include "TJPwdLoginView.h"
#include "TJQuickLoginView.h"
#include "TJRandomLoginView.h"
#include "TJSuForgetView.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "TextField.h"
#include "View.h"
#include "ViewFromXib.h"
#include "WebView.h"

#include <QAccessible>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

using ChannelScreens::toasts;

// Records the addresses the application opens outside itself for a scheme.
struct OpenedURLs {
    // Holds the full text of the opened addresses in the order they came, so a test can check both
    // how many were opened and which.
    QStringList urls;
    // The handler captures this object by pointer, so the recorder has to stay where it was built
    // for as long as the handler is set. It is meant to live as a local of one test.
    explicit OpenedURLs(const QString &scheme) : scheme(scheme)
    {
        Application::sharedApplication().setURLHandler(scheme, [this](const RawURL &url) {
            urls << url.text();
            return true;
        });
    }
    // Takes the handler away before the list it writes to is gone; otherwise a later opening of
    // the same scheme would write into a dead object.
    ~OpenedURLs() { Application::sharedApplication().setURLHandler(scheme, nullptr); }
    // Kept so that the destructor clears the same scheme the constructor set.
    QString scheme;
};

// Paths the fake server received once a probe sent after them has arrived.
QStringList pathsReceived(FakeChannelServer &server)
{
    // Absence can't be waited for, so a marker request is posted last and awaited. Once its path
    // shows up, an otherwise empty list means that nothing was sent, not that something is still
    // on its way.
    NetWorkManager::sharedInstance().PostCouponURL(QStringLiteral("probe"), {}, {}, {});
    QStringList paths;
    TestSupport::waitFor([&] {
        // The condition is run again on each poll, so the list is rebuilt from nothing; without
        // this the same paths would pile up.
        paths.clear();
        for (const ChannelRequest &request : server.requests())
            paths << request.path;
        return paths.contains(QStringLiteral("probe"));
    });
    paths.removeAll(QStringLiteral("probe"));
    // The registration page asks for its suggestion as it is made.
    paths.removeAll(QStringLiteral("login/oneRegister"));
    return paths;
}

} // namespace

// Qt Test calls the private slots one by one, and a slot ending in _data supplies the rows for the
// slot it is named after. The forms are children of a host view local to the test, which deletes
// them when it goes out of scope.
class SignInFormsTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and after each data row, so a user name or setting left by one
    // row can't reach the next.
    void cleanup() { TestSupport::resetProcessState(); }

    // A row carries a closure instead of plain values, because the forms have different fields and
    // buttons while the checks afterwards are the same for them all.
    void refusedChecksShowTheirMessageAndSendNothing_data()
    {
        // QFETCH must name exactly this type, as Qt Test compares the column's type with the one
        // asked for.
        QTest::addColumn<std::function<QWidget *(QWidget *, int &)>>("fill");
        QTest::addColumn<QString>("message");
        // Each row makes its form, fills it, presses, and counts what reached the login block.
        using Fill = std::function<QWidget *(QWidget *, int &)>;
        auto phone = [](const QString &number, bool ticked, const QString &code) -> Fill {
            // The values are captured by copy because the closure runs later, in the test itself,
            // when the arguments given here are long gone. The counter is passed in by reference
            // from that test.
            return [=](QWidget *host, int &sent) {
                auto *form = ViewFromXib<TJPhoneLoginView>(host);
                form->setLoginBlock([&sent](const QString &, const QString &) { ++sent; });
                form->phoneF()->setText(number);
                form->codeF()->setText(code);
                // The box starts unticked and a click toggles it, so leaving out the click is what
                // makes the "not ticked" case.
                if (ticked)
                    form->protocolBtn()->click();
                form->loginBtn()->click();
                return form;
            };
        };
        auto password = [](const QString &name, const QString &pwd) -> Fill {
            return [=](QWidget *host, int &sent) {
                auto *form = ViewFromXib<TJPwdLoginView>(host);
                form->setLoginBlock([&sent](const QString &, const QString &) { ++sent; });
                form->nameF()->setText(name);
                form->pwdF()->setText(pwd);
                form->loginBtn()->click();
                return form;
            };
        };
        auto registration = [](bool ticked, const QString &name, const QString &pwd) -> Fill {
            return [=](QWidget *host, int &sent) {
                auto *form = ViewFromXib<TJRandomLoginView>(host);
                form->setLoginBlock([&sent](const QString &, const QString &) { ++sent; });
                form->nameF()->setText(name);
                form->pwdF()->setText(pwd);
                if (ticked)
                    form->protocolBtn()->click();
                form->loginBtn()->click();
                return form;
            };
        };
        auto realName = [](const QString &name, const QString &number) -> Fill {
            return [=](QWidget *host, int &sent) {
                auto *form = ViewFromXib<TJLoginRzView>(host);
                form->setRzBlock([&sent] { ++sent; });
                form->nameF()->setText(name);
                form->codeF()->setText(number);
                form->commitBtn()->click();
                return form;
            };
        };
        auto reset = [](const QString &number, const QString &pwd, const QString &code) -> Fill {
            // This form is given no block, so the counter stays at 0 whatever happens; for these
            // rows it is the check of the received paths that shows nothing was sent.
            return [=](QWidget *host, int &) {
                auto *form = ViewFromXib<TJSuForgetView>(host);
                form->numF()->setText(number);
                form->pwdF()->setText(pwd);
                form->codeF()->setText(code);
                form->commitBtn()->click();
                return form;
            };
        };

        // The next two rows differ only in the tick. With the same ten-digit number the unticked
        // one gets the agreement message, which shows that the agreement is checked before the
        // phone number.
        QTest::newRow("phone of 10, ticked") << phone("1380000000", true, "123456") << "请检查手机号";
        QTest::newRow("phone of 10, not ticked") << phone("1380000000", false, "123456") << "请确认用户协议";
        QTest::newRow("phone without code") << phone("13800000001", true, "") << "输入验证码";
        // Written out by hand because it presses the code button instead of the sign-in button.
        // Twelve digits are refused as ten are, so the length is bounded from both sides.
        QTest::newRow("code for a phone of 12") << Fill([](QWidget *host, int &) {
            auto *form = ViewFromXib<TJPhoneLoginView>(host);
            form->phoneF()->setText("138000000011");
            form->protocolBtn()->click();
            form->codeBtn()->click();
            return form;
        }) << "请检查手机号";
        // Five characters fail on the name although the password is missing too; six pass the name
        // check and reach the password check. The two rows fix both the limit and the order.
        QTest::newRow("name of 5, empty password") << password("demo0", "") << "用户名不少于6位";
        QTest::newRow("name of 6, empty password") << password("demo01", "") << "请输入密码";
        QTest::newRow("registration not ticked") << registration(false, "player1", "secret1") << "请确认用户协议";
        QTest::newRow("registration password of 5") << registration(true, "player1", "abcde") << "密码不能少于6位";
        QTest::newRow("real name empty") << realName("", "11010519491231002X") << "请输入姓名";
        QTest::newRow("identity number empty") << realName("张三", "") << "请输入身份证号";
        // These three rows walk through the order of the checks. Ten digits stop at the phone
        // although the password is short as well, eleven digits move on to the five-character
        // password, and six characters move on to the missing code.
        QTest::newRow("reset phone of 10") << reset("1380000000", "abcde", "") << "请输入正确的手机号";
        QTest::newRow("reset password of 5") << reset("13800000001", "abcde", "") << "密码不少于6位";
        QTest::newRow("reset without code") << reset("13800000001", "abcdef", "") << "请输入验证码";
    }

    void refusedChecksShowTheirMessageAndSendNothing()
    {
        QFETCH(std::function<QWidget *(QWidget *, int &)>, fill);
        QFETCH(QString, message);
        TestSupport::ManualClockScope time;
        FakeChannelServer server;
        View host;
        int sent = 0;
        QWidget *form = fill(&host, sent);
        // Compares the whole list, so a form that went on to a second failing check and showed two
        // messages would not pass.
        QCOMPARE(toasts(form), QStringList{message});
        QCOMPARE(sent, 0);
        // Waits for the marker request, so a request that the form sent late would still be
        // caught.
        QCOMPARE(pathsReceived(server), QStringList());
        QVERIFY(form->isVisibleTo(&host));
    }

    void acceptedInputReachesTheLoginBlock()
    {
        TestSupport::ManualClockScope time;
        FakeChannelServer server;
        View host;
        QStringList got;
        // Overwrites instead of appending. The three forms are given different values, so a
        // comparison can't pass on what an earlier form left behind.
        auto record = [&got](const QString &a, const QString &b) { got = {a, b}; };

        auto *phone = ViewFromXib<TJPhoneLoginView>(&host);
        phone->setLoginBlock(record);
        phone->phoneF()->setText("13800000001");
        phone->codeF()->setText("123456");
        // The tick has to come before the sign-in press, which is refused without it.
        phone->protocolBtn()->click();
        phone->loginBtn()->click();
        QCOMPARE(got, (QStringList{"13800000001", "123456"}));

        // A one-character password passes: the server judges it.
        auto *password = ViewFromXib<TJPwdLoginView>(&host);
        password->setLoginBlock(record);
        password->nameF()->setText("demo01");
        password->pwdF()->setText("x");
        password->loginBtn()->click();
        QCOMPARE(got, (QStringList{"demo01", "x"}));

        auto *registration = ViewFromXib<TJRandomLoginView>(&host);
        registration->setLoginBlock(record);
        registration->nameF()->setText("player1");
        registration->pwdF()->setText("abcdef");
        registration->protocolBtn()->click();
        // The password starts masked and each press of the eye flips it. Signing in between the
        // two presses shows that the value handed on is the same while the text is readable.
        QVERIFY(registration->pwdF()->isSecureTextEntry());
        registration->eyeBtn()->click();
        QVERIFY(!registration->pwdF()->isSecureTextEntry());
        registration->loginBtn()->click();
        QCOMPARE(got, (QStringList{"player1", "abcdef"}));
        registration->eyeBtn()->click();
        QVERIFY(registration->pwdF()->isSecureTextEntry());

        for (QWidget *form : {static_cast<QWidget *>(phone), static_cast<QWidget *>(password),
                              static_cast<QWidget *>(registration)})
            QCOMPARE(toasts(form), QStringList());
        // The forms hand their values on: they sign in with nobody themselves.
        QCOMPARE(pathsReceived(server), QStringList());
    }

    void codeButtonCountsThirtySecondsAfterAnAcceptedRequest()
    {
        SandboxFixture sandbox;
        View host;
        auto *form = ViewFromXib<TJPhoneLoginView>(&host);
        form->phoneF()->setText("13800000001");
        form->codeBtn()->click();
        // The button starts counting only when the reply is in, so the toast is polled for first
        // and the caption is read after it.
        QTRY_COMPARE(toasts(form), QStringList{"验证码已发送"});
        CountDownButton *button = form->codeBtn();
        QCOMPARE(button->currentTitle(), "剩余30秒");
        QVERIFY(!button->isEnabled());

        // The count starts at 30, so 29000 ms leave 1 second with the button still disabled, and
        // the next 1000 ms end the count. Moving the clock by hand keeps the test from really
        // waiting.
        sandbox.time.advance(29000);
        QCOMPARE(button->currentTitle(), "剩余1秒");
        QVERIFY(!button->isEnabled());
        sandbox.time.advance(1000);
        QCOMPARE(button->currentTitle(), "重新获取");
        QVERIFY(button->isEnabled());
    }

    void resetCodeIsSentForAnyPhoneAndARefusalReenablesTheButton()
    {
        SandboxFixture sandbox;
        View host;
        auto *form = ViewFromXib<TJSuForgetView>(&host);
        // Ten digits, which the commit button of this form refuses locally, are let through by the
        // code button, so the refusal has to come as a reply.
        form->numF()->setText("1380000000");
        form->codeBtn()->click();
        QTRY_COMPARE(toasts(form).size(), 1);
        // Only the success text is ruled out, leaving the wording of the refusal to the server.
        // The caption below is still the one for a first request, so no countdown was started.
        QVERIFY(toasts(form).first() != "验证码已发送");
        QVERIFY(form->codeBtn()->isEnabled());
        QCOMPARE(form->codeBtn()->currentTitle(), "获取验证码");
    }

    void registrationPageTakesTheServersSuggestedName()
    {
        {
            // The inner scope ends the sandbox before the fake server is set up for the refused
            // case.
            SandboxFixture sandbox;
            View host;
            auto *form = ViewFromXib<TJRandomLoginView>(&host);
            // Only the prefix is compared because the rest of the name is up to the server. The
            // password stays empty, as nothing is suggested for it.
            QTRY_VERIFY(form->nameF()->text().startsWith("tj"));
            QCOMPARE(form->pwdF()->text(), QString());
        }
        // A refusal or an unreachable server leaves the name empty, without a message.
        FakeChannelServer server;
        // The refusal carries a name all the same, so the test fails if the page copies the name
        // without looking at the status beside it.
        server.reply("login/oneRegister", QJsonObject{{"z", 0}, {"b", "nobody1"}});
        View host;
        auto *refused = ViewFromXib<TJRandomLoginView>(&host);
        // The name is empty from the start, so checking it at once would prove nothing. The test
        // waits for the request and then drains the events so that the reply is handled first.
        QVERIFY(server.waitForRequests(1));
        QCOMPARE(server.lastRequest().value("z").toString(), ShareVale::sharedInstance()->appID());
        TestSupport::drainEvents();
        QCOMPARE(refused->nameF()->text(), QString());
        QCOMPARE(toasts(refused), QStringList());
    }

    void passwordPageShowsTheStoredNameAndOpensTheResetOverTheCard()
    {
        // Stored before the form is made, since the form is expected to show the name without any
        // further call.
        ShareVale::sharedInstance()->setUserName("demo001");
        View card;
        auto *form = ViewFromXib<TJPwdLoginView>(&card);
        QCOMPARE(form->nameF()->text(), "demo001");

        form->forgetBtn()->click(); // no card yet: nothing opens
        QVERIFY(!form->forgetView()->isVisibleTo(&card));
        // The reset form is placed in the view given here, not in the password form, and so covers
        // the whole card of 300 by 310 from its origin.
        form->setLoginView(&card);
        form->forgetBtn()->click();
        QCOMPARE(form->forgetView()->parentWidget(), &card);
        QVERIFY(form->forgetView()->isVisibleTo(&card));
        QCOMPARE(form->forgetView()->frame(), QRectF(0, 0, 300, 310));

        // Closing only hides the reset form, so the button must be able to bring it up a second
        // time.
        form->forgetView()->closeBtn()->click();
        QVERIFY(!form->forgetView()->isVisibleTo(&card));
        form->forgetBtn()->click();
        QVERIFY(form->forgetView()->isVisibleTo(&card));
    }

    void quickPanelOpensTheDownloadPageWithTheChannelId()
    {
        OpenedURLs opened("http");
        View host;
        auto *panel = ViewFromXib<TJQuickLoginView>(&host);
        panel->quickBtn()->click();
        QCOMPARE(opened.urls.size(), 1);
        QVERIFY(opened.urls.first().endsWith("?ag=" + ShareVale::sharedInstance()->chanelid()));
        // With an empty id the suffix above would shrink to "?ag=" and could still match, so the
        // id itself is checked as well.
        QVERIFY(!ShareVale::sharedInstance()->chanelid().isEmpty());
    }

    void realNameLoginDataPlacesTheButtons()
    {
        struct Row {
            bool mustVerify;
            bool closeShown;
            double left;
        };
        // Drawn at a larger scale, the button is placed in points at that scale.
        for (const double scale : {1.0, 1.44}) {
            // The button's right edge stays at 285 in both cases. Beside the close button it
            // starts at 157.5 and is 127.5 wide; when verification is required the close button
            // goes and it starts at 15 and is 270 wide.
            for (const Row &row : {Row{false, true, 157.5}, Row{true, false, 15}}) {
                View host;
                auto *form = ViewFromXib<TJLoginRzView>(&host);
                // The scaling comes before the login data, so the data has to place the button on
                // a form that is already enlarged.
                PointScale::scaleFixed(form, scale);
                LoginResult data;
                data.isMustRZ = row.mustVerify;
                form->setLoginData(data);
                QCOMPARE(form->closeBtn()->isVisibleTo(form), row.closeShown);
                // This value stays in unscaled points while the frame is in pixels: at 1.44 a left
                // of 157.5 lands at 226.8 and the right edge at 410.4. The half-pixel tolerance
                // below absorbs the rounding to whole pixels.
                QCOMPARE(form->rzBtnLeft(), row.left);
                QVERIFY(qAbs(form->commitBtn()->frame().left() - row.left * scale) <= 0.5);
                QVERIFY(qAbs(form->commitBtn()->frame().right() - 285.0 * scale) <= 0.5);
                QCOMPARE(form->commitBtn()->font().pixelSize(), qRound(17 * scale));
                QVERIFY(form->hasLoginData());
            }
        }
    }

    void realNameCloseRunsTheBlockOnlyOffACover()
    {
        for (const bool onCover : {false, true}) {
            View host;
            // A guarded pointer, because the form may take its cover away with it; it turns null
            // if the cover is deleted instead of dangling.
            QPointer<View> cover = new View(&host);
            auto *form = ViewFromXib<TJLoginRzView>(cover);
            form->setIsShowCover(onCover);
            int ran = 0;
            form->setRzBlock([&ran] { ++ran; });
            form->nameF()->setText("张三");
            form->doClose();
            // On a cover, closing means leaving without an outcome, so the block doesn't run. Off
            // a cover it runs once, and the form hides and drops its input.
            QCOMPARE(ran, onCover ? 0 : 1);
            if (onCover) {
                // Polled because the cover need not be hidden the moment the call returns. Testing
                // the pointer first avoids a dead object.
                QTRY_VERIFY(cover && cover->isHidden());
            } else {
                QVERIFY(!form->isVisibleTo(cover));
                QCOMPARE(form->nameF()->text(), QString());
            }
        }
    }

    void realNameSubmission()
    {
        SandboxFixture sandbox;
        ShareVale::sharedInstance()->setUserName("demo002");
        View host;

        // Refused: the server's message, the form stays with its input.
        auto *kept = ViewFromXib<TJLoginRzView>(&host);
        int ran = 0;
        kept->setRzBlock([&ran] { ++ran; });
        kept->nameF()->setText("张三");
        kept->codeF()->setText("110105194912310021");
        kept->commitBtn()->click();
        QTRY_COMPARE(toasts(kept), QStringList{"身份证号码不正确"});
        QCOMPARE(ran, 0);
        QVERIFY(kept->isVisibleTo(&host));
        QCOMPARE(kept->codeF()->text(), "110105194912310021");

        // Accepted on a cover: the block runs, the sign-in record learns the outcome, and
        // cover and form go.
        QPointer<View> cover = new View(&host);
        auto *form = ViewFromXib<TJLoginRzView>(cover);
        LoginResult data;
        data.isMustRZ = true;
        data.rzStatus = "0";
        form->setLoginData(data);
        form->setIsShowCover(true);
        LoginResult seen;
        // Copies the record while the block is running, which proves that the outcome was written
        // before the call: the status has gone from "0" to "1" and verification is no longer
        // required. Reading it afterwards couldn't show that order.
        form->setRzBlock([&] { seen = form->loginData(); });
        form->nameF()->setText("张三");
        form->codeF()->setText("11010519491231002X");
        form->commitBtn()->click();
        QTRY_VERIFY(cover && cover->isHidden());
        QCOMPARE(seen.rzStatus, "1");
        QVERIFY(!seen.isMustRZ);
        // The outcome also reaches the shared state, not just the record held by the form.
        QCOMPARE(ShareVale::sharedInstance()->isRz().toString(), "1");
    }

    void resetClosesHalfASecondAfterAnAcceptedReply()
    {
        SandboxFixture sandbox;
        View host;
        auto *form = ViewFromXib<TJSuForgetView>(&host);
        form->numF()->setText("13800000001");
        form->codeBtn()->click();
        QTRY_COMPARE(toasts(form), QStringList{"验证码已发送"});

        // A wrong code: the server's "b", the form stays.
        form->pwdF()->setText("newpass1");
        form->codeF()->setText("000000");
        form->commitBtn()->click();
        // The toasts add up over the test: code sent, then the refusal, then the success. The
        // counts 1, 2 and 3 therefore tell which reply has been handled.
        QTRY_COMPARE(toasts(form).size(), 2);
        // Twice the closing delay, so a close wrongly started by the refusal would have happened
        // by now.
        sandbox.time.advance(1000);
        QVERIFY(form->isVisibleTo(&host));
        QCOMPARE(form->codeF()->text(), "000000");

        form->codeF()->setText("123456");
        form->commitBtn()->click();
        QTRY_COMPARE(toasts(form).size(), 3);
        QCOMPARE(toasts(form).last(), "密码修改成功");
        // One millisecond short of the half second the form must still be there, and the next one
        // closes it, which fixes the delay at exactly 500 ms.
        sandbox.time.advance(499);
        QVERIFY(form->isVisibleTo(&host));
        sandbox.time.advance(1);
        QVERIFY(!form->isVisibleTo(&host));
        // The joined text is empty only if all three fields were cleared.
        QCOMPARE(form->numF()->text() + form->pwdF()->text() + form->codeF()->text(), QString());
        // The new password is the account's now.
        QVERIFY(SandboxCalls::passwordSignIn("demo001", "newpass1").succeeded);
    }

    void resetWithTheServerUnreachableSaysSo()
    {
        TestSupport::ManualClockScope time;
        FakeChannelServer server;
        // The server takes the request in but gives no reply, so what was sent can still be
        // inspected below although the form saw a failure.
        server.drop("Sdkhome/forgetpassword");
        View host;
        auto *form = ViewFromXib<TJSuForgetView>(&host);
        form->numF()->setText("13800000001");
        form->pwdF()->setText("newpass1");
        form->codeF()->setText("123456");
        form->commitBtn()->click();
        QTRY_COMPARE(toasts(form), QStringList{"服务器错误"});
        QVERIFY(form->isVisibleTo(&host));
        QVERIFY(server.waitForRequests(1));
        const ChannelRequest sent = server.lastRequest();
        QVERIFY(sent.scrambled);
        // Compares the whole object, so a missing, renamed or additional parameter fails the test.
        QCOMPARE(sent.parameters, (QJsonObject{{"phone", "13800000001"}, {"yzm", "123456"}, {"password", "newpass1"}}));
    }

    // Given the real-name form's size at a larger scale, the panel's bar and its page grow
    // with it, the page zoomed as the panel.
    void webPanelGrowsWithItsSize()
    {
        View host;
        auto *panel = ViewFromXib<TJLoginWebView>(&host);
        // Qt holds back resize events for hidden widgets, so the host is shown first to have the
        // panel lay itself out on each resize.
        host.show();
        // Growing first and returning to 1.0 shows that the sizes are worked out from the current
        // size and don't build up from one resize to the next.
        for (const double scale : {1.44, 1.0}) {
            panel->resize(qRound(300 * scale), qRound(310 * scale));
            QCOMPARE(panel->backBtn()->height(), qRound(36 * scale));
            // QRect::right() is one less than the real edge, hence the added 1. At 1.44 the edge
            // is 426.24, rounded to 426.
            QCOMPARE(panel->moreBtn()->geometry().right() + 1, qRound(296 * scale));
            QCOMPARE(panel->webView()->y(), qRound(44 * scale));
            // The width gives the zoom exactly, 432 / 300 = 1.44, while the height is rounded from
            // 446.4 to 446 and would give about 1.4387.
            QCOMPARE(panel->webView()->pageZoom(), scale);
            QCOMPARE(panel->titleL()->font().pixelSize(), qRound(17 * scale));
        }
    }

    void webPanelOpensOnlyAddressesOutside()
    {
        OpenedURLs opened("http");
        View host;
        auto *panel = ViewFromXib<TJLoginWebView>(&host);
        panel->setName("实名奖励领取");
        // Text that is no address leaves the button shown and clickable, but a press must not hand
        // anything to the application.
        panel->setUrl("not an address");
        panel->setIsShowMore(true);
        QCOMPARE(panel->titleL()->text(), "实名奖励领取");
        QVERIFY(panel->moreBtn()->isVisibleTo(panel));
        panel->moreBtn()->click();
        QCOMPARE(opened.urls, QStringList());

        const QString page = FakeChannelServer::refusedBaseUrl() + "reward";
        panel->setUrl(page);
        panel->moreBtn()->click();
        QCOMPARE(opened.urls, QStringList{page});

        panel->setIsShowMore(false);
        QVERIFY(!panel->moreBtn()->isVisibleTo(panel));
        panel->backBtn()->click();
        QVERIFY(!panel->isVisibleTo(&host));
    }

    void everyFieldAndButtonHasAnAccessibleName()
    {
        View host;
        const QList<QWidget *> forms{ViewFromXib<TJPhoneLoginView>(&host), ViewFromXib<TJPwdLoginView>(&host),
                                     ViewFromXib<TJRandomLoginView>(&host), ViewFromXib<TJQuickLoginView>(&host),
                                     ViewFromXib<TJLoginRzView>(&host),     ViewFromXib<TJSuForgetView>(&host),
                                     ViewFromXib<TJLoginWebView>(&host)};
        for (QWidget *form : forms) {
            // Counted per form, because a form in which no field or button was found would
            // otherwise pass without a single check.
            int named = 0;
            for (QWidget *part : form->findChildren<QWidget *>()) {
                if (!qobject_cast<TextField *>(part) && !qobject_cast<Button *>(part))
                    continue;
                QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(part);
                QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(),
                         qPrintable(QString("%1 in %2").arg(part->metaObject()->className(),
                                                            form->metaObject()->className())));
                ++named;
            }
            QVERIFY(named > 0);
        }
    }
};

// The class has Q_OBJECT and is defined in a .cpp, so the generated moc code has to be included
// after it, as below.
H5HOST_TEST(SignInFormsTest)
#include "tst_signinforms.moc"
