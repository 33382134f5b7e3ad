/*
 * Drives menu 6, the cumulative-charge pane, in landscape and portrait against a fake props
 * service and a clock the tests move by hand. Small row and tier builders produce the menu's JSON,
 * a fixture binds it through the orientation's content controller, and shared accessors read the
 * result back so that one test body can serve both layouts. Claims travel to a faked route and
 * come back as toasts and recorded events, while countdowns are followed through their live keys
 * and the label text. A pane has to be bound before its accessors are used, and settled after a
 * change so that its tables have laid out their rows. One test opens a complete gift window
 * instead, to follow the reload that the bare fixture only records as an event.
 */
#include "WindowFixture.h"
#include "GiftPaneFixture.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVCommonGiftView.h"
#include "NVFloatTipView.h"
#include "NVGiftPanes.h"
#include "NVJHCountdown.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHPropsButton.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHRightBaseController.h"
#include "NVPorContentViewController.h"
#include "NVPorPrivilegeMenuCell.h"
#include "NVPorPrivilegeMenuController.h"
#include "NVPorPrivilegeRightVc.h"
#include "NVPorTotalChargeCell.h"
#include "NVPorTotalChargeRightCell.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPanes.h"
#include "NVPropsStyle.h"
#include "NVRightViewCell.h"
#include "NVScale.h"
#include "PopOver.h"
#include "NVTCChildCell.h"
#include "NVTCMenuBtn.h"
#include "NVTotalChargeCell.h"
#include "NVTotalChargeText.h"
#include "Screen.h"
#include "ScrollView.h"
#include "StatusToast.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <algorithm>

namespace {

// Brace initialisation follows the declaration order, so {"6012", "30", 1, 0} is id, money, open
// and not yet claimed. The defaults leave a row unreached with two props, and a test spells out
// just the fields it depends on.
struct Row {
    QString fullId;
    QString money;
    qint64 isOpen = 0;
    qint64 isGet = 0;
    int props = 2;
    QString desc = "说明";
};

// Turns a Row into the JSON of one reward row, generating its props from the count alone.
QJsonObject row(const Row &r)
{
    // Names and amounts count from 1 but mids from 0: two props become 道具1 with amount 10 and mid
    // 200, then 道具2 with amount 20 and mid 201.
    QJsonArray items;
    for (int i = 0; i < r.props; ++i)
        items.append(QJsonObject{{"name", QString("道具%1").arg(i + 1)},
                                 {"amount", 10 * (i + 1)},
                                 {"desc", r.desc},
                                 {"mid", QString("20%1").arg(i)},
                                 {"icon", "/i.svg"}});
    // The title already contains the money, for example 累充6元. The landscape row puts the tier's
    // title in front of it, while the portrait row is expected to read just 6元 after the tier's
    // title.
    return QJsonObject{{"full_id", r.fullId}, {"title", "累充" + r.money + "元"}, {"total_money", r.money},
                       {"is_open", r.isOpen}, {"is_get", r.isGet},               {"items", items}};
}

// Builds one tier. The refresh time is in seconds, and 0 gives a tier that starts no countdown and
// shows no countdown line.
QJsonObject tier(const QString &id, const QString &title, qint64 refreshTime, const QList<Row> &rows = {},
                 const QString &money = "12")
{
    QJsonArray list;
    for (const Row &r : rows)
        list.append(row(r));
    // A tier given no rows gets one claimable row whose id is the tier's id with a 1 added, so
    // tier 63 holds row 631. Tests use that id to tell whose rows are on screen.
    if (rows.isEmpty())
        list.append(row({id + "1", "6", 1}));
    return QJsonObject{{"id", id},           {"title", title},       {"content", title + "的规则"},
                       {"total_money", money}, {"refresh_time", refreshTime}, {"list", list}};
}

// Makes plain tiers without countdowns, numbered from 1: three of them have the ids 61, 62 and 63
// and the titles 档1 to 档3. A tier's position in the list is therefore one less than the number in
// its title.
QJsonArray tiers(int count)
{
    QJsonArray list;
    for (int n = 1; n <= count; ++n)
        list.append(tier(QString("6%1").arg(n), QString("档%1").arg(n), 0));
    return list;
}

// Replaces the menu_info of the standard menu data and keeps its other fields. The total of 12 set
// here belongs to the menu; the tiers carry their own total_money.
QJsonObject menu6(const QJsonArray &list)
{
    QJsonObject data = menuData("6");
    data["menu_info"] = QJsonObject{{"total_money", "12"}, {"list", list}};
    return data;
}

// A cumulative-charge pane made by its content controller in one orientation on a screen of
// that orientation, with the fake props service, the manual clock and every event it raises.
struct ChargePane {
    // The claim's answer code. Before the fake service, so it outlives the route that reads
    // it: a call still on the wire when a test ends is answered while the service goes.
    QString claimCode = "200";
    // Supplies the fake service and the manual clock. It is declared before the controller, so
    // both exist by the time the constructor builds a pane.
    WindowFixture f;
    bool landscape;
    // Its callbacks capture this and append to events and picks, which are declared later and
    // would be destroyed first. The destructor therefore resets the controller by hand while both
    // lists still exist.
    std::unique_ptr<NVPropsContentController> controller;
    QList<QPair<qint64, QVariant>> events;
    // Tier indexes reported by the portrait controller's select block. It stays empty in
    // landscape, where no such block is set.
    QList<qint64> picks;

