/*
 * Drives the floating helper button through its two jobs: sending the play-time heartbeat, and
 * being dragged, docked or tapped to open the user centre. A manual clock decides when reports
 * fall due, and a fake channel server records them and picks the answer, of which -2 raises the
 * overlay that ends play. Replies still travel for real, so the tests wait for them after each
 * step of the clock. A full-size button under everything counts the taps that get through. The
 * button, screen, animator and store are shared, so cleanup resets them between tests.
 */
#include "Animator.h"
#include "Button.h"
#include "Dispatch.h"
#include "FakeChannelServer.h"
#include "ManualClock.h"
#include "Screen.h"
#include "ShareVale.h"
#include "Label.h"
#include "TJGameOverView.h"
#include "TJLoginAPI.h"
#include "TJUserCentreLink.h"
#include "TJmsSDK.h"
#include "TamHelperBtn.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "ViewController.h"
#include "Window.h"

#include <QTest>

namespace {
// In milliseconds, as the manual clock counts: reports fall due 120000 apart.
constexpr qint64 Beat = 120 * 1000;

// The channel server's side of the heartbeat: the clock time of each report, and what to answer.
struct HeartbeatServer {
    FakeChannelServer server;
    QList<qint64> beats;
    // Read when a report arrives, so a test can change the answer between beats: after 1 the
    // heartbeat goes on, after -2 play ends.
    int z = 1;

    HeartbeatServer()
    {
        server.reply("login/setTime", [this](const ChannelRequest &) {
            // The stamp is taken on arrival. It equals the time the report fell due only if the
            // test waits for the report before it moves the clock on.
            beats << Clock::current().nowMs();
            return QJsonValue(QJsonObject{{"z", z}, {"b", "今日游戏时间已用完"}});
        });
        server.reply("login/logout", QJsonObject{{"z", 1}});
    }
    // Every report sent so far has arrived once a later request has.
    void settle()
    {
        // The count is taken first so that logout requests from earlier in the test do not satisfy
        // the wait.
        const int before = server.requestsTo("login/logout").size();
        TJLoginAPI::LonginOutSendToService();
        QVERIFY(TestSupport::waitFor([&] { return server.requestsTo("login/logout").size() > before; }));
    }
};

// The user centre as a plain page that keeps the logout block it was given.
struct UserCentreStub : TJUserCentreLink {
    std::function<void()> logoutBlock;
    ViewController *userCentreWithLogoutBlock(std::function<void()> block) override
    {
        logoutBlock = std::move(block);
        return new ViewController;
    }
    void closeWithSession() override {}
};

QList<TJGameOverView *> overlays()
{
    return Window::applicationWindow()->findChildren<TJGameOverView *>();
}
} // namespace

class TamHelperBtnTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The manual clock is put in place before a test first asks for the button, so the timers
        // started later run on it.
        m_time = std::make_unique<TestSupport::ManualClockScope>();
        ShareVale::sharedInstance()->setUserName("player01");
        showGame(QSize(1334, 750));
    }

    void cleanup()
    {
        TamHelperBtn::resetForTesting();
        Animator::resetForTesting();
        Screen::resetForTesting();
        ShareVale::distroyInstance();
        // The clock goes back last, after the button and the animations that run on it have been
        // reset.
        m_time.reset();
    }

    void heartbeatReportsEvery120sUntilTheEndOfPlay()
    {
        HeartbeatServer service;
        TamHelperBtn *button = TamHelperBtn::shared();
        button->startTimer();
        // One millisecond before the interval is up no report may have left, and settle rules out
        // one still on its way.
        m_time->advance(Beat - 1);
        service.settle();
        QCOMPARE(service.beats, QList<qint64>{});
        m_time->advance(1);
        QVERIFY(TestSupport::waitFor([&] { return service.beats.size() == 1; }));
        m_time->advance(Beat);
        QVERIFY(TestSupport::waitFor([&] { return service.beats.size() == 2; }));
        QCOMPARE(service.beats, (QList<qint64>{Beat, 2 * Beat}));

        service.z = -2;
        m_time->advance(Beat);
        QVERIFY(TestSupport::waitFor([] { return overlays().size() == 1; }));
        TJGameOverView *overlay = overlays().first();
        QCOMPARE(overlay->geometry(), Screen::main().bounds());
        // Qt stacks sibling widgets in the order of the children list, so being last means lying
        // above the rest of the window.
        QCOMPARE(Window::applicationWindow()->children().last(), overlay);
        // The end of play stops the timer but keeps the object; the logout further down removes it
        // altogether.
        QVERIFY(button->timer() && !button->timer()->isActive());
        Animator::shared().finishAll();
        // With the animations run out, an empty clock shows that no further heartbeat is
        // scheduled.
        QCOMPARE(m_time->clock().pending(), 0);

        // A logout after the end of play changes nothing more; the overlay stays and takes every tap.
        TJmsSDK::LoginOut();
        QVERIFY(button->isHidden());
        QVERIFY(!button->timer());
        m_time->advance(5 * Beat);
        service.settle();
        // Two reports answered with 1 and one answered with -2 make three; five more intervals
        // have added none.
        QCOMPARE(service.beats.size(), 3);
        QCOMPARE(overlays().size(), 1);
        QVERIFY(!overlay->isHidden());
        int taps = 0;
        connect(m_under, &Button::clicked, [&] { ++taps; });
        // The game button fills the 1334 by 750 window, so this tap would reach it if the overlay
        // let it through.
        TestSupport::tapAt(QPoint(100, 700));
        QCOMPARE(taps, 0);
    }

    void theEndOfPlayCoversTheGameAtEverySizeOfTheWindow()
    {
        HeartbeatServer service;
        service.z = -2;
        TamHelperBtn::shared()->startTimer();
        m_time->advance(Beat);
        QVERIFY(TestSupport::waitFor([] { return overlays().size() == 1; }));
        TJGameOverView *overlay = overlays().first();
        int taps = 0;
        connect(m_under, &Button::clicked, [&] { ++taps; });
        for (const QSize size : {QSize(1920, 1080), QSize(1000, 560), QSize(750, 1334)}) {
            Screen::main().setSize(size);
            // The game button grows along, so that a tap beside an overlay that had kept its old
            // size would be counted.
            m_under->setGeometry(QRect(QPoint(), size));
            QCOMPARE(overlay->geometry(), QRect(QPoint(), size));
            // The card stays in the middle, grown with a window larger than the default.
            const QWidget *card = overlay->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(card);
            QCOMPARE(card->geometry().center(), overlay->rect().center());
            // 1920 by 1080 is about 1.44 times the 1334 by 750 set in init, so 300 becomes 432 and
            // the title's 18 becomes 26, rounded from 25.9. The other two sizes leave both
            // unscaled.
            QCOMPARE(card->width(), size.width() == 1920 ? 432 : 300);
            const auto *title = card->findChild<Label *>();
            QVERIFY(title);
            QCOMPARE(title->font().pixelSize(), size.width() == 1920 ? 26 : 18);
            // The taps go near the borders, where an overlay that had not followed would leave the
            // game bare. In the 750 by 1334 window the first lands at (745, 1329), far below the
            // 560 of the size before.
            TestSupport::tapAt(QPoint(size.width() - 5, size.height() - 5));
            TestSupport::tapAt(QPoint(5, size.height() / 2));
            TestSupport::tapAt(QPoint(size.width() / 2, size.height() - 5));
        }
        QCOMPARE(taps, 0);
    }

    void aSecondStartLeavesOneHeartbeatThatLogoutStops()
    {
        HeartbeatServer service;
        TamHelperBtn *button = TamHelperBtn::shared();
        button->startTimer();
        m_time->advance(Beat / 2);
        button->startTimer();
        // Animations are run out first, so that the count shows the heartbeat alone.
        Animator::shared().finishAll();
        QCOMPARE(m_time->clock().pending(), 1);
        m_time->advance(Beat);
        QVERIFY(TestSupport::waitFor([&] { return service.beats.size() == 1; }));
        // The second start, at 60 s, begins a full interval of its own, so the report comes at 60
        // + 120 = 180 s. Had the first timer lived on, one would have come at 120 s.
        QCOMPARE(service.beats.first(), Beat * 3 / 2);

        TJmsSDK::LoginOut();
        QVERIFY(!button->timer());
        m_time->advance(5 * Beat);
        service.settle();
        QCOMPARE(service.beats.size(), 1);
    }

    void anEndOfPlayReplyAfterLogoutRaisesNoOverlay()
    {
        HeartbeatServer service;
        service.z = -2;
        // The player logs out while the report is on its way.
        service.server.reply("login/setTime", [](const ChannelRequest &) {
            // The logout runs before the answer is returned, so the -2 reaches the button when the
            // player has already left.
            TJmsSDK::LoginOut();
            return QJsonValue(QJsonObject{{"z", -2}, {"b", "今日游戏时间已用完"}});
        });
        TamHelperBtn::shared()->startTimer();
        m_time->advance(Beat);
        // The replaced handler does not fill beats, so the wait goes by the server's own count of
        // requests.
        QVERIFY(service.server.waitForRequests(1));
        service.settle();
        QVERIFY(overlays().isEmpty());
    }

    void aTapThatMovesLessThan30PointsOpensTheUserCentreWhoseLogoutStopsTheHeartbeat()
    {
        HeartbeatServer service;
        UserCentreStub link;
        TJUserCentreLink::setShared(&link);
        TamHelperBtn *button = TamHelperBtn::shared();
        QStringList failures;
        button->setFailedBlock([&](const QString &message, const QString &code) { failures << message << code; });
        button->startTimer();

        // The centre sits on the right edge; the touch stays within 25 points of it.
        const QPoint p(1334 - 15, 75);
        TestSupport::pressAt(p);
        TestSupport::moveTo(p + QPoint(0, 10));
        TestSupport::moveTo(p + QPoint(0, 20));
        // The release lies 15 points across and 20 down from the button's centre, which makes 25
        // in a straight line and so still a tap.
        TestSupport::releaseAt(p + QPoint(0, 20));
        QVERIFY(button->isHidden());
        ViewController *centre = m_root->presentedViewController();
        QVERIFY(centre);
        QCOMPARE(centre->modalPresentationStyle(), ViewController::ModalPresentationStyle::FullScreen);
        // A movement begun by the tap would show after this second; the button has to be back at,
        // or still on, its docked place.
        m_time->advance(1000);
        QCOMPARE(button->center(), QPointF(1334, 75));

        QVERIFY(link.logoutBlock);
        link.logoutBlock();
        // One call of the failed block adds two strings, the message and the code, so the size of
        // 2 checked at the end means it ran once.
        QCOMPARE(failures, (QStringList{"注销", "-9"}));
        QVERIFY(!button->timer());
        QVERIFY(button->isHidden());
        // The stub lives on this test's stack, so the link to it is withdrawn before the test
        // returns.
        TJUserCentreLink::setShared(nullptr);

        // Once the button has gone, a late logout block does nothing.
        TamHelperBtn::resetForTesting();
        link.logoutBlock();
        QCOMPARE(failures.size(), 2);
    }

    void withoutAUserCentreATapLeavesTheButtonShowing()
    {
        TamHelperBtn *button = TamHelperBtn::shared();
        // No user centre is linked here, since the test that sets one puts it back to null. The
        // button must not hide when there is nothing to show in its place.
        button->doShowHelperVC();
        QVERIFY(!button->isHidden());
        QVERIFY(!m_root->presentedViewController());
    }

    void releaseDocksNearAnEdgeOrStaysFree_data()
    {
        // A status of 0 means docked, with the centre exactly on the edge and half the button
        // outside the window; 1 means left free. Docking keeps the coordinate along the edge, so
        // (1294, 375), 40 points from the right, ends at (1334, 375).
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("image");
        QTest::addColumn<double>("alpha");
        const QString right = "TJSDK.bundle/tj_suIcon_right", left = "TJSDK.bundle/tj_suIcon_left",
                      dragged = "TJSDK.bundle/tj_suIcon_center";
        const QSize land(1334, 750), port(750, 1334);
        QTest::newRow("near right") << land << QPoint(1294, 375) << QPointF(1334, 375) << 0 << right << 0.5;
        // The release is 34 points from the right and 30 from the bottom, so the nearer bottom
        // edge wins. Top and bottom keep the dragged image and 0.51, unlike the sides.
        QTest::newRow("right, bottom closer") << land << QPoint(1300, 720) << QPointF(1300, 750) << 0 << dragged << 0.51;
        QTest::newRow("middle") << land << QPoint(667, 375) << QPointF(667, 375) << 1 << dragged << 0.51;
        QTest::newRow("near left") << land << QPoint(40, 375) << QPointF(0, 375) << 0 << left << 0.5;
        QTest::newRow("landscape top") << land << QPoint(667, 40) << QPointF(667, 0) << 0 << dragged << 0.51;
        // The 40 points from the top that dock in landscape leave the button free in portrait,
        // where it is also pushed down to y 60.
        QTest::newRow("portrait top") << port << QPoint(375, 40) << QPointF(375, 60) << 1 << dragged << 0.51;
    }
    void releaseDocksNearAnEdgeOrStaysFree()
    {
        QFETCH(QSize, screen);
        QFETCH(QPoint, release);
        QFETCH(QPointF, centre);
        QFETCH(int, status);
        QFETCH(QString, image);
        QFETCH(double, alpha);
        showGame(screen);
        // The button is first asked for after the screen has the row's size, so it starts on that
        // screen's right edge.
        TamHelperBtn *button = TamHelperBtn::shared();
        const QPoint p(screen.width() - 15, 75);
        TestSupport::pressAt(p);
        // The first move never moves the button, however far it goes.
        TestSupport::moveTo(release);
        Animator::shared().finishAll();
        QCOMPARE(button->center(), QPointF(screen.width(), 75));
        // As the first move was swallowed, a step one point away starts the drag and the next
        // returns to the exact release point, which the expected centre is worked out from.
        TestSupport::moveTo(release + QPoint(0, 1));
        TestSupport::moveTo(release);
        TestSupport::releaseAt(release);
        Animator::shared().finishAll();
        QVERIFY(!m_root->presentedViewController());
        QCOMPARE(button->center(), centre);
        QCOMPARE(button->status(), status);
        QCOMPARE(button->currentImage(), image);
        QCOMPARE(button->alpha(), alpha);
    }

    void aResizeRedocksOnTheNewEdges()
    {
        TamHelperBtn *button = TamHelperBtn::shared();
        Screen::main().setSize(QSize(750, 1334));
        QCOMPARE(button->center(), QPointF(750, 75));

        // Free near the bottom right of a landscape window; a portrait window pulls it back in.
        showGame(QSize(1334, 750));
        // A new button is needed because the old one has followed the window about; the press
        // below counts on it sitting at (1334, 75).
        TamHelperBtn::resetForTesting();
        button = TamHelperBtn::shared();
        const QPoint p(1334 - 15, 75);
        TestSupport::pressAt(p);
        TestSupport::moveTo(QPoint(1200, 600));
        TestSupport::moveTo(QPoint(1200, 601));
        TestSupport::releaseAt(QPoint(1200, 601));
        Animator::shared().finishAll();
        // 1200 is 134 points from the right edge and 601 is 149 from the bottom, too far to dock.
        QCOMPARE(button->status(), 1);
        Screen::main().setSize(QSize(750, 1334));
        // x 1200 lies outside the 750 wide window and is pulled in to 750 - 30 = 720, where the
        // whole button fits; y 601 still fits and is kept.
        QCOMPARE(button->center(), QPointF(720, 601));
        QVERIFY(Window::applicationWindow()->rect().contains(button->geometry()));
    }

private:
    void showGame(const QSize &size)
    {
        Screen::main().setSize(size);
        m_root = new ViewController;
        Window::applicationWindow()->setRootViewController(m_root);
        Window::applicationWindow()->makeKeyAndVisible();
        // It is a child of the root's view and fills the window, so a tap that nothing above takes
        // lands on it.
        m_under = new Button(m_root->view());
        m_under->setTitle("game");
        m_under->setGeometry(QRect(QPoint(), size));
        m_under->show();
    }

    std::unique_ptr<TestSupport::ManualClockScope> m_time;
    // QPointer turns null when its object is destroyed, so a root or button that goes with the
    // window's old content leaves no dangling pointer here.
    QPointer<ViewController> m_root;
    QPointer<Button> m_under;
};

H5HOST_TEST(TamHelperBtnTest)

#include "tst_tamhelperbtn.moc"
