/*
 * Exercises the real-name form on its own, outside the user centre, against a sandbox that records
 * requests and keeps accounts. Setup builds the stage, a host view, a cover and the form inside
 * it, and counts how often the form's completion block runs. A test fills in the two fields,
 * commits or closes, waits for the toast or for the cover to go, and then compares the form, the
 * recorded requests and the stored account. The replies come later than the click, so results are
 * polled for.
 */
#include "UserCentreStage.h"

#include "Button.h"
#include "ChannelScreens.h"
#include "LogCapture.h"
#include "LoginResult.h"
#include "ShareVale.h"
#include "TJSuRzView.h"
#include "TestRegistry.h"
#include "TextField.h"
#include "View.h"
#include "ViewFromXib.h"
#include "Window.h"

#include <QPointer>
#include <QTest>

namespace {

// A valid number (born 1949-12-31) and one with the wrong check character.
const QString kNumber = QStringLiteral("11010519491231002X");
// The seventeen digits, weighted as the identity number standard lays down, add up to 167, which
// leaves 2 modulo 11. That calls for X as the check character, so a 1 in its place is wrong.
const QString kWrongCheck = QStringLiteral("110105194912310021");

} // namespace

// The stand-alone real-name form, on a cover or not, against the sandbox.
class StandAloneRealNameFormTest : public QObject
{
    Q_OBJECT

