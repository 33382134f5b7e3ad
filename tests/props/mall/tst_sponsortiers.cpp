/*
 * Checks the sponsor tiers of menu 14 in both orientations: which buttons and countdown a tier's
 * state gives, how tiers are ordered, claimed and reloaded, and how their lists lay out. Data goes
 * from the JSON builders through the props view model into a pane made by its content controller.
 * Results are read back from the tiers on screen, the recorded events, the fake service's requests
 * and the shared countdown table. Counts move when a test advances the manual clock, while replies
 * come through the event loop and are waited for. One test runs in the whole mall window instead.
 */
#include "WindowFixture.h"

#include "Button.h"
#include "EdgeCue.h"
#include "Label.h"
#include "NVCommonGiftView.h"
#include "NVJHCountdown.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVMallPanes.h"
#include "NVPropsGiftWindow.h"
#include "NVPorMallContentController.h"
#include "NVPorSponsorItemsCell.h"
#include "NVPorSponsorVIPPropsCell.h"
#include "NVPropsMallRightBaseController.h"
#include "NVPropsPanes.h"
#include "NVPropsStyle.h"
#include "NVScale.h"
#include "Screen.h"
#include "NVSponsorItemsView.h"
#include "NVSponsorTier.h"
#include "NVSponsorVIPPropsCell.h"
#include "ScrollView.h"
#include "StatusToast.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <algorithm>

namespace {

// Tests fill it by position, so the order of the fields matters: {0, 0, 0, 19380} is a locked tier
// with 19380 seconds of free countdown left, and {0, 1, 1, 0} is a bought tier already claimed.
// The default is locked with no time.
struct TierState {
    qint64 is_open = 0;
    qint64 is_buy = 0;
    qint64 prop_get = 0;
    qint64 free_times = 0;
};

// Entries differ in name and amount alone; mid and icon are the same in all of them, so tests tell
// props apart by their text.
QJsonArray props(const QList<QPair<QString, int>> &list)
{
    QJsonArray array;
    for (const auto &[name, amount] : list)
        array.append(QJsonObject{{"name", name}, {"amount", amount}, {"mid", "1001"}, {"icon", "/i.svg"}});
    return array;
}

// The title is built from the id, which makes the countdown keys below predictable: menu 14 and
// tier 1401 give "14-1401赞助1401". Both prop lists hold one entry unless a test replaces them.
QJsonObject tier(const QString &id, const TierState &state = {}, const QString &money = "30")
{
    return QJsonObject{{"id", id},
                       {"title", "赞助" + id},
                       {"rule_content", "每日可领"},
                       {"money", money},
                       {"prop_img", "/images/tier.svg"},
                       {"is_open", state.is_open},
                       {"is_buy", state.is_buy},
                       {"prop_get", state.prop_get},
                       {"free_times", state.free_times},
                       {"free_items", props({{"元宝", 200}})},
                       {"items", props({{"绑定元宝", 80}})}};
}

// Ids run from 1401 up, so index i holds tier 1401 + i. That works up to nine tiers; a tenth would
// get the id 14010. Each tier is locked and has no countdown.
QJsonArray tiers(int count)
{
    QJsonArray list;
    for (int n = 1; n <= count; ++n)
        list.append(tier(QString("140%1").arg(n)));
    return list;
}

// A sponsor pane made by its window's content controller in one orientation, on the
// fake props service and the manual clock, with every event it raises.
struct SponsorPane {
    // Declared before the controller, so the fake service and the clock exist before a pane is
    // made and outlive it.
    WindowFixture f;
    std::unique_ptr<NVPropsContentController> controller;
    // Kind and payload in the order raised. The tests below find the menu id in kind 1 and the
    // ordered tier in kind 7.
    QList<QPair<qint64, QVariant>> events;
    bool landscape;

    // size is the landscape screen's; portrait turns it on its side.
    explicit SponsorPane(bool inLandscape, QSize size = QSize(1334, 750))
        : landscape(inLandscape)
    {
        NVMallPanes::registerPanes();
        QWidget *root = TestSupport::showRootView(landscape ? size : size.transposed());
        if (landscape)
            controller = std::make_unique<NVPropsMallRightBaseController>();
        else
            controller = std::make_unique<NVPorMallContentController>();
        controller->setUserInfo(windowRole());
        // Set before the first bind, so events raised by the binding itself would be recorded too.
        // The handler keeps this object's address, so a SponsorPane has to stay where it was made.
        controller->setEventHandlerBlock([this](qint64 kind, const QVariant &payload) { events << qMakePair(kind, payload); });
        controller->view()->setParent(root);
        // In units the pane is 545 by 375 in landscape and 375 by 440 in portrait.
        controller->view()->setGeometry(landscape ? NVScaleFrame(true, 0, 0, 545, 375) : NVScaleFrame(false, 0, 0, 375, 440));
        controller->view()->show();
    }
    ~SponsorPane()
    {
        // The controller goes first, while the root that its view was parented to is still in
        // place. The shared root and the pane registrations are reset after it, so the next
        // orientation or test starts afresh.
        controller.reset();
        TestSupport::resetRootView();
        NVPropsPanes::resetForTesting();
    }

