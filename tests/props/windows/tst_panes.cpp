/*
 * Checks the content controllers and the panes they show, for the most part without a window. Test
 * data goes through the view model to become a menu table, a controller binds one menu id from
 * that table, and the resulting current cell is inspected. Part of the pane's state is set on a
 * later turn of the event loop, so tests drain events before reading it. The claiming of a daily
 * gift involves the service and a reload, so those tests open a real window on the fixture. Pane
 * registrations are shared by the process and are reset after each test.
 */
#include "WindowFixture.h"

#include "Button.h"
#include "Label.h"
#include "NVCommonGiftView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHRightBaseController.h"
#include "NVPorContentMallCell.h"
#include "NVPorContentViewController.h"
#include "NVPorMallContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPanes.h"
#include "NVPropsRightBaseCell.h"
#include "NVPropsMallRightBaseController.h"
#include "NVRightViewCell.h"
#include "NVScale.h"
#include "Screen.h"
#include "StatusToast.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// One model takes in all the ids, so the table holds several menus at once, all with the same
// daily gift state. Going through the model means the panes see data parsed as it is for a window.
NVMenuTable table(const QStringList &ids, qint64 dayGiftGet = 0)
{
    NVJHPropsGiftsViewModel model;
    for (const QString &id : ids)
        model.setEventDataModelWithID(id, menuData(id, dayGiftGet));
    return model.mDict();
}

// For tests that need a menu body of their own, where the ready-made data will not do.
NVMenuTable tableOf(const QString &id, const QJsonObject &data)
{
    NVJHPropsGiftsViewModel model;
    model.setEventDataModelWithID(id, data);
    return model.mDict();
}

// The content controller of each base pane: landscape or portrait, gift or mall side.
std::unique_ptr<NVPropsContentController> contentController(bool landscape, bool mallSide)
{
    // The order of the checks matters: after the first, a mall side can only be portrait, and
    // after the second only the gift side is left.
    if (mallSide && landscape)
        return std::make_unique<NVPropsMallRightBaseController>();
    if (mallSide)
        return std::make_unique<NVPorMallContentController>();
    if (landscape)
        return std::make_unique<NVJHRightBaseController>();
    return std::make_unique<NVPorContentViewController>();
}

// A feature pane as the pane libraries register them.
class FakePrivilegeCell : public NVRightViewCell
{
public:
    // The base class is given the same name under which the test registers this pane.
    FakePrivilegeCell()
        : NVRightViewCell(QStringLiteral("NVJHPrivilegeCell"))
    {
    }
    QStringList binds;
    // Notes the menu and index, such as "3@1", and then lets the base class bind as usual, so the
    // pane behaves like a real one while the test can see how often it was bound.
    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 index) override
    {
        binds << QStringLiteral("%1@%2").arg(menuId).arg(index);
        NVRightViewCell::binDataWithEvent(menuId, data, index);
    }
};

} // namespace