    // Leaves the controller's view on screen but unbound; there is no pane to read until bind()
    // has run.
    explicit ChargePane(bool inLandscape)
        : landscape(inLandscape)
    {
        // The panes are registered before the first bind needs one, and the destructor resets that
        // shared registration.
        NVGiftPanes::registerPanes();
        QWidget *root = TestSupport::showRootView(landscape ? QSize(1334, 750) : QSize(750, 1334));
        if (landscape) {
            controller = std::make_unique<NVJHRightBaseController>();
        } else {
            // The select block is set while the pointer still has the portrait type, because the
            // member it is moved into is typed as the common base.
            auto portrait = std::make_unique<NVPorContentViewController>();
            portrait->setSelectBlock([this](qint64 index) { picks << index; });
            controller = std::move(portrait);
        }
        controller->setUserInfo(windowRole());
        // The event kind met in these tests is 1, raised after a claim, after a daily gift and at
        // a countdown's end. The payload is kept too, since it differs between those cases.
        controller->setEventHandlerBlock(
            [this](qint64 kind, const QVariant &payload) { events << qMakePair(kind, payload); });
        // Qt hides a widget when its parent changes, so the show() below is needed after this
        // call.
        controller->view()->setParent(root);
        controller->view()->setGeometry(landscape ? NVScaleFrame(true, 0, 0, 545, 367)
                                                  : NVScaleFrame(false, 0, 0, 375, 525));
        controller->view()->show();
        // The handler reads claimCode for each request, so a test may set the code after the
        // fixture has been built and before it taps.
        f.service.route("/getprop/cumulative", [this](const FakeRequest &) {
            return FakeReply::json(QJsonDocument(QJsonObject{{"code", claimCode}, {"msg", "不可领取"}, {"data", QJsonObject()}}));
        });
    }
    ~ChargePane()
    {
        // The controller goes before the root view its own view was placed in, and before the
        // members its callbacks write to.
        controller.reset();
        TestSupport::resetRootView();
        NVPropsPanes::resetForTesting();
        // Toasts are collected in a shared object. Left in place, they would turn up in the next
        // test's exact comparison of the list.
        StatusToast::props().clear();
    }

    // Sends the list through the view model, as a menu load would. Calling it again on the same
    // fixture acts as a reload: the pane is kept, and tests go on using buttons and cells they
    // fetched before. The index is the tier the window asks for, counted from 0.
    void bind(const QJsonArray &list, qint64 index = 0)
    {
        NVJHPropsGiftsViewModel model;
        model.setEventDataModelWithID("6", menu6(list));
        controller->bindViewWithEvent("6", model.mDict(), index);
        settle();
    }
    // Pending events run first, because they may still change what the tables hold; the layout
    // afterwards creates the rows that rows() and pick() look up.
    void settle()
    {
        TestSupport::drainEvents();
        for (TableView *table : controller->view()->findChildren<TableView *>())
            table->layoutIfNeeded();
    }

    // Null casts tell the two layouts apart: strip() gives null for a portrait pane and browser()
    // for a landscape one. The accessors below test landscape before they follow either pointer.
    NVPropsPaneCell *pane() const { return controller->currentCell(); }
    NVTotalChargeCell *strip() const { return dynamic_cast<NVTotalChargeCell *>(pane()); }
    NVPorTotalChargeCell *browser() const { return dynamic_cast<NVPorTotalChargeCell *>(pane()); }

    // The reward rows in sight, in order.
    QList<NVTCChildCell *> rows() const
    {
        // The landscape pane owns its reward table, while in portrait it sits in the detail cell
        // of the right-hand controller.
        TableView *table = landscape ? strip()->tableView()
                                     : static_cast<NVPorTotalChargeRightCell *>(browser()->rightDataVC()->detailCell())
                                           ->tableView();
        QList<TableViewCell *> cells = table->visibleCells();
        // The result is indexed by position in the tests, so the cells are sorted by index path
        // instead of relying on the order the table returns them in.
        std::sort(cells.begin(), cells.end(), [](auto *a, auto *b) { return a->indexPath() < b->indexPath(); });
        QList<NVTCChildCell *> result;
        for (TableViewCell *cell : cells)
            result << qobject_cast<NVTCChildCell *>(cell);
        return result;
    }
    // Picks the tier as the player does: its button or its menu row.
    void pick(int index)
    {
        // The index counts from 0 in both layouts, so pick(1) chooses the second tier whether it
        // is a button or a menu row.
        if (landscape)
            tap(strip()->menuArray().at(index));
        else
            tap(browser()->propsMenuVC()->tableView()->cellForRowAt(IndexPath{0, index}));
        // The picked tier's rows must be laid out before a caller reads rows().
        settle();
    }
    QString shownTier() const { return landscape ? strip()->selectList().ID : browser()->listModel().ID; }
    Label *ruleLabel() const { return landscape ? strip()->ruleLabel() : browser()->ruleLabel(); }
    Label *moneyLabel() const { return landscape ? strip()->moneyLabel() : browser()->moneyLabel(); }
    Label *countLabel() const { return landscape ? strip()->countLabel() : browser()->countLabel(); }
    ImageView *countBg() const { return landscape ? strip()->countBg() : browser()->countBg(); }
    // Empty means the line is hidden, through either the label or its background. A countdown of
    // zero would not look the same, because its text still holds the lead-in.
    QString count() const { return countLabel()->isHidden() || countBg()->isHidden() ? QString() : countLabel()->text(); }
    // Drops the payloads, so a test can compare the number and kind of events in one step.
    QList<qint64> kinds() const
    {
        QList<qint64> list;
        for (const auto &event : events)
            list << event.first;
        return list;
    }
};

} // namespace

