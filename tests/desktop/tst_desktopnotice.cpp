#include "DesktopStage.h"

#include "Button.h"
#include "LogCapture.h"
#include "NVJHInitNoticeView.h"
#include "ShareVale.h"
#include "TJLoginVC.h"
#include "TJSubView.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "TestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

// A game that asks for its sign-in as soon as it has loaded, with the account of an earlier
// start stored, so the sign-in runs by itself: the start-up notice is up when it is asked for.
// One screen at a time: the notice's button takes the first real click, and the sign-in shows
// only after the notice has gone; after picking, nothing of the notice is left.
class NoticeThenSignInDesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void theNoticeTakesItsClickThenTheSignInShows()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ShareVale *store = ShareVale::sharedInstance();
        store->setLoginStyle(1);
        store->setUserName("demo001");
        store->setPassWord("demo1234");
        DesktopStage stage;
        QVERIFY2(stage.x().isOpen(), "no X display");
        QVERIFY(stage.ready());
        QWidget *top = stage.top();
        QVERIFY(TestSupport::waitFor([top] { return shown<NVJHInitNoticeView>(top); }, 60000));
        NVJHInitNoticeView *notice = shown<NVJHInitNoticeView>(top);

        // The page asks for the sign-in itself, under the notice.
        stage.eval("document.getElementById('login').click()");
        QVERIFY(TestSupport::waitFor([&] {
            for (const LogCapture::Line &line : stage.log().lines()) {
                if (line.message.contains("page action login"))
                    return true;
            }
            return false;
        }, 10000));
        stage.settle();
        QVERIFY(stage.showsWhatItHolds("notice-signin-asked"));

        // One click on the notice's button closes it; then the sign-in shows.
        stage.clickWidget(notice->closeBtn());
        QVERIFY(TestSupport::waitFor([top] { return !shown<NVJHInitNoticeView>(top); }, 10000));
        QVERIFY(TestSupport::waitFor([] { return TJLoginVC::current() != nullptr; }, 10000));
        TJLoginVC *vc = TJLoginVC::current();

        // Signed in by itself; past the sign-in notice (when it shows) to the picker.
        TJSubView *picker = vc->subNameView();
        const auto picking = [picker] { return picker->isVisible() && !picker->dataSource().isEmpty(); };
        Button *close = nullptr;
        QVERIFY(TestSupport::waitFor([&] { return (close = titled(top, "关闭")) || picking(); }, 20000));
        if (close)
            stage.clickWidget(close);
        QVERIFY(TestSupport::waitFor(picking, 15000));
        picker->tableView()->layoutIfNeeded();
        QVERIFY(stage.showsWhatItHolds("notice-signin-picker"));
        QWidget *row = picker->tableView()->cellForRowAt(IndexPath{0, 0});
        QVERIFY(row);
        stage.clickWidget(row);
        QVERIFY(TestSupport::waitFor([&] { return stage.pageLog().contains("loginNotify"); }, 15000));
        QVERIFY(TestSupport::waitFor([] { return !TJLoginVC::current(); }, 10000));

        // Nothing of the notice is left: the page is drawn clear and takes clicks.
        QVERIFY(top->findChildren<NVJHInitNoticeView *>().isEmpty());
        QVERIFY(stage.showsWhatItHolds("notice-signin-done"));
        QVERIFY(stage.pageClearAt(stage.onScreen(top, QPoint(20, top->height() - 20))));
        stage.clickElement("uploadGameRoleInfo");
        QVERIFY(TestSupport::waitFor([&] { return stage.pageLog().contains("uploadGameRoleInfo"); }, 10000));
    }
};

H5HOST_TEST(NoticeThenSignInDesktopTest)
#include "tst_desktopnotice.moc"