// The content controllers and the base panes: which pane a menu gets, what a base pane
// shows, its daily gift, and events after the window has gone.
class PanesTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row. Without it a pane
    // registered by one test would turn up in the others.
    void cleanup() { NVPropsPanes::resetForTesting(); }

    void aMenuOutsideTheTableShowsTheEmptyBaseCell_data()
    {
        // Two ids are numbers and two are not, so the lookup has to cope with an empty id and with
        // text too.
        QTest::addColumn<QString>("menuId");
        QTest::newRow("1") << "1";
        QTest::newRow("16") << "16";
        QTest::newRow("empty") << "";
        QTest::newRow("text") << "abc";
    }
    void aMenuOutsideTheTableShowsTheEmptyBaseCell()
    {
        QFETCH(QString, menuId);
        NVJHRightBaseController controller;
        // No window lays the table out here, so it is given a size by hand.
        controller.tableView()->resize(545, 367);
        // The table does hold data for "1" and "16". An empty cell for them therefore comes from
        // the id having no pane, not from missing data.
        controller.bindViewWithEvent(menuId, table({"1", "16", "2"}), 0);
        auto *cell = qobject_cast<NVRightViewCell *>(controller.currentCell());
        QVERIFY(cell);
        QCOMPARE(controller.cellClassWithEvent(menuId), QString("NVRightViewCell"));
        QVERIFY(cell->titleLabel()->text().isEmpty());
        QVERIFY(cell->nosetLabel()->isHidden());
        QVERIFY(cell->dayGiftImage()->currentBackgroundImage().isEmpty());
        // No daily gift may be offered either, even though the data for "1" and "16" was built
        // with an untaken one.
        QCOMPARE(cell->dayGiftState(), NVPropsPaneCell::DayGift::None);
    }

    void aRegisteredPaneIsReusedAcrossItsMenus()
    {
        // Registers a factory that makes a new cell when asked. A second cell for menu "4" would
        // show below as a different pointer.
        NVPropsPanes::registerPane("NVJHPrivilegeCell", [] { return new FakePrivilegeCell; });
        NVJHRightBaseController controller;
        controller.tableView()->resize(545, 367);
        const NVMenuTable data = table({"2", "3", "4"});
        controller.bindViewWithEvent("3", data, 1);
        auto *privilege = dynamic_cast<FakePrivilegeCell *>(controller.currentCell());
        QVERIFY(privilege);
        controller.bindViewWithEvent("4", data, 2);
        // The same object must serve both menus, with one binding each and the index passed
        // through unchanged.
        QCOMPARE(dynamic_cast<FakePrivilegeCell *>(controller.currentCell()), privilege);
        QCOMPARE(privilege->binds, QStringList({"3@1", "4@2"}));
        // Menus without a registered pane get the base pane, with the menu's texts.
        controller.bindViewWithEvent("2", data, 0);
        auto *base = qobject_cast<NVRightViewCell *>(controller.currentCell());
        // The fake pane has no Q_OBJECT, so to qobject_cast it looks like its base class. The
        // dynamic_cast is what shows that this is not the fake.
        QVERIFY(base && !dynamic_cast<FakePrivilegeCell *>(base));
        QCOMPARE(base->titleLabel()->text(), QString("2号菜单"));
    }

    void theMallBasePanesShowTheirMenusDailyGift_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<qint64>("taken");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QRectF>("frame");
        // On the bottom right corner of the content art (56 to 501).
        QTest::newRow("landscape open") << true << "12" << qint64(0) << "mall/img_float_gift"
                                        << QRectF(502, 305, 52, 55);
        // The art for a taken gift is wider and grows to the left: 486 plus 68 is 554, the same
        // right edge as 502 plus 52 for the open one.
        QTest::newRow("landscape taken") << true << "12" << qint64(1) << "mall/img_float_giftgeted"
                                         << QRectF(486, 305, 68, 55);
        QTest::newRow("portrait open") << false << "11" << qint64(0) << "mall/img_float_gift"
                                       << QRectF(313, 385, 52, 55);
        QTest::newRow("portrait taken") << false << "11" << qint64(1) << "mall/img_float_giftgeted"
                                        << QRectF(307, 385, 68, 55);
        // The online-time turntable has no daily gift to claim.
        QTest::newRow("turntable") << true << "15" << qint64(0) << "mall/img_float_giftgeted"
                                   << QRectF(486, 305, 68, 55);
    }
    void theMallBasePanesShowTheirMenusDailyGift()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, menuId);
        QFETCH(qint64, taken);
        QFETCH(QString, art);
        QFETCH(QRectF, frame);
        const auto controller = contentController(landscape, true);
        controller->bindViewWithEvent(menuId, table({menuId}, taken));
        NVPropsPaneCell *cell = controller->currentCell();
        QVERIFY(cell);
        QCOMPARE(cell->isMallSide(), true);
        // The state is shown on the next turn of the main queue.
        QCOMPARE(cell->dayGiftState(), NVPropsPaneCell::DayGift::None);
        // Lets the queued update run; art and frame read before this would not yet show the gift.
        TestSupport::drainEvents();
        QCOMPARE(cell->dayGiftImage()->currentBackgroundImage(), "NVFUNSDK.bundle/" + art);
        QCOMPARE(cell->dayGiftImage()->geometry(),
                 NVScaleFrame(landscape, frame.x(), frame.y(), frame.width(), frame.height()));
        // Only the open gift takes taps. The name of the taken art has a further ending, so
        // endsWith is false for it.
        QCOMPARE(cell->dayGiftImage()->isUserInteractionEnabled(), art.endsWith("img_float_gift"));
    }

    void aCellGoneBeforeItsDailyGiftIsShownIsLeftAlone()
    {
        auto controller = contentController(true, false);
        controller->bindViewWithEvent("2", table({"2"}));
        // A QPointer turns null when its object is deleted, so it can be tested after the
        // controller has gone without touching freed memory.
        QPointer<NVPropsPaneCell> cell = controller->currentCell();
        QVERIFY(cell);
        // Ends the controller while the update of the daily gift is still queued. The cell goes
        // with it, which the next check confirms.
        controller.reset();
        QVERIFY(!cell);
        // The queued state finds no cell (a sanitizer build reports a touch of the freed one).
        TestSupport::drainEvents();
    }

    void theActivityEndedLineFollowsEveryBinding_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("mallSide");
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<QJsonObject>("empty");
        QTest::addColumn<QJsonObject>("full");
        // Replaces the whole body of a menu and keeps its other fields. This is needed because the
        // lists sit in different places: under list and prop_list for "10", under items for "12",
        // and under list and items for "15".
        const auto withBody = [](const QString &id, const QJsonObject &body) {
            QJsonObject data = menuData(id);
            data["menu_info"] = body;
            return data;
        };
        const QJsonArray prizes{QJsonObject{{"name", "金币"}, {"amount", 5}}};
        QTest::newRow("gift landscape") << true << false << "2" << menuData("2") << menuData("2", 0, 2);
        QTest::newRow("gift portrait") << false << false << "3" << menuData("3") << menuData("3", 0, 1);
        QTest::newRow("holiday rows") << true << false << "10"
                                      << withBody("10", {{"list", QJsonObject{{"prop_list", QJsonArray()}}}})
                                      << withBody("10", {{"list", QJsonObject{{"prop_list", QJsonArray{
                                                                                   QJsonObject{{"id", "H1"}}}}}}});
        QTest::newRow("store landscape") << true << true << "11" << menuData("11") << menuData("11", 0, 3);
        QTest::newRow("wheel portrait") << false << true << "12" << withBody("12", {{"items", QJsonArray()}})
                                        << withBody("12", {{"items", prizes}});
        QTest::newRow("online wheel") << true << true << "15"
                                      << withBody("15", {{"list", QJsonObject{{"items", QJsonArray()}}}})
                                      << withBody("15", {{"list", QJsonObject{{"items", prizes}}}});
    }
    void theActivityEndedLineFollowsEveryBinding()
    {
        QFETCH(bool, landscape);
        QFETCH(bool, mallSide);
        QFETCH(QString, menuId);
        QFETCH(QJsonObject, empty);
        QFETCH(QJsonObject, full);
        const auto controller = contentController(landscape, mallSide);
        QStringList seen;
        // One controller takes all four bindings. The second round matters most, as a cell that
        // hid the line for a full menu must show it again for an empty one.
        for (const QJsonObject &data : {empty, full, empty, full}) {
            controller->bindViewWithEvent(menuId, tableOf(menuId, data));
            NVPropsPaneCell *cell = controller->currentCell();
            QVERIFY(cell);
            // isHidden reports the label's own flag. Nothing is on screen in this test, so
            // isVisible would be false in both cases.
            seen << (cell->nosetLabel()->isHidden() ? "hidden" : "shown");
        }
        QCOMPARE(seen, QStringList({"shown", "hidden", "shown", "hidden"}));
        // The last binding was a full one, so the text is read while the line is hidden; hiding
        // must not clear it.
        QCOMPARE(controller->currentCell()->nosetLabel()->attributedText().readableText(),
                 QString("此活动为限时活动，活动时间已结束。"));
    }

    void theDailyGiftIsClaimedShownAndTheMenuReloaded()
    {
        WindowFixture f;
        f.menus["2"] = menuData("2", 0);
        NVPropsGiftWindow *window = f.open({"2"});
        auto *cell = qobject_cast<NVRightViewCell *>(window->content()->currentCell());
        QVERIFY(cell);
        QTRY_COMPARE(cell->dayGiftState(), NVPropsPaneCell::DayGift::Open);
        // Taken before the claim, so that the reload it causes can be told from the requests made
        // by opening.
        const int menus = f.count("/newmenu/index");
        // The service's answer is changed before the tap, so the reload after the claim already
        // finds the gift taken, as a real service would report it.
        f.menus["2"] = menuData("2", 1);
        tap(cell->dayGiftImage());
        QVERIFY(TestSupport::waitFor([&] { return f.count("/getprop/daymenu") == 1; }));
        const FakeRequest claim = f.service.requestsTo("/getprop/daymenu").first();
        QCOMPARE(claim.formValue("menu_id"), QString("2"));
        QCOMPARE(claim.formValue("good_id"), QString("1"));
        // Claimed at once; the window then reloads the menu, which says claimed too.
        QVERIFY(TestSupport::waitFor([&] { return cell->dayGiftState() == NVPropsPaneCell::DayGift::Claimed; }));
        QCOMPARE(cell->dayGiftImage()->currentBackgroundImage(), QString("NVFUNSDK.bundle/mall/img_float_giftgeted"));
        // The frame differs from the mall side's, which begins at 486 in landscape; this pane is
        // on the gift side.
        QCOMPARE(cell->dayGiftImage()->geometry(), NVScaleFrame(true, 478, 305, 68, 55));
        // The rewards in the reward pop-up.
        const auto rewards = Window::keyWindow()->findChildren<NVCommonGiftView *>();
        QCOMPARE(rewards.size(), 1);
        QCOMPARE(rewards.first()->tiles().size(), 1);
        // The pop-up is closed first, and only then is the one further menu request awaited.
        rewards.first()->dissmiss();
        QVERIFY(TestSupport::waitFor([&] { return f.count("/newmenu/index") == menus + 1; }));
        // Waits for the new value in the model, since the request being counted does not mean its
        // answer has been taken in.
        QVERIFY(TestSupport::waitFor([&] { return window->viewModel()->mDict().value("2")->day_gift_get == 1; }));
        QCOMPARE(cell->dayGiftState(), NVPropsPaneCell::DayGift::Claimed);

        // A claimed gift takes no tap.
        tap(cell->dayGiftImage());
        // A tap wrongly accepted would send its request in a later turn, so events are drained
        // before counting.
        TestSupport::drainEvents();
        QCOMPARE(f.count("/getprop/daymenu"), 1);
    }

    void aRefusedClaimLeavesTheGiftOpen()
    {
        WindowFixture f;
        f.service.route("/getprop/daymenu",
                        FakeReply::json(QJsonDocument(QJsonObject{{"code", "400"}, {"msg", "今日已领取"}})));
        NVPropsGiftWindow *window = f.open({"8"});
        NVPropsPaneCell *cell = window->content()->currentCell();
        QTRY_COMPARE(cell->dayGiftState(), NVPropsPaneCell::DayGift::Open);
        tap(cell->dayGiftImage());
        QVERIFY(TestSupport::waitFor([&] { return f.count("/getprop/daymenu") == 1; }));
        QVERIFY(TestSupport::waitFor([] { return StatusToast::props().last() == "今日已领取"; }));
        // Any late change of state gets its chance to run before the gift is checked to be still
        // open.
        TestSupport::drainEvents();
        QCOMPARE(cell->dayGiftState(), NVPropsPaneCell::DayGift::Open);
        // It can be tried again.
        tap(cell->dayGiftImage());
        // A second request shows that the refusal ended the first claim, and that the pane does
        // not go on ignoring taps.
        QVERIFY(TestSupport::waitFor([&] { return f.count("/getprop/daymenu") == 2; }));
    }

    void anEventAfterTheControllerIsGoneIsDropped()
    {
        NVPropsPaneCell *cell = nullptr;
        // Declared outside the inner scope because the handler holds a reference to it and is
        // called again after that scope has ended.
        QStringList heard;
        {
            auto controller = std::make_unique<NVJHRightBaseController>();
            controller->setEventHandlerBlock(
                [&heard](qint64 kind, const QVariant &) { heard << QString::number(kind); });
            controller->bindViewWithEvent("2", table({"2"}));
            cell = controller->currentCell();
            QVERIFY(cell && cell->eventHandlerBlock());
            // While the controller lives, an event from the cell gets through. Without this the
            // later silence could mean that nothing was ever connected.
            cell->eventHandlerBlock()(1, "2");
            QCOMPARE(heard, QStringList({"1"}));
            // Kept by the test past the controller's life, as a late timer might keep it.
            cell->setParent(nullptr);
        }
        // The cell's handler is still set but its controller is gone, so the call must neither
        // reach the window's handler nor touch the controller.
        cell->eventHandlerBlock()(0, QVariantMap{{"good_id", "G"}});
        QCOMPARE(heard, QStringList({"1"}));
        // Taken from its parent above, the cell has no owner left, so the test deletes it.
        delete cell;
    }
};

H5HOST_TEST(PanesTest)

#include "tst_panes.moc"
