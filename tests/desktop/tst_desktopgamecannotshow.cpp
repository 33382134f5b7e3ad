#include "DesktopStage.h"
#include "EngineProcesses.h"

#include "Button.h"
#include "Label.h"
#include "LogCapture.h"
#include "NVJHInitNoticeView.h"
#include "NVJHVoucherRuleView.h"
#include "TJLoginVC.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>

namespace {

Label *labelled(QWidget *top, const QString &text)
{
    for (Label *label : top->findChildren<Label *>()) {
        if (label->isVisible() && label->text() == text)
            return label;
    }
    return nullptr;
}

} // namespace

// The web engine's processes killed under the game (so no page can get a renderer any more)
// while the sign-in window is open, and a props pop-up opening while the player is told: the
// alert stands over both and takes the real click on its 取消. The game area then says what
// happened and offers the restart (no black window): drawn on the X screen once the screens
// above it have gone, its 重新启动 asks the application to start again.
class GameCannotShowDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void cancelLeavesAWayBackAndTheAlertStandsOverEveryWindow()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        DesktopStage stage;
        QVERIFY2(stage.x().isOpen(), "no X display");
        QVERIFY(stage.ready());
        QWidget *top = stage.top();
        QVERIFY(TestSupport::waitFor([top] { return shown<NVJHInitNoticeView>(top); }, 60000));
        stage.clickWidget(shown<NVJHInitNoticeView>(top)->closeBtn());
        QVERIFY(TestSupport::waitFor([top] { return !shown<NVJHInitNoticeView>(top); }, 10000));
        stage.clickElement("login");
        QVERIFY(TestSupport::waitFor([] { return TJLoginVC::current() && TJLoginVC::current()->loginView()->isVisible(); },
                                     10000));

        QVERIFY(EngineProcesses::killEngine(QCoreApplication::applicationPid()));
        QVERIFY(TestSupport::waitFor([&] { return logged(stage.log(), "not loading it again"); }, 30000));
        QPointer<Button> cancel;
        QVERIFY(TestSupport::waitFor([&] { return (cancel = titled(top, "取消")) && titled(top, "重新启动"); }, 10000));

        // A props pop-up that opens now (as the daily welfare pane opens its rules) stands under it.
        auto *rules = new NVJHVoucherRuleView;
        rules->show();
        QVERIFY(TestSupport::waitFor([rules] { return rules->isVisible(); }, 10000));
        QVERIFY(stage.showsWhatItHolds("game-cannot-show-alert"));
        stage.clickWidget(cancel);
        QVERIFY2(TestSupport::waitFor([&] { return !cancel || !cancel->isVisible(); }, 10000),
                 "the alert's 取消 did not take the click");

        // The screens above the game closed, the game area shows what happened and the restart.
        TJLoginVC::closeAll();
        stage.clickWidget(rules->closeBtn());
        QVERIFY(TestSupport::waitFor([&] { return !shown<NVJHVoucherRuleView>(top); }, 10000));
        Label *message = labelled(top, "游戏画面暂时无法显示，请重新启动。");
        Button *restart = titled(top, "重新启动");
        QVERIFY(message && restart);
        QVERIFY(stage.showsWhatItHolds("game-cannot-show"));
        const QColor drawn = stage.x().pixel(stage.onScreen(restart, QPoint(8, restart->height() / 2)));
        QVERIFY2(drawn.blue() > 200 && drawn.red() < 60, qPrintable(drawn.name()));
        const QRect text(message->mapToGlobal(QPoint(0, 0)), message->size());
        bool lit = false;
        for (int x = text.left(); x < text.right() && !lit; ++x)
            lit = stage.x().pixel(QPoint(x, text.center().y())).lightness() > 150;
        QVERIFY2(lit, "the message is not drawn");

        QVERIFY(!logged(stage.log(), "quitting to start again"));
        stage.clickWidget(restart);
        QVERIFY(TestSupport::waitFor([&] { return logged(stage.log(), "quitting to start again"); }, 10000));
    }
};

H5HOST_TEST(GameCannotShowDesktopTest)
#include "tst_desktopgamecannotshow.moc"