    // Each call acts as one load of the menu: the list goes through a new view model, and the
    // dictionary it makes goes to the controller. Tests call it again to play a refresh. An empty
    // list is a valid load and brings up the activity-ended line.
    void bind(const QJsonArray &list, const QString &rule2 = "规则二")
    {
        QJsonObject data = menuData("14");
        data.insert("rule_2", rule2);
        data.insert("menu_info", QJsonObject{{"list", list}});
        NVJHPropsGiftsViewModel model;
        model.setEventDataModelWithID("14", data);
        controller->bindViewWithEvent("14", model.mDict());
        // shown() reads the table's visible cells, so the rows are laid out here and not left to a
        // later event.
        if (auto *portrait = dynamic_cast<NVPorSponsorVIPPropsCell *>(pane()))
            portrait->tableView()->layoutIfNeeded();
    }

    NVPropsPaneCell *pane() const { return controller->currentCell(); }

    // The tiers on screen, in the order they are shown.
    QList<NVSponsorTier *> shown() const
    {
        // Landscape has a fixed set of columns, and the hidden ones are left out. Portrait gives
        // only the rows now in view, so a test that wants a lower tier has to scroll and lay out
        // the table first.
        QList<NVSponsorTier *> result;
        if (auto *strip = dynamic_cast<NVSponsorVIPPropsCell *>(pane())) {
            for (NVSponsorItemsView *column : strip->welfarecellArray())
                if (!column->isHidden())
                    result << column->descBg();
        } else if (auto *table = dynamic_cast<NVPorSponsorVIPPropsCell *>(pane())) {
            QList<TableViewCell *> rows = table->tableView()->visibleCells();
            // Index paths give the order from top to bottom, whatever order the visible cells come
            // in.
            std::sort(rows.begin(), rows.end(),
                      [](TableViewCell *a, TableViewCell *b) { return a->indexPath() < b->indexPath(); });
            for (TableViewCell *row : rows)
                result << static_cast<NVPorSponsorItemsCell *>(row)->descBg();
        }
        return result;
    }
    // Null when no tier is shown, as after binding an empty list.
    NVSponsorTier *first() const { return shown().value(0); }

    QRect frame(double x, double y, double w, double h) const { return NVScaleFrame(landscape, x, y, w, h); }
    // Leaves the payloads out, so one comparison checks both how many events came and in what
    // order.
    QList<qint64> kinds() const
    {
        QList<qint64> list;
        for (const auto &event : events)
            list << event.first;
        return list;
    }
};

} // namespace

class SponsorTiersTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test and data row. The toasts are kept in one shared place, and a text left
    // from an earlier claim would spoil the exact comparison in the claim test.
    void cleanup() { StatusToast::props().clear(); }

    void theControllersMakeTheSponsorPanes()
    {
        for (bool landscape : {true, false}) {
            // Made inside the loop, so one orientation's controller, root view and registrations
            // are gone before the next one's are set up.
            SponsorPane p(landscape);
            p.bind(tiers(1));
            QVERIFY(landscape ? bool(dynamic_cast<NVSponsorVIPPropsCell *>(p.pane()))
                              : bool(dynamic_cast<NVPorSponsorVIPPropsCell *>(p.pane())));
            QCOMPARE(p.first()->propsName()->text(), QString("赞助1401"));
            QCOMPARE(p.first()->ruleContent()->text(), QString("每日可领"));
        }
    }

    // The columns' texts keep off the borders their art draws, at the sizes players use: the
    // name, the rule and the countdown on the column, the list titles inside the list's plate.
    void theColumnsTextsKeepOffTheRimsOfTheirArt_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void theColumnsTextsKeepOffTheRimsOfTheirArt()
    {
        QFETCH(QSize, size);
        SponsorPane p(true, size);
        // One tier in each of four states: open, locked with time left, locked without, and bought
        // and claimed.
        p.bind({tier("1401", {1, 0, 0, 0}), tier("1402", {0, 0, 0, 19380}), tier("1403"), tier("1404", {0, 1, 1, 0})});
        QCOMPARE(p.shown().size(), 4);
        // The countdown has to be up, or its text would be missing from what the layout check
        // looks at.
        QVERIFY(!p.shown().at(1)->countLabel()->isHidden());
        QCOMPARE(layoutFindings("no inner margin", "by NVSponsorTier"), QStringList());
    }

    void aTiersStateGivesItsButtons_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<qint64>("isOpen");
        QTest::addColumn<qint64>("isBuy");
        QTest::addColumn<qint64>("propGet");
        QTest::addColumn<qint64>("freeTimes");
        QTest::addColumn<QString>("state");   // title of stateBtn, empty when hidden
        QTest::addColumn<QString>("disabled"); // title of disableBtn, empty when hidden
        QTest::addColumn<QString>("count");    // countLabel, empty when hidden
        for (bool landscape : {true, false}) {
            const char *o = landscape ? "landscape " : "portrait ";
            // 90061 seconds are 86400 + 3600 + 60 + 1: one day, one hour and one minute, with the
            // odd second left out of the text.
            QTest::addRow("%slocked, free countdown", o)
                << landscape << qint64(0) << qint64(0) << qint64(0) << qint64(90061) << "30元激活" << "免费激活"
                << "1天1时1分";
            QTest::addRow("%slocked, no countdown", o)
                << landscape << qint64(0) << qint64(0) << qint64(0) << qint64(0) << "30元激活" << "免费激活" << "";
            // There are 500 seconds of free time here, yet no count is expected: an open tier
            // ignores them.
            QTest::addRow("%sactive", o) << landscape << qint64(1) << qint64(0) << qint64(0) << qint64(500)
                                         << "一键领取" << "" << "";
            QTest::addRow("%sactive, claimed", o)
                << landscape << qint64(1) << qint64(0) << qint64(1) << qint64(0) << "" << "已领取" << "";
            QTest::addRow("%sbought", o) << landscape << qint64(0) << qint64(1) << qint64(0) << qint64(0)
                                         << "一键领取" << "" << "";
            QTest::addRow("%sbought, claimed", o)
                << landscape << qint64(0) << qint64(1) << qint64(1) << qint64(0) << "" << "已领取" << "";
        }
    }
    void aTiersStateGivesItsButtons()
    {
        QFETCH(bool, landscape);
        QFETCH(qint64, isOpen);
        QFETCH(qint64, isBuy);
        QFETCH(qint64, propGet);
        QFETCH(qint64, freeTimes);
        QFETCH(QString, state);
        QFETCH(QString, disabled);
        QFETCH(QString, count);
        SponsorPane p(landscape);
        p.bind({tier("1401", {isOpen, isBuy, propGet, freeTimes})});
        // No time passes, so the count is read at its full starting value.
        p.f.time.advance(0);
        NVSponsorTier *t = p.first();
        QVERIFY(t);
        // A hidden button or label counts as empty text, so a title left over on a hidden one
        // makes no difference to the comparison.
        QCOMPARE(t->stateBtn()->isHidden() ? QString() : t->stateBtn()->currentTitle(), state);
        QCOMPARE(t->disableBtn()->isHidden() ? QString() : t->disableBtn()->currentTitle(), disabled);
        QCOMPARE(t->countLabel()->isHidden() ? QString() : t->countLabel()->text(), count);
        // One button sits alone in the middle; a locked tier's two sit side by side or stacked.
        const bool locked = isOpen != 1 && isBuy != 1;
        const QRect single = landscape ? p.frame(28, 196, 52, 20) : p.frame(216, 47, 68, 26);
        if (!locked) {
            // An unlocked tier shows "一键领取" until it is claimed and "已领取" after that, both in the
            // same place. An empty state title therefore means that disableBtn is the one to
            // measure.
            QCOMPARE((state.isEmpty() ? t->disableBtn() : t->stateBtn())->geometry(), single);
        } else {
            // In units, landscape puts the buttons in one row at x 10 to 54 and 60 to 98. Portrait
            // stacks them, with disableBtn at y 40 to 66 above stateBtn at 75 to 101.
            QCOMPARE(t->stateBtn()->geometry(), landscape ? p.frame(10, 196, 44, 20) : p.frame(216, 75, 68, 26));
            QCOMPARE(t->disableBtn()->geometry(), landscape ? p.frame(60, 196, 38, 20) : p.frame(216, 40, 68, 26));
        }
        if (!count.isEmpty()) {
            // The landscape label takes y 185 to 195, one unit above the buttons at 196. The
            // portrait label takes y 25 to 37, over the upper button at 40.
            QCOMPARE(t->countLabel()->geometry(), landscape ? p.frame(5, 185, 98, 10) : p.frame(216, 25, 68, 12));
            // Landscape: between the detail box (to y 177 of the column) and the buttons.
            if (landscape)
                QVERIFY(t->countLabel()->geometry().top() >= p.frame(0, 177, 1, 1).top()
                        && t->countLabel()->geometry().bottom() < t->stateBtn()->geometry().top());
        }
        // Only a locked tier with time left counts.
        QCOMPARE(NVJHCountdown::shareInstance()->timerDictionary().contains("14-1401赞助1401"), !count.isEmpty());
        // The price shows in the state colour with its light shadow.
        if (!state.isEmpty()) {
            // The first character stands for the whole title; its attributes carry both the colour
            // and the shadow.
            const TextAttributes a = t->stateBtn()->currentAttributedTitle().attributesAt(0);
            QCOMPARE(a.color, QColor(118, 50, 10));
            QCOMPARE(a.shadow->color, QColor(0xFC, 0xE8, 0x6D));
        }
    }

    // A locked tier's price, short or long, reads on one line on its buy button, two units
    // clear of either edge.
    void aPriceOfAnyLengthReadsWholeOnItsButton_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("money");
        for (bool landscape : {true, false}) {
            for (const char *money : {"6", "198", "1288", "32888"})
                QTest::addRow("%s %s", landscape ? "landscape" : "portrait", money) << landscape << QString(money);
        }
    }
    void aPriceOfAnyLengthReadsWholeOnItsButton()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, money);
        SponsorPane p(landscape);
        p.bind({tier("1401", {0, 0, 0, 0}, money)});
        p.f.time.advance(0);
        NVSponsorTier *t = p.first();
        QVERIFY(t);
        const AttributedText title = t->stateBtn()->attributedTitle();
        QCOMPARE(title.string(), money + "元激活");
        // The font is dereferenced on the next line, so the title needs a styled range that has
        // one set.
        QVERIFY(!title.ranges().isEmpty() && title.ranges().first().attributes.font);
        // The whole string is measured in the font of its first range, which gives the true width
        // as long as the title is set in one font.
        const double advance = QFontMetricsF(*title.ranges().first().attributes.font).horizontalAdvance(title.string());
        // Two units on each side: the landscape button is 44 units wide and leaves 40 for the
        // text, the portrait one is 68 wide and leaves 64.
        const double margin = NVPropsStyle::scale(landscape, 2);
        QVERIFY2(advance <= t->stateBtn()->width() - 2 * margin,
                 qPrintable(QString("%1 wide on a button %2 wide").arg(advance).arg(t->stateBtn()->width())));
    }

    void theFreeActivationCountsDownAndReloadsTheMenu_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<qint64>("freeTimes");
        QTest::addColumn<QString>("atStart");
        QTest::newRow("landscape, a day and more") << true << qint64(90061) << "1天1时1分";
        QTest::newRow("portrait, a day and more") << false << qint64(90061) << "1天1时1分";
        // The text stops at minutes, so 59 seconds read the same as none although the count is
        // still running.
        QTest::newRow("under a minute") << true << qint64(59) << "0天0时0分";
        QTest::newRow("an hour") << false << qint64(3600) << "0天1时0分";
    }
    void theFreeActivationCountsDownAndReloadsTheMenu()
    {
        QFETCH(bool, landscape);
        QFETCH(qint64, freeTimes);
        QFETCH(QString, atStart);
        SponsorPane p(landscape);
        p.bind({tier("1401", {0, 0, 0, freeTimes})});
        p.f.time.advance(0);
        NVSponsorTier *t = p.first();
        QCOMPARE(t->countLabel()->text(), atStart);
        QCOMPARE(t->stateBtn()->currentTitle(), QString("30元激活"));
        // The clock takes milliseconds. This stops one second short of the end, where the text is
        // already all zeros but no reload may have been asked for yet.
        p.f.time.advance((freeTimes - 1) * 1000);
        QCOMPARE(t->countLabel()->text(), QString("0天0时0分"));
        QVERIFY(p.events.isEmpty());
        p.f.time.advance(1000);
        // The last second ends the count: a single event with the menu id asks for a reload, and
        // the key is gone from the countdown table.
        QCOMPARE(p.kinds(), QList<qint64>({1}));
        QCOMPARE(p.events.first().second.toString(), QString("14"));
        QVERIFY(!NVJHCountdown::shareInstance()->timerDictionary().contains("14-1401赞助1401"));
    }

    void aLockedTierWithoutTimeStopsItsCountdown()
    {
        SponsorPane p(true);
        p.bind({tier("1401", {0, 0, 0, 600})});
        p.f.time.advance(1000);
        QVERIFY(NVJHCountdown::shareInstance()->timerDictionary().contains("14-1401赞助1401"));
        // The same tier again, now with no time. Binding it has to drop the running count and not
        // merely hide the label.
        p.bind({tier("1401", {0, 0, 0, 0})});
        QVERIFY(!NVJHCountdown::shareInstance()->timerDictionary().contains("14-1401赞助1401"));
        QVERIFY(p.first()->countLabel()->isHidden());
        // The first count had 599 seconds left, so 700 more would end it and raise a reload if it
        // still ran.
        p.f.time.advance(700 * 1000);
        QVERIFY(p.events.isEmpty());
    }

    void aReusedRowCountsOnlyForItsNewTier()
    {
        SponsorPane p(false);
        p.bind({tier("1401", {0, 0, 0, 7200})});
        p.f.time.advance(0);
        NVSponsorTier *row = p.first();
        QCOMPARE(row->countLabel()->text(), QString("0天2时0分"));

        // The same row now shows a tier that counts a minute.
        p.bind({tier("1402", {0, 0, 0, 60})});
        // Without the same row object, the checks below would say nothing about reuse.
        QCOMPARE(p.first(), row);
        QCOMPARE(row->model().ID, QString("1402"));
        const QMap<QString, double> running = NVJHCountdown::shareInstance()->timerDictionary();
        QVERIFY(!running.contains("14-1401赞助1401"));
        QVERIFY(running.contains("14-1402赞助1402"));
        // Of the 60 seconds 58 are left, which reads as zero minutes. The old count, still writing
        // to this row, would show one hour and 59 minutes.
        p.f.time.advance(2000);
        QCOMPARE(row->countLabel()->text(), QString("0天0时0分"));
        // Far enough for both the minute and the old two hours to run out. A single event means
        // that the first tier's count was dropped and the second's fired once.
        p.f.time.advance(7200 * 1000);
        QCOMPARE(p.kinds(), QList<qint64>({1}));
        QCOMPARE(row->countLabel()->text(), QString("0天0时0分"));

        // Two rows that trade their tiers keep both counting, each under its new tier.
        RPList a, b;
        a.ID = "1401";
        a.title = "赞助1401";
        a.free_times = 7200;
        b.ID = "1402";
        b.title = "赞助1402";
        b.free_times = 60;
        // These cells stand outside the table, so the trade can be made in a chosen order. Their
        // models are given an id, a title and a time but no menu, yet the key checked at the end
        // still begins with 14.
        NVPorSponsorItemsCell x, y;
        QList<qint64> ended;
        for (NVPorSponsorItemsCell *cell : {&x, &y})
            cell->descBg()->setEventHandlerBlock([&ended](qint64 kind, const QVariant &) { ended << kind; });
        x.bindWithModel(a);
        y.bindWithModel(b);
        // For a moment both cells show b. When y then moves on to a, it must not stop the count
        // that x has just taken over, and a's count must go on in y although x has left it.
        x.bindWithModel(b);
        y.bindWithModel(a);
        // One second later b has 59 left and reads zero minutes, while a has 7199 left and reads
        // one hour and 59.
        p.f.time.advance(1000);
        QCOMPARE(x.descBg()->countLabel()->text(), QString("0天0时0分"));
        QCOMPARE(y.descBg()->countLabel()->text(), QString("0天1时59分"));
        // 61 seconds in all end b's minute once, with a still far from its end.
        p.f.time.advance(60 * 1000);
        QCOMPARE(ended, QList<qint64>({1}));
        QVERIFY(NVJHCountdown::shareInstance()->timerDictionary().contains("14-1401赞助1401"));
    }

    // A row is bound again both when it scrolls back in and when the menu loads. Scrolling has to
    // keep the time already gone, while a load starts the count over.
    void aRowScrolledBackInCountsOnFromTheLoad()
    {
        SponsorPane p(false);
        QJsonArray list;
        // Eight rows are more than the table shows at once, so scrolling to the end takes the
        // first tier out of view.
        for (int n = 1; n <= 8; ++n)
            list.append(tier(QString("140%1").arg(n), {0, 0, 0, 7200}));
        p.bind(list);
        p.f.time.advance(60 * 1000);
        auto *table = static_cast<NVPorSponsorVIPPropsCell *>(p.pane())->tableView();
        table->setContentOffset(table->maximumContentOffset());
        table->layoutIfNeeded();
        QVERIFY(p.shown().last()->model().ID == "1408");
        table->setContentOffset(QPointF());
        table->layoutIfNeeded();
        NVSponsorTier *row = p.first();
        QCOMPARE(row->model().ID, QString("1401"));
        // After one minute 7140 seconds are left. A row that took free_times afresh on coming back
        // would read two hours.
        QCOMPARE(row->countLabel()->text(), QString("0天1时59分"));
        // The count has to go on running in the row as well: two minutes gone leave 7080 seconds.
        p.f.time.advance(60 * 1000);
        QCOMPARE(row->countLabel()->text(), QString("0天1时58分"));

        // A new load starts the counts from what it brings.
        p.bind(list);
        QCOMPARE(p.first()->countLabel()->text(), QString("0天2时0分"));
    }

    void thePriceOrdersTheTier()
    {
        for (bool landscape : {true, false}) {
            SponsorPane p(landscape);
            p.bind({tier("1401", {0, 0, 0, 0}, "68")});
            // On a locked tier stateBtn raises an event with the whole tier as its payload; the
            // claim request belongs to unlocked tiers, and its count is checked to be 0 below.
            tap(p.first()->stateBtn());
            QCOMPARE(p.kinds(), QList<qint64>({7}));
            const RPList ordered = p.events.first().second.value<RPList>();
            QCOMPARE(ordered.ID, QString("1401"));
            QCOMPARE(ordered.money, QString("68"));
            // "免费激活" is inert.
            tap(p.first()->disableBtn());
            QCOMPARE(p.kinds(), QList<qint64>({7}));
            QCOMPARE(p.f.count("/getprop/supportpower"), 0);
        }
    }

    void aDragOffTheButtonDoesNotFireIt()
    {
        SponsorPane p(true);
        p.bind({tier("1401")});
        Button *button = p.first()->stateBtn();
        QWidget *screen = Screen::main().widget();
        TestSupport::pressAt(button->mapTo(screen, button->rect().center()));
        // The pointer leaves through the button's top edge, to a point 40 pixels above it, and is
        // released there.
        TestSupport::moveTo(button->mapTo(screen, QPoint(button->width() / 2, -40)));
        TestSupport::releaseAt(button->mapTo(screen, QPoint(button->width() / 2, -40)));
        // Whatever the release has queued must be delivered first, or an empty event list would
        // prove nothing.
        TestSupport::drainEvents();
        QVERIFY(p.events.isEmpty());
    }

    void aDoubleTapClaimsOnce()
    {
        SponsorPane p(false);
        const FakeReply granted =
            FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}, {"msg", "ok"}, {"data", QJsonObject()}}));
        // The reply is held back, so the second tap falls while the first claim is still waiting
        // for its answer.
        p.f.service.route("/getprop/supportpower", FakeReply::held(granted));
        p.bind({tier("1401", {0, 1, 0, 0})});
        NVSponsorTier *row = p.first();
        tap(row->stateBtn());
        tap(row->stateBtn());
        QVERIFY(row->isClaiming());
        // One held request, although the button was tapped twice.
        QVERIFY(TestSupport::waitFor([&] { return p.f.service.heldCount() == 1; }));
        p.f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] { return p.kinds() == QList<qint64>({1}); }));
        // Granted: taps wait for the tier bound from the refresh.
        QVERIFY(row->isClaiming());
        // The refresh is bound by hand, because the handler in SponsorPane only records the event
        // and loads nothing.
        p.bind({tier("1401", {0, 1, 0, 0})});
        // Read again, since a load is free to show the tier in another row object.
        row = p.first();
        QVERIFY(!row->isClaiming());
        // The next claim is the second request.
        p.f.service.route("/getprop/supportpower", granted);
        tap(row->stateBtn());
        QVERIFY(TestSupport::waitFor([&] { return p.kinds().size() == 2; }));
        // Two requests in all: one for the double tap and one for the claim after the refresh.
        QCOMPARE(p.f.count("/getprop/supportpower"), 2);
    }

    void aBoughtTierIsClaimedAndTheMenuReloaded_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("code");
        QTest::newRow("landscape") << true << "200";
        QTest::newRow("portrait") << false << "200";
        // A refusal comes as an ordinary JSON reply like a grant; only the code in its body
        // differs.
        QTest::newRow("refused") << true << "201";
    }
    void aBoughtTierIsClaimedAndTheMenuReloaded()
    {
        QFETCH(bool, landscape);
        QFETCH(QString, code);
        SponsorPane p(landscape);
        p.f.service.route("/getprop/supportpower",
                          FakeReply::json(QJsonDocument(QJsonObject{{"code", code}, {"msg", "已领取过"}, {"data", QJsonObject()}})));
        // The bought tier stands second, behind a locked one, so an id taken from the wrong tier
        // would show up in the request.
        p.bind({tier("1401"), tier("1402", {0, 1, 0, 0})});
        tap(p.shown().at(1)->stateBtn());
        QVERIFY(TestSupport::waitFor([&] { return p.f.count("/getprop/supportpower") == 1; }));
        const FakeRequest claim = p.f.service.requestsTo("/getprop/supportpower").first();
        QCOMPARE(claim.formValue("menu_id"), QString("14"));
        QCOMPARE(claim.formValue("good_id"), QString("1402"));
        // The tier's id goes out twice, as good_id and as remarks.
        QCOMPARE(claim.formValue("remarks"), QString("1402"));
        QCOMPARE(claim.formValue("role_id"), QString("SR200"));
        if (code == "200") {
            QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
            QCOMPARE(p.kinds(), QList<qint64>({1}));
            QCOMPARE(p.events.first().second.toString(), QString("14"));
            QCOMPARE(StatusToast::props().shown(), QStringList({"领取成功"}));
        } else {
            // The daily gift, asked for after the refusal was answered, is the only event.
            QVERIFY(TestSupport::waitFor([&] { return p.pane()->dayGiftState() == NVPropsPaneCell::DayGift::Open; }));
            // A refused claim raises nothing that could be waited for, so the gift's own event
            // serves as a mark that comes later. Had the refusal asked for a reload too, there
            // would be two events of kind 1.
            tap(p.pane()->dayGiftImage());
            QVERIFY(TestSupport::waitFor([&] { return p.pane()->dayGiftState() == NVPropsPaneCell::DayGift::Claimed; }));
            QCOMPARE(p.kinds(), QList<qint64>({1}));
            // The reward popups hang from the key window and not from the pane, so they are closed
            // here by hand.
            for (NVCommonGiftView *rewards : Window::keyWindow()->findChildren<NVCommonGiftView *>())
                rewards->dissmiss();
            QVERIFY(!StatusToast::props().shown().contains("领取成功"));
            // The refused tier still offers the claim, as no refresh was bound and its state has
            // not changed.
            QCOMPARE(p.shown().at(1)->stateBtn()->currentTitle(), QString("一键领取"));
        }
    }

    void theDailyGiftIsTappableOverTheTiers()
    {
        for (bool landscape : {true, false}) {
            SponsorPane p(landscape);
            // Five tiers are more than the strip has columns and more than the table shows at
            // once, so the gift is tried over a full pane.
            p.bind(tiers(5));
            Button *gift = p.pane()->dayGiftImage();
            // The gift opens some time after the bind, so the tap waits for that state.
            QVERIFY(TestSupport::waitFor([&] { return p.pane()->dayGiftState() == NVPropsPaneCell::DayGift::Open; }));
            tap(gift);
            QVERIFY(TestSupport::waitFor([&] { return p.f.count("/getprop/daymenu") == 1; }));
            QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
            QCOMPARE(p.f.service.requestsTo("/getprop/daymenu").first().formValue("menu_id"), QString("14"));
            QCOMPARE(p.kinds(), QList<qint64>({1}));
            const auto rewards = Window::keyWindow()->findChildren<NVCommonGiftView *>();
            // The popup is looked for in the key window, where one left from the first orientation
            // would be counted again; it is dismissed before the next turn of the loop for that
            // reason.
            QCOMPARE(rewards.size(), 1);
            QCOMPARE(gift->currentBackgroundImage(), QString("NVFUNSDK.bundle/mall/img_float_giftgeted"));
            rewards.first()->dissmiss();
            TestSupport::drainEvents();
        }
    }

    void inTheMallWindowTheTiersOrderAndReload()
    {
        WindowFixture f;
        NVMallPanes::registerPanes();
        QJsonObject data = menuData("14");
        // The first tier is there to be ordered and has no time; the second counts 90 seconds for
        // the reload check.
        data.insert("menu_info", QJsonObject{{"list", QJsonArray{tier("1401", {}, "68"), tier("1402", {0, 0, 0, 90})}}});
        f.menus["14"] = data;
        // Index 3, counted from zero, is menu 14 in this list.
        NVPropsGiftWindow *window = f.openGroup("2", {"11", "12", "13", "14", "15"}, 3);
        QVERIFY(window);
        auto *pane = dynamic_cast<NVSponsorVIPPropsCell *>(window->content()->currentCell());
        QVERIFY(pane);
        // Names this window's own run of the countdown. It is looked up now and kept, because it
        // is needed again after the window has closed.
        const QString run = countdownIn(window, "14-1402赞助1402");
        QVERIFY(liveCountdowns().contains(run));

        // The price becomes a props order that the core receives.
        tap(pane->welfarecellArray().at(0)->descBg()->stateBtn());
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        QCOMPARE(f.service.requestsTo("/neworder/index").first().formValue("good_id"), QString("1401"));
        // The core gets the order as JSON text, and the money in it has to be the price of the
        // tapped tier.
        QCOMPARE(QJsonDocument::fromJson(f.core.orders.first().toUtf8()).object().value("money").toString(),
                 QString("68"));

        // The free activation's end reloads the menu.
        QVERIFY(TestSupport::waitFor([&] { return !window->isOrdering(); }));
        // Taken before the clock moves, so the reload can be told from the requests made so far.
        const int loads = int(f.menuRequests().count("14"));
        f.time.advance(90 * 1000);
        QVERIFY(TestSupport::waitFor([&] { return f.menuRequests().count("14") == loads + 1; }));

        // Closing the window stops the tiers' countdowns.
        window->dissmiss();
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        QVERIFY(!liveCountdowns().contains(run));
        // There is no SponsorPane here to clean up, so the pane registrations are undone by hand.
        NVPropsPanes::resetForTesting();
    }

    void theStripShowsAtMostFourTiersAndTheTableEvery_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("shown");
        // The strip has four columns, so a fifth tier is left out there, while the table gets a
        // row for it.
        QTest::newRow("landscape, five") << true << 5 << 4;
        QTest::newRow("landscape, two") << true << 2 << 2;
        QTest::newRow("portrait, five") << false << 5 << 5;
        QTest::newRow("portrait, three") << false << 3 << 3;
        QTest::newRow("landscape, none") << true << 0 << 0;
        QTest::newRow("portrait, none") << false << 0 << 0;
    }
    void theStripShowsAtMostFourTiersAndTheTableEvery()
    {
        QFETCH(bool, landscape);
        QFETCH(int, count);
        QFETCH(int, shown);
        SponsorPane p(landscape);
        // Bound with something else first, so the activity-ended line must go both ways.
        p.bind(count ? QJsonArray() : tiers(3));
        // With a count of 0 three tiers have just been bound and the line is hidden; with other
        // counts the list was empty and the line shows.
        QCOMPARE(p.pane()->nosetLabel()->isHidden(), count == 0);
        p.bind(tiers(count));
        QCOMPARE(p.pane()->nosetLabel()->isHidden(), count != 0);
        if (auto *strip = dynamic_cast<NVSponsorVIPPropsCell *>(p.pane())) {
            QCOMPARE(strip->scrollView()->isHidden(), count == 0);
            // The array holds four columns whatever the count; those without a tier are hidden,
            // not removed.
            QCOMPARE(strip->welfarecellArray().size(), 4);
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(strip->welfarecellArray()[i]->isHidden(), i >= shown);
                if (i < shown)
                    QCOMPARE(strip->welfarecellArray()[i]->model().ID, QString("140%1").arg(i + 1));
            }
            QCOMPARE(strip->ruleContent()->text(), QString("规则二"));
            QCOMPARE(strip->topTipLabel()->text(), QString("规则一14"));
        } else {
            auto *table = dynamic_cast<NVPorSponsorVIPPropsCell *>(p.pane());
            QCOMPARE(table->tableView()->isHidden(), count == 0);
            // No scroll bar: a chevron under the table while tiers lie below it, one at its top
            // once tiers lie above.
            QVERIFY(!table->tableView()->showsScrollIndicator());
            // Gives "", "top", "foot" or "topfoot", so one comparison checks both chevrons.
            const auto chevrons = [table] {
                return QString((table->moreAbove()->isHidden() ? "" : "top"))
                       + (table->moreBelow()->isHidden() ? "" : "foot");
            };
            // Three cards fit the table. With five, the foot's chevron shows at rest and only the
            // top's once scrolled to the end; with three or none, neither shows.
            QCOMPARE(chevrons(), QString(count > 3 ? "foot" : ""));
            // The foot's chevron stands under the table, on the plate, clear of the tier cards.
            if (count > 3)
                QVERIFY(table->moreBelow()->geometry().top() > table->tableView()->geometry().bottom());
            if (count) {
                QCOMPARE(table->tableView()->numberOfRowsInSection(0), shown);
                // With five rows the last one is out of view at first, and shown() would leave it
                // out.
                table->tableView()->setContentOffset(table->tableView()->maximumContentOffset());
                table->tableView()->layoutIfNeeded();
                QCOMPARE(p.shown().last()->model().ID, QString("140%1").arg(count));
                QCOMPARE(chevrons(), QString(count > 3 ? "top" : ""));
            }
            QCOMPARE(table->bottomTips()->text(), QString("规则二"));
        }
    }

    void thePropListsReadOneLineAProp()
    {
        SponsorPane p(false);
        QJsonObject both = tier("1401");
        // Two free props stand against the single daily one from tier(), so the two lists differ
        // in height.
        both.insert("free_items", props({{"A", 1}, {"B", 5}}));
        QJsonObject dailyOnly = tier("1402");
        dailyOnly.insert("free_items", QJsonArray());
        QJsonObject onceOnly = tier("1403");
        onceOnly.insert("items", QJsonArray());
        p.bind({both, dailyOnly, onceOnly});
        const QList<NVSponsorTier *> rows = p.shown();
        QCOMPARE(rows.size(), 3);

        QCOMPARE(rows[0]->getnowTitle()->text(), QString("立即领取"));
        QCOMPARE(rows[0]->getnowDesc()->text(), QString("A * 1\nB * 5"));
        QCOMPARE(rows[0]->getdayDesc()->text(), QString("绑定元宝 * 80"));
        // Each list starts under the one before and the list area scrolls to the last line.
        QCOMPARE(rows[0]->getdayTitle()->y(), rows[0]->getnowDesc()->geometry().bottom() + 1);
        QCOMPARE(rows[0]->scrollView()->contentSize().height(), rows[0]->getdayDesc()->geometry().bottom() + 1.0);
        QVERIFY(rows[0]->getnowDesc()->height() > rows[0]->getdayDesc()->height());

        // An empty list hides its title together with its lines, so no heading is left standing
        // over nothing.
        QVERIFY(rows[1]->getnowTitle()->isHidden() && rows[1]->getnowDesc()->isHidden());
        QVERIFY(!rows[1]->getdayTitle()->isHidden());

        QVERIFY(rows[2]->getdayTitle()->isHidden() && rows[2]->getdayDesc()->isHidden());
        // A single short list fits, so the content is exactly as large as the area and there is
        // nothing to scroll.
        QCOMPARE(rows[2]->scrollView()->contentSize(), QSizeF(rows[2]->scrollView()->size()));

        // A row that showed two free props and now shows none lays its daily list out afresh.
        const int freshTop = rows[1]->getdayTitle()->y();
        p.bind({both});
        NVSponsorTier *row = p.first();
        p.bind({dailyOnly});
        // Only a reused row could carry old positions over, so the test first makes sure it is the
        // same object.
        QCOMPARE(p.first(), row);
        QCOMPARE(row->getdayTitle()->y(), freshTop);
    }
};

H5HOST_TEST(SponsorTiersTest)

#include "tst_sponsortiers.moc"