    struct Setup {
        // The members depend on each other in the order they stand: the cover is made as a child
        // of host, and the form is loaded into the cover. Do not reorder them.
        UserCentreStage s{QStringLiteral("demo002")};
        View host{Window::applicationWindow()};
        // A QPointer becomes null if the cover is deleted, so tests can ask about it after a close
        // without touching freed memory.
        QPointer<View> cover = new View(&host);
        TJSuRzView *form = ViewFromXib<TJSuRzView>(cover);
        int ran = 0;
        Setup()
        {
            host.resize(375, 667);
            host.show();
            form->show();
            // The lambda keeps the address of this Setup, so a Setup must stay where it was built
            // and not be copied or moved.
            form->setRzBlock([this] { ++ran; });
        }
    };

private slots:
    // Empty fields stop in the form; the number's form is the service's to judge.
    void refusesEmptyOrMalformedInput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("sent");
        // The last column counts requests to the service: 0 where the form itself stops an empty
        // field, 1 where a filled but malformed number is passed on and the reply supplies the
        // toast.
        QTest::newRow("no name") << "" << kNumber << "请输入姓名" << 0;
        QTest::newRow("no number") << "张三" << "" << "请输入身份证号" << 0;
        QTest::newRow("wrong check character") << "张三" << kWrongCheck << "身份证号码不正确" << 1;
        QTest::newRow("seventeen characters") << "张三" << kNumber.left(17) << "身份证号码不正确" << 1;
        // Check character right, but born on 30 February.
        QTest::newRow("impossible birth date") << "张三" << "110105194902300020" << "身份证号码不正确" << 1;
    }

    void refusesEmptyOrMalformedInput()
    {
        QFETCH(QString, name);
        QFETCH(QString, number);
        QFETCH(QString, toast);
        QFETCH(int, sent);
        Setup f;
        f.form->nameF()->setText(name);
        f.form->codeF()->setText(number);
        f.form->commitBtn()->click();
        QTRY_COMPARE(ChannelScreens::toasts(f.form), QStringList{toast});
        f.s.settle();
        // Counted after the toast and a settle, so a request sent late would still show.
        QCOMPARE(f.s.callsTo("login/idcheck"), sent);
        QCOMPARE(f.form->codeF()->text(), number);
        QVERIFY(f.form->isVisibleTo(&f.host));
        QCOMPARE(f.ran, 0);
    }

    void aGoodNumberIsSentAndTheVerdictKept()
    {
        Setup f;
        LogCapture log;
        LoginResult data;
        data.isMustRZ = true;
        data.rzStatus = "0";
        f.form->setLoginData(data);
        f.form->setIsShowCover(true);
        // A sign-in reply takes the way out away, whatever it says.
        QVERIFY(!f.form->closeBtn()->isVisibleTo(f.form));
        LoginResult seen;
        // Replaces the block from Setup, hence the count here too. Reading loginData inside the
        // block shows that the form has stored the verdict before it calls out.
        f.form->setRzBlock([&] {
            ++f.ran;
            seen = f.form->loginData();
        });
        f.form->nameF()->setText("张三");
        f.form->codeF()->setText(kNumber);
        f.form->commitBtn()->click();
        QTRY_VERIFY(f.cover && f.cover->isHidden());
        QCOMPARE(f.ran, 1);
        QCOMPARE(seen.rzStatus, "1");
        QVERIFY(!seen.isMustRZ);
        QCOMPARE(ShareVale::sharedInstance()->isRz().toString(), "1");

        const QList<ChannelReceived> calls = f.s.sandbox.sandbox().channelReceived();
        QCOMPARE(f.s.callsTo("login/idcheck"), 1);
        // The count of 1 above matters: without it this loop would pass even if no request to this
        // path had been received.
        for (const ChannelReceived &call : calls) {
            if (call.path != "login/idcheck")
                continue;
            QCOMPARE(call.fields.value("r").toString(), "张三");
            QCOMPARE(call.fields.value("id").toString(), kNumber);
            QCOMPARE(call.fields.value("i").toString(), "demo002");
        }
        QVERIFY(f.s.sandbox.sandbox().accounts().byName("demo002")->realNameVerified);
        // The identity number must not reach the log. Capture began before it was typed, so the
        // whole exchange is covered.
        for (const LogCapture::Line &line : log.lines())
            QVERIFY2(!line.message.contains(kNumber), qPrintable(line.category + ": " + line.message));
    }

    void aRefusalIsShownInTheFormWhichKeepsItsInput()
    {
        Setup f;
        f.form->setIsShowCover(true);
        f.form->nameF()->setText("Zhang San");
        f.form->codeF()->setText(kNumber);
        f.form->doCommit();
        // The sandbox turns down a name in Latin letters. The cover stays, the block does not run,
        // and the user can correct the input in place.
        QTRY_COMPARE(ChannelScreens::toasts(f.form), QStringList{"请输入正确的姓名"});
        QCOMPARE(f.ran, 0);
        QVERIFY(f.cover && f.form->isVisibleTo(&f.host));
        QCOMPARE(f.form->nameF()->text(), "Zhang San");
        QCOMPARE(f.form->codeF()->text(), kNumber);
        QVERIFY(!f.s.sandbox.sandbox().accounts().byName("demo002")->realNameVerified);
    }

    void closingClearsTheFieldsAndRunsTheBlockOnlyOffACover()
    {
        for (const bool onCover : {true, false}) {
            Setup f;
            f.form->setIsShowCover(onCover);
            f.form->nameF()->setText("张三");
            f.form->codeF()->setText(kNumber);
            QVERIFY(f.form->closeBtn()->isVisibleTo(f.form));
            f.form->closeBtn()->click();
            // On a cover, closing hides the cover and leaves the block alone. Off a cover, the
            // block runs once and the form hides itself while the cover object stays.
            QCOMPARE(f.ran, onCover ? 0 : 1);
            if (onCover) {
                QTRY_VERIFY(f.cover && f.cover->isHidden());
                continue;
            }
            QVERIFY(f.cover && !f.form->isVisibleTo(f.cover));
            QCOMPARE(f.form->nameF()->text(), QString());
            QCOMPARE(f.form->codeF()->text(), QString());
            QCOMPARE(f.s.callsTo("login/idcheck"), 0);
        }
    }

    void returnInTheNameFieldMovesToTheNumber()
    {
        Setup f;
        QVERIFY(QTest::qWaitForWindowExposed(f.host.window()));
        // Keyboard focus needs an active window, and activation may arrive late, so the focus is
        // polled for before the key is sent.
        f.host.window()->activateWindow();
        QVERIFY(f.form->nameF()->becomeFirstResponder());
        QTRY_VERIFY(f.form->nameF()->hasFocus());
        QTest::keyClick(f.form->nameF(), Qt::Key_Return);
        QTRY_VERIFY(f.form->codeF()->hasFocus());
    }
};

H5HOST_TEST(StandAloneRealNameFormTest)

#include "tst_surzview.moc"