// The cumulative-charge panes of both orientations, their reward rows, claims and countdowns.
class CumulativeTest : public QObject
{
    Q_OBJECT
private slots:
    // Parts that are zero are left out, and seconds appear only below a minute. 90061 is 86400 +
    // 3600 + 60 + 1, giving one day, one hour and one minute with the last second dropped; 61
    // gives one minute, and 45 stays in seconds.
    void theCountdownTextKeepsTheLargestParts_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("a day and more") << qint64(90061) << "活动结束：1天1时1分";
        QTest::newRow("an hour") << qint64(3600) << "活动结束：1时";
        QTest::newRow("seconds") << qint64(45) << "活动结束：45秒";
        QTest::newRow("a minute and seconds") << qint64(61) << "活动结束：1分";
        QTest::newRow("a day") << qint64(86400) << "活动结束：1天";
        QTest::newRow("none") << qint64(0) << "活动结束：";
    }
    void theCountdownTextKeepsTheLargestParts()
    {
        // The lead-in 活动结束： has five characters, so index 4 is its colon and the time starts at
        // index 5. With 0 seconds there is nothing after the colon, hence the size check before a
        // red character is looked for.
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(NVTotalChargeText::countdownText(seconds), text);
        // The time is red, the lead-in dark.
        const AttributedText shown = NVTotalChargeText::countText(text, QFont());
        QCOMPARE(shown.attributesAt(4).color, QColor(85, 53, 61));
        if (text.size() > 5)
            QCOMPARE(shown.attributesAt(int(text.size()) - 1).color, QColor(242, 66, 66));
    }

    // Binds three tiers and checks the whole first view: texts and colours, tile layout, tier
    // choices and tips. Each orientation gets a fresh fixture.
    void theControllersShowTheSelectedTier()
    {
        for (bool landscape : {true, false}) {
            ChargePane p(landscape);
            // The first tier has one claimed, one claimable and one unreached row, the last with
            // three props. Its money is 30 where the menu's own total is 12, so the money label
            // can match only by reading the tier.
            p.bind({tier("61", "每日累充", 0, {{"6011", "6", 1, 1}, {"6012", "30", 1, 0}, {"6013", "98", 0, 0, 3}}, "30"),
                    tier("62", "七日累充", 0), tier("63", "回馈", 0)});
            QVERIFY(landscape ? bool(p.strip()) : bool(p.browser()));
            QCOMPARE(p.shownTier(), QString("61"));
            QCOMPARE(p.ruleLabel()->text(), QString("每日累充的规则"));
            const AttributedText money = p.moneyLabel()->attributedText();
            QCOMPARE(money.string(), QString("累计充值：30元"));
            // In 累计充值：30元 the colon is at index 4, the first digit at 5 and the unit at 7. These
            // are the two sides of the colour change and its far end.
            QCOMPARE(money.attributesAt(4).color, QColor(85, 53, 61));
            QCOMPARE(money.attributesAt(5).color, QColor(242, 66, 66));
            QCOMPARE(money.attributesAt(7).color, QColor(242, 66, 66));
            const QList<NVTCChildCell *> rows = p.rows();
            QCOMPARE(rows.size(), 3);
            QCOMPARE(rows[0]->titleLabel()->text(), landscape ? QString("每日累充 累充6元") : QString("每日累充 6元"));
            QCOMPARE(rows[2]->tiles().size(), 3);
            QCOMPARE(rows[2]->tiles().at(1)->model().name, QString("道具2"));
            // Three tiles at a pitch of 56 units make 168 units of content.
            QCOMPARE(rows[2]->scrollView()->contentSize().width(), NVPropsStyle::scale(landscape, 168));
            // A short row's tiles stand under the tier's title, 56 apart.
            const QList<NVJHPropsButton *> shown = rows[2]->tiles();
            QCOMPARE(shown[1]->geometry().left() - shown[0]->geometry().left(), qRound(NVPropsStyle::scale(landscape, 56)));
            const QPoint first = shown.first()->mapTo(rows[2], QPoint());
            // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the true
            // edge. The middle of the tile group is then compared with the middle of the title,
            // with two pixels allowed for rounding.
            const double group = first.x() + (shown.last()->geometry().right() + 1 - shown.first()->geometry().left()) / 2.0;
            QVERIFY(qAbs(group - rows[2]->titleLabel()->mapTo(rows[2], rows[2]->titleLabel()->rect().center()).x()) <= 2);
            QCOMPARE(rows[0]->contentBg()->geometry(), landscape ? NVScaleFrame(true, 0, 0, 458, 94)
                                                                 : NVScaleFrame(false, 0, 0, 275, 94));
            if (landscape) {
                const QList<NVTCMenuBtn *> &buttons = p.strip()->menuArray();
                // The strip holds six buttons even for three tiers, with the spare ones hidden.
                // Its scrollable width counts the used ones alone: 3 × 78 = 234.
                QCOMPARE(buttons.size(), 6);
                for (int i = 0; i < 6; ++i)
                    QCOMPARE(buttons[i]->isHidden(), i >= 3);
                QCOMPARE(buttons[1]->currentTitle(), QString("七日累充"));
                QCOMPARE(p.strip()->scrollView()->contentSize().width(), NVScaleLandscape(234));
                QCOMPARE(p.strip()->topTipLabel()->text(), QString("规则一6"));
            } else {
                QCOMPARE(p.browser()->propsMenuVC()->tableView()->numberOfRowsInSection(0), 3);
                // The tier column and the reward rows lie inside the plate's gold edge.
                QList<QWidget *> shown{p.browser()->propsMenuVC()->tableView()};
                for (NVTCChildCell *row : rows)
                    shown << row->contentBg();
                // This also fails if no visible rim image is found, so it covers the edge being
                // drawn as well as the views lying inside it.
                QVERIFY(edgeRunsOutside(p.pane(), shown));
                QCOMPARE(p.browser()->propsMenuVC()->tableView()->indexPathForSelectedRow(), (IndexPath{0, 0}));
                QCOMPARE(p.browser()->ruleLabel()->attributedText().attributesAt(0).paragraphStyle->firstLineHeadIndent,
                         NVScalePortrait(15));
                const AttributedText tip = p.browser()->bottomTipLabel()->attributedText();
                QCOMPARE(tip.string(), QString("规则一6"));
                QCOMPARE(tip.attributesAt(0).shadow->color, QColor(244, 241, 233));
            }
            QCOMPARE(landscape ? p.strip()->titleLabel()->text() : p.browser()->titleLabel()->text(),
                     QString("6号菜单"));
        }
    }

    // A row can be claimed only when it is open and not yet taken. The unreached and claimable
    // rows share the same caption, so they differ by background, text style and whether a tap
    // counts.
    void aRowsStateGivesItsClaimButton_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<qint64>("isOpen");
        QTest::addColumn<qint64>("isGet");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("tappable");
        for (bool landscape : {true, false}) {
            const char *o = landscape ? "landscape " : "portrait ";
            QTest::addRow("%snot reached", o) << landscape << qint64(0) << qint64(0) << "领 取" << false;
            QTest::addRow("%sclaimable", o) << landscape << qint64(1) << qint64(0) << "领 取" << true;
            QTest::addRow("%sclaimed", o) << landscape << qint64(1) << qint64(1) << "已领取" << false;
        }
    }
    void aRowsStateGivesItsClaimButton()
    {
        QFETCH(bool, landscape);
        QFETCH(qint64, isOpen);
        QFETCH(qint64, isGet);
        QFETCH(QString, title);
        QFETCH(bool, tappable);
        ChargePane p(landscape);
        p.bind({tier("61", "每日累充", 0, {{"6011", "6", isOpen, isGet}})});
        Button *get = p.rows().first()->getBtn();
        QCOMPARE(get->currentTitle(), title);
        QCOMPARE(get->isUserInteractionEnabled(), tappable);
        QCOMPARE(get->currentBackgroundImage(), tappable ? QString("NVFUNSDK.bundle/gifts/time_btn_normal")
                                                         : QString("NVFUNSDK.bundle/gifts/time_btn_disabled"));
        // The outline belongs to the active look: strokeWidth is set on a tappable button and
        // absent on the other two states, which also use the dark text colour.
        const TextAttributes a = get->currentAttributedTitle().attributesAt(0);
        QCOMPARE(a.color, tappable ? QColor(Qt::white) : QColor(60, 47, 12));
        QCOMPARE(a.strokeWidth.has_value(), tappable);
        QCOMPARE(a.font->pixelSize(), qRound(NVPropsStyle::scale(landscape, landscape ? 14 : 13)));
        tap(get);
        if (tappable) {
            // The request goes out asynchronously, so a tappable button is given time to send it.
            // For the other states events are drained first, so that a request sent by mistake
            // would be counted.
            QVERIFY(TestSupport::waitFor([&] { return p.f.count("/getprop/cumulative") == 1; }));
        } else {
            TestSupport::drainEvents();
            QCOMPARE(p.f.count("/getprop/cumulative"), 0);
        }
    }

    // The two refusals differ in what the player sees: 400 brings up the service's message as a
    // toast, while 201 shows nothing.
    void aClaimCarriesTheRowAndItsTierOnceAtATime_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("code");
        QTest::newRow("landscape") << true << "200";
        QTest::newRow("portrait") << false << "200";
        QTest::newRow("landscape refused") << true << "400";
        QTest::newRow("portrait refused") << false << "201";
    }
    // A claim names the row in good_id and the tier in remarks, and nothing more is sent until its
    // answer has arrived.
    void aClaimCarriesTheRowAndItsTierOnceAtATime()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, code);
        ChargePane p(landscape);
        p.claimCode = code;
        // The claimable row is the second row of the second tier, so sending the first row's or
        // first tier's id would not pass as r9 and 12.
        p.bind({tier("11", "白银", 0), tier("12", "Gold", 0, {{"r8", "6", 1, 1}, {"r9", "30", 1, 0}})});
        p.pick(1);
        QCOMPARE(p.shownTier(), QString("12"));
        Button *get = p.rows().at(1)->getBtn();
        // A second tap while the first is asked for sends nothing.
        tap(get);
        tap(get);
        QVERIFY(TestSupport::waitFor([&] { return p.f.count("/getprop/cumulative") == 1; }));
        const FakeRequest claim = p.f.service.requestsTo("/getprop/cumulative").first();
        QCOMPARE(claim.formValue("menu_id"), QString("6"));
        QCOMPARE(claim.formValue("good_id"), QString("r9"));
        QCOMPARE(claim.formValue("remarks"), QString("12"));
        QCOMPARE(claim.formValue("role_id"), QString("SR200"));
        if (code == "200") {
            QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
            // An accepted claim raises one event of kind 1 carrying the menu's id, not the row's
            // or the tier's.
            QCOMPARE(p.kinds(), QList<qint64>({1}));
            QCOMPARE(p.events.first().second.toString(), QString("6"));
            QCOMPARE(StatusToast::props().shown(), QStringList({"领取成功"}));
        } else {
            // Nothing beyond the request layer's toast, and the button works again.
            TestSupport::drainEvents();
            // Clicked until the refusal has been answered and the next claim goes out.
            QVERIFY(TestSupport::waitFor([&] {
                // Clicks made while the first claim is unanswered are ignored. A second request
                // therefore shows that the refusal released the button, and the clicking stops as
                // soon as it is seen.
                get->click();
                return p.f.count("/getprop/cumulative") >= 2;
            }));
            // For 400 this waits until both refusals have shown their toast. For 201 no toast is
            // expected, so it merely leaves 100 ms for one to appear; the comparison below decides
            // in either case.
            TestSupport::waitFor([&] { return StatusToast::props().shown().size() == 2; }, code == "400" ? 5000 : 100);
            QVERIFY(p.events.isEmpty());
            QCOMPARE(StatusToast::props().shown(), code == "400" ? QStringList({"不可领取", "不可领取"}) : QStringList());
        }
    }

    // In landscape the pane itself remembers the tier shown: the second bind passes index 0, yet
    // tier 63 stays selected because its id is still in the list.
    void aPickedTierStaysShownOverAReload()
    {
        ChargePane p(true);
        p.bind(tiers(3));
        p.pick(2);
        // The list is taken by reference and read after each bind, so it follows the pane's own
        // buttons through the reloads.
        const QList<NVTCMenuBtn *> &buttons = p.strip()->menuArray();
        QVERIFY(buttons[2]->isSelected() && !buttons[0]->isSelected() && !buttons[1]->isSelected());
        QCOMPARE(buttons[2]->currentBackgroundImage(), QString("NVFUNSDK.bundle/gifts/btn_tc_selected"));
        QCOMPARE(p.rows().first()->listmodel().full_id, QString("631"));
        QCOMPARE(p.ruleLabel()->text(), QString("档3的规则"));
        p.bind(tiers(3));
        QCOMPARE(p.shownTier(), QString("63"));
        QVERIFY(buttons[2]->isSelected());

        // A shorter list takes the tier shown away: the first tier is shown, no button of the
        // old list stays.
        p.bind(tiers(2));
        QCOMPARE(p.shownTier(), QString("61"));
        QVERIFY(buttons[0]->isSelected() && !buttons[2]->isSelected());
        for (int i = 2; i < 6; ++i)
            QVERIFY(buttons[i]->isHidden());
    }

    // The strip grows beyond its six buttons when there are more tiers. At 78 units each, eight
    // need 624, and the last one starts at 7 × 78 = 546.
    void everyTierHasAButton()
    {
        ChargePane p(true);
        p.bind(tiers(8));
        const QList<NVTCMenuBtn *> &buttons = p.strip()->menuArray();
        QCOMPARE(buttons.size(), 8);
        QCOMPARE(p.strip()->scrollView()->contentSize().width(), NVScaleLandscape(624));
        QCOMPARE(buttons[7]->geometry(), NVScaleFrame(true, 546, 0, 78, 23));
        QCOMPARE(buttons[7]->model().ID, QString("68"));
        // The last button lies at the far end of the strip, so it is scrolled into view before it
        // is tapped.
        p.strip()->scrollView()->setContentOffset(p.strip()->scrollView()->maximumContentOffset());
        p.pick(7);
        QCOMPARE(p.shownTier(), QString("68"));
        QCOMPARE(p.rows().first()->listmodel().full_id, QString("681"));
    }

    // In portrait the starting tier comes from the index given with the bind, counted from 0:
    // index 2 is tier 63. The menu selection, the browser and the right-hand cell must agree on
    // it.
    void theWindowsRememberedTierIsShownAndAShorterListFallsBack()
    {
        ChargePane p(false);
        p.bind(tiers(4), 2);
        QCOMPARE(p.shownTier(), QString("63"));
        QCOMPARE(p.browser()->propsMenuVC()->tableView()->indexPathForSelectedRow(), (IndexPath{0, 2}));
        auto *right = static_cast<NVPorTotalChargeRightCell *>(p.browser()->rightDataVC()->detailCell());
        QCOMPARE(right->listobj().ID, QString("63"));
        // Picking a tier shows it and tells the window.
        p.pick(3);
        // Only the player's pick is reported; the earlier bind to index 2 added nothing to the
        // list.
        QCOMPARE(p.picks, QList<qint64>({3}));
        QCOMPARE(p.shownTier(), QString("64"));
        QCOMPARE(right->listobj().ID, QString("64"));
        QCOMPARE(p.rows().first()->listmodel().full_id, QString("641"));
        // The window comes back with index 3 but only two tiers.
        p.bind(tiers(2), 3);
        // Index 3 is past the end of a two-tier list and the tier last shown, 64, is gone too, so
        // the first tier is used.
        QCOMPARE(p.shownTier(), QString("61"));
        QCOMPARE(right->listobj().ID, QString("61"));
        QCOMPARE(p.browser()->propsMenuVC()->tableView()->indexPathForSelectedRow(), (IndexPath{0, 0}));
    }

    // Goes from a filled menu to an empty one and back on the same pane, so what the empty state
    // hides must also come back.
    void aMenuWithoutTiersShowsTheEndedLine()
    {
        for (bool landscape : {true, false}) {
            ChargePane p(landscape);
            p.bind({tier("61", "每日累充", 600)});
            QVERIFY(p.pane()->nosetLabel()->isHidden());
            // Countdown keys start with the menu id and then join the tier's id and title, id
            // first in landscape and title first in portrait.
            QVERIFY(liveCountdowns().contains(landscape ? "6-61每日累充" : "6-每日累充61"));
            p.bind({});
            QVERIFY(!p.pane()->nosetLabel()->isHidden());
            // Landscape hides its tier strip, money bar and table one by one, while the portrait
            // list and rows are covered by the browser's content background.
            QList<QWidget *> parts{p.countBg()};
            if (landscape)
                parts << p.strip()->scrollView() << p.strip()->moneyBg() << p.strip()->tableView();
            else
                parts << p.browser()->contentBg() << p.browser()->moneyBg();
            for (QWidget *part : parts)
                QVERIFY(part->isHidden());
            // The tiers' countdowns have gone with them.
            QVERIFY(liveCountdowns().isEmpty());
            p.bind({tier("61", "每日累充", 0)});
            QVERIFY(p.pane()->nosetLabel()->isHidden());
            QVERIFY(!p.moneyLabel()->isHidden());
        }
    }

    // A countdown belongs to its tier and runs whether or not that tier is on show; reaching zero
    // raises the event that asks for a reload.
    void theSelectedTiersCountdownShowsAndItsEndReloads()
    {
        ChargePane p(true);
        p.bind({tier("12", "Gold", 90061), tier("13", "Silver", 0)});
        QCOMPARE(liveCountdowns(), QStringList({"6-12Gold"}));
        // Advancing by nothing lets the countdown deliver its first value without using up any
        // time.
        p.f.time.advance(0);
        QCOMPARE(p.count(), QString("活动结束：1天1时1分"));
        const AttributedText shown = p.countLabel()->attributedText();
        QCOMPARE(shown.attributesAt(5).color, QColor(242, 66, 66));
        // Another tier without a countdown hides the line; the first keeps counting.
        p.pick(1);
        QCOMPARE(p.count(), QString());
        p.f.time.advance(61 * 1000);
        QCOMPARE(p.count(), QString());
        p.pick(0);
        // 61 seconds passed while the line was hidden, leaving 90000, which is exactly one day and
        // one hour, so no minutes are shown.
        QCOMPARE(p.count(), QString("活动结束：1天1时"));
        QVERIFY(p.events.isEmpty());
        // This uses up the 90000 seconds that remain. The event carries the id of the tier on
        // show, here the same tier whose time ran out.
        p.f.time.advance(90000 * 1000);
        QCOMPARE(p.kinds(), QList<qint64>({1}));
        QCOMPARE(p.events.first().second.toString(), QString("12"));
    }

    // Gold starts with 600 seconds and Silver with 300, and both lose time together while the
    // selection moves between them.
    void portraitCountdownsRunOnAcrossTierSwitches()
    {
        ChargePane p(false);
        p.bind({tier("12", "Gold", 600), tier("13", "Silver", 300), tier("14", "Bronze", 0)});
        QCOMPARE(liveCountdowns(), QStringList({"6-Gold12", "6-Silver13"}));
        p.f.time.advance(0);
        QCOMPARE(p.count(), QString("活动结束：10分"));
        p.f.time.advance(100 * 1000);
        // 500 seconds are left, which is 8 minutes and 20 seconds; the seconds are dropped from
        // the text.
        QCOMPARE(p.count(), QString("活动结束：8分"));
        // Tier 1's own time shows at once, as it stands now.
        p.pick(1);
        // Silver has 300 − 100 = 200 seconds left and shows 3 minutes. Ten seconds later it has
        // 190, still 3 minutes, and Gold then has 490, still 8.
        QCOMPARE(p.count(), QString("活动结束：3分"));
        p.f.time.advance(10 * 1000);
        QCOMPARE(p.count(), QString("活动结束：3分"));
        p.pick(0);
        QCOMPARE(p.count(), QString("活动结束：8分"));
        // A tier without time hides the line while the others count on.
        p.pick(2);
        p.f.time.advance(5 * 1000);
        QCOMPARE(p.count(), QString());
        QVERIFY(p.events.isEmpty());
        // 115 seconds have passed so far, and 190 more take Silver past its 300 while Gold keeps
        // 295. The single event carries 14, the tier on show, and not 13, whose countdown ended.
        p.f.time.advance(190 * 1000);
        QCOMPARE(p.kinds(), QList<qint64>({1}));
        QCOMPARE(p.events.first().second.toString(), QString("14"));
    }

    // The reload gives Gold no time, drops Silver and brings in Iron with 120 seconds. After 100
    // seconds both old countdowns would have ended, so the absence of events shows they were
    // stopped, while Iron still has 20 left.
    void aReloadWithoutATiersTimeStopsItsCountdown()
    {
        for (bool landscape : {true, false}) {
            ChargePane p(landscape);
            p.bind({tier("12", "Gold", 60), tier("13", "Silver", 60)});
            QCOMPARE(liveCountdowns().size(), 2);
            p.bind({tier("12", "Gold", 0), tier("14", "Iron", 120)});
            QCOMPARE(liveCountdowns(), QStringList({landscape ? "6-14Iron" : "6-Iron14"}));
            p.f.time.advance(100 * 1000);
            QVERIFY(p.events.isEmpty());
            QCOMPARE(p.count(), QString());
        }
    }

    // A tip normally stands to the right of its tile. For a tile in the lowest row the long
    // description would carry it past the panel's foot, so it is moved up.
    void aLandscapeTipStaysAboveThePanesFoot()
    {
        ChargePane p(true);
        QList<Row> rows;
        for (int i = 1; i <= 4; ++i)
            rows << Row{QString("r%1").arg(i), QString::number(6 * i), 0, 0, 3,
                        "打开后随机获得一件紫色以上品质装备，装备可在背包中查看，可交易，可分解为强化材料。"};
        p.bind({tier("61", "每日累充", 0, rows)});
        TableView *table = p.strip()->tableView();
        // Scrolling is followed by a layout, so that rows().last() is the row at the bottom of the
        // list when its tile is tapped.
        table->setContentOffset(table->maximumContentOffset());
        table->layoutIfNeeded();
        NVJHPropsButton *tile = p.rows().last()->tiles().at(2);
        tap(tile);
        const QList<NVFloatTipView *> tips = p.pane()->findChildren<NVFloatTipView *>();
        QCOMPARE(tips.size(), 1);
        NVFloatTipView *tip = tips.first();
        QCOMPARE(tip->parentWidget(), p.pane());
        QCOMPARE(tip->titleLabel()->text(), QString("道具3 * 30"));
        const QPoint at = tile->mapTo(p.pane(), QPoint());
        QCOMPARE(tip->x(), at.x() + qRound(NVScaleLandscape(55)));
        // The tip's top is above the tile's top, which shows it was lifted. QRect::bottom() is the
        // last pixel inside, hence the 1 added before it is compared with the panel's inner foot.
        QVERIFY(tip->y() < at.y());
        // It ends where the panel's frame starts along the pane's foot.
        QCOMPARE(tip->geometry().bottom() + 1, qRound(NVScaleLandscape(NVRightViewCell::InsideBottom)));
        // A second tip takes the first one's place; both go after 3 s.
        tap(p.rows().first()->tiles().at(0));
        QCOMPARE(p.pane()->findChildren<NVFloatTipView *>().size(), 1);
        p.f.time.advance(3000);
        TestSupport::drainEvents();
        QVERIFY(p.pane()->findChildren<NVFloatTipView *>().isEmpty());
    }

    // Follows menu 6 through a real window: tier pick, tip, claim, the reload after it, the
    // countdown's end and closing. In each orientation the window has to keep the picked tier over
    // the reload.
    void inTheGiftWindowMenu6IsTheCumulativePane()
    {
        for (bool landscape : {true, false}) {
            WindowFixture f;
            NVGiftPanes::registerPanes();
            if (!landscape)
                Screen::main().setSize(QSize(750, 1334));
            // Three open, unclaimed rows with six props each. Six tiles at 56 units come to 336,
            // wider than the 275 units of a portrait row, so the last tile has to be scrolled to.
            QList<Row> rows;
            for (int i = 1; i <= 3; ++i)
                rows << Row{QString("r%1").arg(i), QString::number(6 * i), 1, 0, 6};
            f.menus["6"] = menu6({tier("61", "每日累充", 0), tier("62", "七日累充", 0), tier("63", "回馈", 120, rows)});
            f.service.route("/getprop/cumulative",
                            FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}, {"data", QJsonObject()}})));
            NVPropsGiftWindow *window = f.open({"6", "8"});
            QVERIFY(window);
            NVPropsPaneCell *pane = window->content()->currentCell();
            QCOMPARE(QString(pane->metaObject()->className()),
                     landscape ? QString("NVTotalChargeCell") : QString("NVPorTotalChargeCell"));
            // The window's own class follows the screen: it is the portrait view exactly when the
            // screen was turned to portrait above.
            QCOMPARE(landscape, !qobject_cast<NVJHPorPropsGiftsView *>(window));

            // Tier 3 picked, a row claimed: the window reloads menu 6 on that tier.
            const QString key = countdownIn(window, landscape ? "6-63回馈" : "6-回馈63");
            // The window binds its menu again a second after opening; every load of the menu
            // stops its countdowns until the pane is bound again.
            const auto settle = [&] {
                TestSupport::drainEvents();
                QVERIFY(TestSupport::waitFor([&] { return liveCountdowns().contains(key); }));
                TestSupport::drainEvents();
            };
            // Looks the pane up in the window at each call instead of keeping a pointer, so it
            // reads whichever pane is current after a reload.
            const auto rowList = [&] {
                NVPropsPaneCell *shown = window->content()->currentCell();
                TableView *list = landscape ? static_cast<NVTotalChargeCell *>(shown)->tableView()
                                            : static_cast<NVPorTotalChargeRightCell *>(
                                                  static_cast<NVPorTotalChargeCell *>(shown)->rightDataVC()->detailCell())
                                                  ->tableView();
                list->layoutIfNeeded();
                return list;
            };
            const auto firstRow = [&] { return qobject_cast<NVTCChildCell *>(rowList()->cellForRowAt(IndexPath{0, 0})); };
            // Moves past the second binding before anything is tapped, so that it cannot interrupt
            // the steps that follow.
            f.time.advance(1000);
            settle();
            if (landscape) {
                tap(static_cast<NVTotalChargeCell *>(pane)->menuArray().at(2));
            } else {
                auto *browser = static_cast<NVPorTotalChargeCell *>(pane);
                tap(browser->propsMenuVC()->tableView()->cellForRowAt(IndexPath{0, 2}));
            }
            NVTCChildCell *first = firstRow();
            QVERIFY(first);
            QCOMPARE(first->listmodel().full_id, QString("r1"));

            // A tip of the last tile: beside it in landscape, in the portrait window kept inside
            // the canvas and then moved up and left.
            first->scrollView()->setContentOffset(first->scrollView()->maximumContentOffset());
            NVJHPropsButton *tile = first->tiles().last();
            tap(tile);
            if (!landscape) {
                const QList<NVFloatTipView *> tips = window->findChildren<NVFloatTipView *>();
                QCOMPARE(tips.size(), 1);
                const QRect box(tile->mapTo(window, QPoint()), tile->size());
                const QRect title(first->titleLabel()->mapTo(window, QPoint()), first->titleLabel()->size());
                // The area to keep clear is the tile's column from the height of the row's title
                // down to the tile's foot, which is why a strip one pixel high at the title's
                // position is joined to the tile.
                const QRectF inSight = QRectF(box).united(QRectF(box.x(), title.y(), box.width(), 1));
                // Moved, where it must, to cover the texts around it whole or not at all.
                const QSizeF size = tips.first()->size();
                const QPointF expected = NVFloatTipView::clearOfTexts(
                    NVFloatTipView::portraitWindowOrigin(inSight, size, 55), size, inSight, PopOver::textsIn(window));
                QCOMPARE(PopOver::textsCut(PopOver::textsIn(window), tips.first()->geometry()), 0);
                QCOMPARE(tips.first()->pos(), expected.toPoint());
                // The prop it describes and the title of its row stay in sight.
                QVERIFY(!tips.first()->geometry().intersects(box));
                QVERIFY(!tips.first()->geometry().intersects(title));
                QCOMPARE(tips.first()->parentWidget(), window);
            } else {
                QCOMPARE(pane->findChildren<NVFloatTipView *>().size(), 1);
            }

            // The tip goes after 3 s and uncovers the claim button.
            f.time.advance(3000);
            TestSupport::drainEvents();
            QVERIFY(window->findChildren<NVFloatTipView *>().isEmpty());
            settle();
            // The number of loads so far is the baseline, since opening the window has already
            // requested the menu. The claim must add exactly one.
            const int loads = int(f.menuRequests().count("6"));
            tap(firstRow()->getBtn());
            QVERIFY(TestSupport::waitFor([&] { return f.menuRequests().count("6") == loads + 1; }));
            QCOMPARE(f.count("/getprop/cumulative"), 1);
            QCOMPARE(f.service.requestsTo("/getprop/cumulative").first().formValue("remarks"), QString("63"));
            settle();
            QCOMPARE(landscape ? static_cast<NVTotalChargeCell *>(window->content()->currentCell())->selectList().ID
                               : static_cast<NVPorTotalChargeCell *>(window->content()->currentCell())->listModel().ID,
                     QString("63"));

            // Tier 3's rows scroll inside the panel, in landscape short of the panel's foot.
            const QString outside = scrollsOutside(rowList(), panelInside(window), landscape ? qRound(NVScaleLandscape(8)) : 0);
            QVERIFY2(outside.isEmpty(), qPrintable(outside));

            // Tier 3's countdown end reloads too; closing the window stops the countdowns.
            f.time.advance(121 * 1000);
            QVERIFY(TestSupport::waitFor([&] { return f.menuRequests().count("6") >= loads + 2; }));
            window->dissmiss();
            QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
            QVERIFY(liveCountdowns().isEmpty());
            // No ChargePane is used here, so the reset its destructor would do is done by hand
            // before the next orientation registers its panes.
            NVPropsPanes::resetForTesting();
        }
    }

    // The daily gift sits on the pane but has its own request, with this menu's id, and its own
    // reward view.
    void theDailyGiftIsClaimedFromThePane()
    {
        for (bool landscape : {true, false}) {
            ChargePane p(landscape);
            p.bind(tiers(2));
            Button *gift = p.pane()->dayGiftImage();
            // The gift's state does not have to be known right after binding, so the test waits
            // for it to open before tapping.
            QVERIFY(TestSupport::waitFor([&] { return p.pane()->dayGiftState() == NVPropsPaneCell::DayGift::Open; }));
            // Both frames end in the pane's bottom right corner: 483 + 62 = 545 and 307 + 60 = 367
            // in landscape, 313 + 62 = 375 and 465 + 60 = 525 in portrait.
            QCOMPARE(gift->geometry(), landscape ? NVScaleFrame(true, 483, 307, 62, 60)
                                                 : NVScaleFrame(false, 313, 465, 62, 60));
            tap(gift);
            QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
            QCOMPARE(p.f.service.requestsTo("/getprop/daymenu").first().formValue("menu_id"), QString("6"));
            QCOMPARE(p.kinds(), QList<qint64>({1}));
            QCOMPARE(gift->currentBackgroundImage(), QString("NVFUNSDK.bundle/mall/img_float_giftgeted"));
            QVERIFY(!gift->isUserInteractionEnabled());
            // The reward view belongs to the key window and not to the pane, so it is dismissed
            // here before the fixture goes and the other orientation starts.
            for (NVCommonGiftView *rewards : Window::keyWindow()->findChildren<NVCommonGiftView *>())
                rewards->dissmiss();
            TestSupport::drainEvents();
        }
    }
};

H5HOST_TEST(CumulativeTest)

#include "tst_cumulative.moc"
