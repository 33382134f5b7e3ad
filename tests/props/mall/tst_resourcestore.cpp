#include "SandboxFixture.h"
#include "WindowFixture.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVCommonGiftView.h"
#include "NVJHCountdown.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVMallPanes.h"
#include "NVPorMallContentController.h"
#include "NVPorPropsBtn.h"
#include "NVPorResourceCabinetCell.h"
#include "NVPropsMallRightBaseController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPanes.h"
#include "NVPropsStyle.h"
#include "NVResourceBtn.h"
#include "NVResourceCabinetCell.h"
#include "NVScale.h"
#include "Screen.h"
#include "ScrollView.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QJsonArray>
#include <QTest>
#include <memory>

namespace {

QJsonArray items(const QList<QPair<QString, int>> &list)
{
    QJsonArray array;
    for (const auto &[name, amount] : list)
        array.append(QJsonObject{{"name", name}, {"amount", amount}, {"mid", "9"}, {"icon", ""}});
    return array;
}

// A tier of the store: locked, nothing paid, no free activation, unless changed.
QJsonObject tier(const QString &id, const QJsonObject &change = {})
{
    QJsonObject t{{"id", id},
                  {"title", "档位" + id},
                  {"money", "30"},
                  {"rule_content", "规则" + id},
                  {"prop_img", ""},
                  {"is_open", 0},
                  {"is_buy", 0},
                  {"prop_get", 0},
                  {"free_times", 0},
                  {"free_items", items({{"元宝", 100}})},
                  {"items", items({{"强化石", 5}})}};
    for (auto it = change.begin(); it != change.end(); ++it)
        t.insert(it.key(), it.value());
    return t;
}

QJsonArray tiers(int count)
{
    QJsonArray list;
    for (int n = 1; n <= count; ++n)
        list.append(tier(QString("110%1").arg(n)));
    return list;
}

QPoint onScreen(QWidget *widget, const QPoint &point)
{
    return widget->mapTo(Screen::main().widget(), point);
}

// Near the top of a widget.
void tapNearTop(QWidget *widget)
{
    TestSupport::tapAt(onScreen(widget, QPoint(widget->width() / 2, qMin(widget->height() / 2, 10))));
}

// The store of either orientation through its mall content controller, shown on the game
// screen so that taps reach it, with the events it raised.
struct Store {
    WindowFixture f;
    bool landscape;
    QWidget *root;
    std::unique_ptr<NVPropsContentController> controller;
    QList<QPair<qint64, QVariant>> events;

    // size is the landscape screen's; portrait turns it on its side.
    explicit Store(bool landscape, QSize size = QSize(1334, 750))
        : landscape(landscape)
    {
        root = TestSupport::showRootView(landscape ? size : size.transposed());
        NVMallPanes::registerPanes();
        if (landscape)
            controller = std::make_unique<NVPropsMallRightBaseController>();
        else
            controller = std::make_unique<NVPorMallContentController>();
        controller->view()->setParent(root);
        controller->view()->setGeometry(root->rect());
        controller->view()->show();
        controller->setUserInfo(windowRole());
        controller->setEventHandlerBlock([this](qint64 kind, const QVariant &payload) { events.append({kind, payload}); });
    }
    ~Store()
    {
        controller.reset();
        NVPropsPanes::resetForTesting();
        TestSupport::resetRootView();
    }

    void bind(const QJsonArray &list, qint64 dayGiftGet = 0)
    {
        NVJHPropsGiftsViewModel model;
        QJsonObject data = menuData("11", dayGiftGet);
        data.insert("menu_info", QJsonObject{{"list", list}});
        model.setEventDataModelWithID("11", data);
        controller->bindViewWithEvent("11", model.mDict());
        // The daily gift's state and the countdowns' first ticks come on the next turn.
        f.time.advance(0);
    }

    NVPropsPaneCell *pane() const { return controller->currentCell(); }
    NVResourceCabinet *cabinet() const
    {
        if (auto *l = dynamic_cast<NVResourceCabinetCell *>(pane()))
            return l->cabinet();
        return static_cast<NVPorResourceCabinetCell *>(pane())->cabinet();
    }
    ImageView *descBg() const
    {
        if (auto *l = dynamic_cast<NVResourceCabinetCell *>(pane()))
            return l->descBg();
        return static_cast<NVPorResourceCabinetCell *>(pane())->descBg();
    }
    QList<NVResourceBtn *> buttons() const { return cabinet()->welfarecellArray(); }
    // Taps tier i; in portrait, scrolls the column to its end first, as a finger would, when
    // the tier lies out of sight below its foot.
    void tapTier(int i)
    {
        if (auto *portrait = dynamic_cast<NVPorResourceCabinetCell *>(pane())) {
            ScrollView *column = portrait->leftScrollView();
            const QRect tier(buttons()[i]->mapTo(column, QPoint(0, 0)), buttons()[i]->size());
            if (!column->contentClipRect().contains(tier))
                column->setContentOffset(column->maximumContentOffset());
        }
        tapNearTop(buttons()[i]);
    }
    Button *stateBtn() const { return cabinet()->stateBtn(); }
    Button *disableBtn() const { return cabinet()->disableBtn(); }
    Label *countLabel() const { return cabinet()->countLabel(); }
    RPList selected() const { return cabinet()->selectmodel(); }

    QList<int> shownSlots() const
    {
        QList<int> shown;
        for (int i = 0; i < buttons().size(); ++i) {
            if (!buttons()[i]->isHidden())
                shown << i;
        }
        return shown;
    }
    int selectedSlot() const
    {
        for (int i = 0; i < buttons().size(); ++i) {
            if (buttons()[i]->isSelected())
                return i;
        }
        return -1;
    }
    // The titles the player sees on the two action buttons ("" for a hidden one), and the count.
    QString shown(QWidget *view, const QString &text) const { return view->isHidden() ? QString() : text; }
    QString stateTitle() const { return shown(stateBtn(), stateBtn()->currentTitle()); }
    QString disableTitle() const { return shown(disableBtn(), disableBtn()->currentTitle()); }
    QString count() const { return shown(countLabel(), countLabel()->text()); }

    QList<qint64> kinds() const
    {
        QList<qint64> k;
        for (const auto &event : events)
            k << event.first;
        return k;
    }
};

} // namespace

// The resource store of the mall (menu 11) in both orientations: tier states, the free
// activation countdown, orders and claims, and what a new binding keeps or resets.
class ResourceStoreTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { NVJHCountdown::resetForTesting(); }
    void cleanup() { NVPropsPanes::resetForTesting(); }

    void tierStatesShowTheirButtons_data()
    {
        QTest::addColumn<QJsonObject>("flags");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("disable");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("badge");
        QTest::newRow("locked, free in 1d 1h 1m 1s")
            << QJsonObject{{"free_times", 90061}} << "30元激活" << "免费激活" << "1天1时1分" << false;
        QTest::newRow("locked, free within a minute")
            << QJsonObject{{"free_times", 59}} << "30元激活" << "免费激活" << "0天0时0分" << false;
        QTest::newRow("locked, no free activation") << QJsonObject{} << "30元激活" << "免费激活" << "" << false;
        QTest::newRow("open 2 is not active, and its countdown does not show")
            << QJsonObject{{"is_open", 2}, {"free_times", 600}} << "30元激活" << "免费激活" << "" << false;
        QTest::newRow("active") << QJsonObject{{"is_open", 1}} << "一键领取" << "" << "" << true;
        QTest::newRow("active, claimed") << QJsonObject{{"is_open", 1}, {"prop_get", 1}} << "" << "已领取" << ""
                                         << false;
        QTest::newRow("bought, not open") << QJsonObject{{"is_buy", 1}} << "一键领取" << "" << "" << false;
        QTest::newRow("bought, claimed") << QJsonObject{{"is_buy", 1}, {"prop_get", 1}} << "" << "已领取" << ""
                                         << false;
    }
    void tierStatesShowTheirButtons()
    {
        QFETCH(QJsonObject, flags);
        QFETCH(QString, state);
        QFETCH(QString, disable);
        QFETCH(QString, count);
        QFETCH(bool, badge);
        for (const bool landscape : {true, false}) {
            Store s(landscape);
            s.bind({tier("1101", flags)});
            QCOMPARE(s.stateTitle(), state);
            QCOMPARE(s.disableTitle(), disable);
            QCOMPARE(s.count(), count);
            QCOMPARE(!s.buttons()[0]->prop_getImg()->isHidden(), badge);
            QCOMPARE(NVJHCountdown::shareInstance()->timerDictionary().contains("11-1101档位1101"), !count.isEmpty());
            if (state.endsWith("激活")) {
                // Locked: the price and the free button side by side (free left of price in portrait).
                const bool priceFirst = s.stateBtn()->x() < s.disableBtn()->x();
                QCOMPARE(priceFirst, landscape);
                QCOMPARE(s.stateBtn()->y(), s.disableBtn()->y());
            }
            NVJHCountdown::resetForTesting();
        }
    }

    void theCountdownTicksAndReloadsTheMenuWhenItEnds()
    {
        Store s(true);
        s.bind({tier("1101", {{"free_times", 90061}}), tier("1102", {{"free_times", 3 * 3600 + 120}})});
        QCOMPARE(s.count(), QString("1天1时1分"));
        s.f.time.advance(2000);
        QCOMPARE(s.count(), QString("1天1时0分"));
        // Only the selected tier writes the label; the other one shows its own count at once.
        tapNearTop(s.buttons()[1]);
        QCOMPARE(s.selectedSlot(), 1);
        QCOMPARE(s.count(), QString("0天3时1分"));
        s.f.time.advance(1000);
        QCOMPARE(s.count(), QString("0天3时1分"));
        tapNearTop(s.buttons()[0]);
        QCOMPARE(s.count(), QString("1天1时0分"));
        QVERIFY(s.events.isEmpty());

        s.f.time.advance((3 * 3600 + 120 - 3) * 1000 - 1);
        QVERIFY(s.events.isEmpty());
        s.f.time.advance(1);
        QCOMPARE(s.kinds(), QList<qint64>({1}));
        QCOMPARE(s.events.first().second.toString(), QString("1102"));
        s.f.time.advance(24 * 3600 * 1000);
        QCOMPARE(s.kinds(), QList<qint64>({1, 1}));
        QCOMPARE(s.events.last().second.toString(), QString("1101"));
    }

    void aBindingRestartsTheCountdownAndAGonePaneHearsNoMore()
    {
        auto s = std::make_unique<Store>(false);
        s->bind({tier("1101", {{"free_times", 120}})});
        s->f.time.advance(60 * 1000);
        QCOMPARE(s->count(), QString("0天0时1分"));
        s->bind({tier("1101", {{"free_times", 300}})});
        QCOMPARE(s->count(), QString("0天0时5分"));
        s->f.time.advance(120 * 1000);
        QVERIFY(s->events.isEmpty());

        // The pane may go while its countdown runs: the end then reaches nothing.
        QList<qint64> heard;
        NVPropsPaneCell *pane = s->pane();
        pane->setEventHandlerBlock([&heard](qint64 kind, const QVariant &) { heard << kind; });
        pane->setParent(nullptr);
        s->controller.reset();
        delete pane;
        s->f.time.advance(300 * 1000);
        QVERIFY(heard.isEmpty());
        QVERIFY(s->events.isEmpty());
    }

    void thePriceButtonAsksTheWindowToOrderTheTier()
    {
        for (const bool landscape : {true, false}) {
            Store s(landscape);
            s.bind({tier("1101"), tier("1102", {{"money", "98"}})});
            tapNearTop(s.buttons()[1]);
            QCOMPARE(s.stateTitle(), QString("98元激活"));
            tapNearTop(s.stateBtn());
            QCOMPARE(s.kinds(), QList<qint64>({7}));
            QVERIFY(s.events.first().second.canConvert<RPList>());
            const RPList ordered = s.events.first().second.value<RPList>();
            QCOMPARE(ordered.ID, QString("1102"));
            QCOMPARE(ordered.money, QString("98"));
            QCOMPARE(ordered.title, QString("档位1102"));
            // "免费激活" is inert, and the pane itself sends nothing.
            tapNearTop(s.disableBtn());
            TestSupport::drainEvents();
            QCOMPARE(s.kinds(), QList<qint64>({7}));
            QCOMPARE(s.f.service.requestCount(), 0);
        }
    }

    void aTouchThatLeavesTheButtonDoesNotPressIt()
    {
        Store s(true);
        s.bind({tier("1101")});
        Button *price = s.stateBtn();
        TestSupport::pressAt(onScreen(price, price->rect().center()));
        TestSupport::moveTo(onScreen(price, QPoint(price->width() / 2, -price->height())));
        TestSupport::releaseAt(onScreen(price, QPoint(price->width() / 2, -price->height())));
        TestSupport::drainEvents();
        QVERIFY(s.events.isEmpty());
        // The same on a tier button: the selection stays.
        NVResourceBtn *second = s.buttons().size() > 1 ? s.buttons()[1] : nullptr;
        QVERIFY(second && second->isHidden());
        s.bind({tier("1101"), tier("1102")});
        TestSupport::pressAt(onScreen(s.buttons()[1], s.buttons()[1]->rect().center()));
        TestSupport::releaseAt(onScreen(s.buttons()[1], QPoint(-5, -5)));
        QCOMPARE(s.selectedSlot(), 0);
        tapNearTop(price);
        QCOMPARE(s.kinds(), QList<qint64>({7}));
    }

    void theOneTapClaimAsksTheServiceAndReloads()
    {
        Store s(false);
        s.bind({tier("1101", {{"is_open", 1}})});
        QCOMPARE(s.stateTitle(), QString("一键领取"));
        s.f.service.route("/getprop/infinite", FakeReply::json(QJsonDocument(QJsonObject{
                                                   {"code", "200"}, {"msg", "领取成功"},
                                                   {"data", QJsonObject{{"list", items({{"强化石", 5}})}}}})));
        tapNearTop(s.stateBtn());
        QVERIFY(TestSupport::waitFor([&] { return !s.events.isEmpty(); }));
        const FakeRequest claim = s.f.service.requestsTo("/getprop/infinite").value(0);
        QCOMPARE(claim.formValue("menu_id"), QString("11"));
        QCOMPARE(claim.formValue("good_id"), QString("1101"));
        QCOMPARE(claim.formValue("remarks"), QString("1101"));
        QCOMPARE(claim.formValue("role_id"), windowRole().superrole_id);
        QCOMPARE(StatusToast::props().last(), QString("领取成功"));
        QCOMPARE(s.kinds(), QList<qint64>({1}));
        QCOMPARE(s.events.first().second.toString(), QString("11"));
        // The window reloads; the service now says claimed.
        s.bind({tier("1101", {{"is_open", 1}, {"prop_get", 1}})});
        QCOMPARE(s.stateTitle(), QString());
        QCOMPARE(s.disableTitle(), QString("已领取"));
        QVERIFY(s.buttons()[0]->prop_getImg()->isHidden());
        tapNearTop(s.disableBtn());
        TestSupport::drainEvents();
        QCOMPARE(s.f.count("/getprop/infinite"), 1);
    }

    void aDoubleTapClaimsOnce()
    {
        Store s(true);
        s.bind({tier("1101", {{"is_open", 1}})});
        const FakeReply granted = FakeReply::json(QJsonDocument(QJsonObject{
            {"code", "200"}, {"msg", "领取成功"}, {"data", QJsonObject{{"list", items({{"强化石", 5}})}}}}));
        s.f.service.route("/getprop/infinite", FakeReply::held(granted));
        tapNearTop(s.stateBtn());
        tapNearTop(s.stateBtn());
        QVERIFY(s.cabinet()->isClaiming());
        QVERIFY(TestSupport::waitFor([&] { return s.f.service.heldCount() == 1; }));
        s.f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] { return !s.events.isEmpty(); }));
        // Granted: taps wait for the cabinet bound from the refresh.
        QVERIFY(s.cabinet()->isClaiming());
        s.bind({tier("1101", {{"is_open", 1}})});
        QVERIFY(!s.cabinet()->isClaiming());
        // The next claim is the second request.
        s.f.service.route("/getprop/infinite", granted);
        tapNearTop(s.stateBtn());
        QVERIFY(TestSupport::waitFor([&] { return s.events.size() == 2; }));
        QCOMPARE(s.f.count("/getprop/infinite"), 2);
    }

    void aRefusedClaimChangesNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("201") << "201";
        QTest::newRow("400") << "400";
    }
    void aRefusedClaimChangesNothing()
    {
        QFETCH(QString, code);
        Store s(true);
        s.bind({tier("1101", {{"is_buy", 1}})});
        s.f.service.route("/getprop/infinite",
                          FakeReply::json(QJsonDocument(QJsonObject{{"code", code}, {"msg", "今日已领取"}})));
        StatusToast::props().clear();
        tapNearTop(s.stateBtn());
        QVERIFY(TestSupport::waitFor([&] { return s.f.count("/getprop/infinite") == 1; }));
        // The refusal frees the claim once its answer is in; a claim still on its way would
        // also hold back the next case's, as claims are one at a time in the whole process.
        QVERIFY(TestSupport::waitFor([&] { return !s.cabinet()->isClaiming(); }));
        TestSupport::drainEvents();
        QVERIFY(s.events.isEmpty());
        QCOMPARE(s.stateTitle(), QString("一键领取"));
        QVERIFY(StatusToast::props().last() != QString("领取成功"));
    }

    void aShorterListSelectsTheFirstTierAgain()
    {
        for (const bool landscape : {true, false}) {
            Store s(landscape);
            s.bind(tiers(4));
            s.tapTier(3);
            QCOMPARE(s.selected().ID, QString("1104"));
            // Binding again keeps the slot.
            s.bind(tiers(4));
            QCOMPARE(s.selectedSlot(), 3);
            // A list that no longer reaches it goes back to the first tier, and so do its order and claim.
            s.bind({tier("1101", {{"money", "6"}}), tier("1102")});
            QCOMPARE(s.selectedSlot(), 0);
            QCOMPARE(s.selected().ID, QString("1101"));
            QCOMPARE(s.stateTitle(), QString("6元激活"));
            tapNearTop(s.stateBtn());
            QCOMPARE(s.events.value(0).second.value<RPList>().ID, QString("1101"));
        }
    }

    void theStoreShowsUpToFourTiersOrTheEndedLine_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("none") << 0 << QList<int>();
        QTest::newRow("two") << 2 << QList<int>({0, 1});
        QTest::newRow("four") << 4 << QList<int>({0, 1, 2, 3});
        // More than the four buttons: the ended line, no tier.
        QTest::newRow("five") << 5 << QList<int>();
    }
    void theStoreShowsUpToFourTiersOrTheEndedLine()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, shown);
        for (const bool landscape : {true, false}) {
            Store s(landscape);
            // Bound after a binding of the other kind, as a reload may do.
            s.bind(shown.isEmpty() ? tiers(3) : QJsonArray());
            s.bind(tiers(count));
            QCOMPARE(s.shownSlots(), shown);
            const bool ended = shown.isEmpty();
            QCOMPARE(s.pane()->nosetLabel()->isHidden(), !ended);
            QCOMPARE(s.descBg()->isHidden(), ended);
            QCOMPARE(s.stateBtn()->isHidden(), ended);
            if (!landscape) {
                auto *portrait = static_cast<NVPorResourceCabinetCell *>(s.pane());
                QCOMPARE(portrait->leftBg()->isHidden(), ended);
                QCOMPARE(portrait->leftScrollView()->isHidden(), ended);
                // The tip plate holds the tier's rule, or with no tier its ornament.
                QCOMPARE(portrait->bottomTips()->text().isEmpty(), ended);
                QCOMPARE(portrait->plateRest()->isHidden(), !ended);
            }
            if (!ended) {
                QCOMPARE(s.selectedSlot(), 0);
                QCOMPARE(s.buttons()[shown.last()]->model().ID, QString("110%1").arg(shown.last() + 1));
            }
        }
    }

    void otherMenusLeaveThePaneAlone()
    {
        Store s(true);
        s.bind(tiers(2));
        auto *pane = static_cast<NVResourceCabinetCell *>(s.pane());
        NVJHPropsGiftsViewModel model;
        model.setEventDataModelWithID("12", menuData("12"));
        pane->binDataWithEvent("12", model.mDict());
        QCOMPARE(s.shownSlots(), QList<int>({0, 1}));
        QCOMPARE(pane->cabinet()->model()->menu_id, QString("11"));
        QCOMPARE(pane->topTipLabel()->text(), QString("规则一11"));
    }

    void landscapeListsReadAsLinesUnderTheirHeadings()
    {
        Store s(true);
        s.bind({tier("1101", {{"free_items", items({{"A", 2}, {"B", 5}})}, {"items", items({{"C", 1}})}}),
                tier("1102", {{"free_items", QJsonArray()}, {"items", items({{"D", 3}, {"E", 4}, {"F", 6}})}}),
                tier("1103", {{"items", QJsonArray()}})});
        auto *pane = static_cast<NVResourceCabinetCell *>(s.pane());
        QCOMPARE(pane->getnowDesc()->text(), QString("A * 2\nB * 5"));
        QCOMPARE(pane->getdayDesc()->text(), QString("C * 1"));
        QCOMPARE(pane->getdayTitle()->text(), QString("每日领取"));
        QVERIFY(pane->getdayTitle()->y() >= pane->getnowDesc()->geometry().bottom());
        QCOMPARE(pane->propsName()->text(), QString("档位1101"));
        QCOMPARE(pane->ruleContent()->text(), QString("规则1101"));

        // Without once-only items the daily list starts at the top.
        tapNearTop(s.buttons()[1]);
        QVERIFY(pane->getnowTitle()->isHidden() && pane->getnowDesc()->isHidden());
        QCOMPARE(pane->getdayTitle()->y(), NVScaleLandscape(3));
        QCOMPARE(pane->getdayDesc()->text(), QString("D * 3\nE * 4\nF * 6"));
        // The area scrolls to the end of the daily text.
        QCOMPARE(pane->scrollView()->contentSize().height(),
                 std::max<double>(pane->getdayDesc()->geometry().bottom() + 1, pane->scrollView()->height()));

        tapNearTop(s.buttons()[2]);
        QVERIFY(pane->getdayTitle()->isHidden() && pane->getdayDesc()->isHidden());
        QCOMPARE(pane->getnowDesc()->text(), QString("元宝 * 100"));
    }

    // Five lines (two headings, three items) in the tier's text area at the sizes players use,
    // the smallest window's included: the area shows them all, as the panel's list box has room.
    void theTierDetailShowsFiveLinesAtEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : {QSize(800, 450), QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void theTierDetailShowsFiveLinesAtEverySize()
    {
        QFETCH(QSize, size);
        Store s(true, size);
        s.bind({tier("1101", {{"free_items", items({{"金币", 50000}, {"经验丹", 2}})}, {"items", items({{"强化石", 5}})}})});
        auto *pane = static_cast<NVResourceCabinetCell *>(s.pane());
        QCOMPARE(pane->getdayDesc()->text(), QString("强化石 * 5"));
        QVERIFY2(pane->getdayDesc()->geometry().bottom() < pane->scrollView()->height(),
                 qPrintable(QString("the last line ends at %1 in an area %2 high")
                                .arg(pane->getdayDesc()->geometry().bottom() + 1)
                                .arg(pane->scrollView()->height())));
    }

    // The panel reaches down onto the content plate's border: the card its art draws ends a
    // margin above that border, so the two outlines never lie on each other as a double one.
    void thePanelsCardEndsAboveThePlatesBorder_data() { thePortraitTiersTextsKeepOffTheirButtonsRim_data(); }
    void thePanelsCardEndsAboveThePlatesBorder()
    {
        QFETCH(QSize, size);
        Store s(true, size);
        s.bind(tiers(2));
        auto *pane = static_cast<NVResourceCabinetCell *>(s.pane());
        const QImage art = artOf(pane->descBg());
        int drawn = -1;
        for (int y = 0; y < art.height(); ++y) {
            if (art.pixelColor(art.width() / 2, y).alpha() > 0)
                drawn = y;
        }
        // The plate's art draws its border 1.5 units in from its foot.
        const double border = pane->cellContentImage()->height() - NVPropsStyle::scale(true, 2.5) - pane->descBg()->y();
        QVERIFY2(drawn < border - NVPropsStyle::scale(true, 4),
                 qPrintable(QString("the card ends at %1, the plate's border lies at %2").arg(drawn).arg(border)));
    }

    // The portrait tier buttons' names and prices keep off the rim their art draws, in the
    // normal and the selected art alike, at the sizes players use.
    void thePortraitTiersTextsKeepOffTheirButtonsRim_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void thePortraitTiersTextsKeepOffTheirButtonsRim()
    {
        QFETCH(QSize, size);
        Store s(false, size);
        s.bind(tiers(3));
        QCOMPARE(s.shownSlots().size(), 3);
        QCOMPARE(layoutFindings("no inner margin", "by NVPorResourceBtn"), QStringList());
    }

    // A tier with more lines than the text area holds: the area says it scrolls with its cue,
    // so the daily items below its foot are not taken for all there is; a tier that fits shows
    // no cue.
    void moreLinesThanTheAreaHoldsShowTheScrollCue_data() { theTierDetailShowsFiveLinesAtEverySize_data(); }
    void moreLinesThanTheAreaHoldsShowTheScrollCue()
    {
        QFETCH(QSize, size);
        Store s(true, size);
        s.bind({tier("1101", {{"free_items", items({{"元宝", 648}, {"金币", 200000}})},
                              {"items", items({{"洗练石", 30}, {"强化石", 20}, {"经验丹", 5}, {"神兵碎片", 2}})},
                              {"free_times", 1800}}),
                tier("1102", {{"free_items", items({{"元宝", 60}})}, {"items", items({{"强化石", 5}})}})});
        auto *pane = static_cast<NVResourceCabinetCell *>(s.pane());
        ScrollView *area = pane->scrollView();
        // Taking all its room, the area still ends clear above the free activation's countdown,
        // and so does the box the panel's art draws around it: just above the countdown lies
        // the panel's cream, not the box's deeper fill.
        const Label *count = pane->cabinet()->countLabel();
        QVERIFY(!count->isHidden());
        QVERIFY2(count->y() - area->geometry().bottom() >= NVPropsStyle::scale(true, 3),
                 qPrintable(QString("the area ends at %1, the countdown starts at %2").arg(area->geometry().bottom()).arg(count->y())));
        const QColor above = artOf(pane->descBg()).pixelColor(count->x() + count->width() / 2,
                                                              count->y() - qRound(NVPropsStyle::scale(true, 1.5)));
        QVERIFY2(above.blue() > 205, qPrintable(above.name()));
        // The bar stands inside the box, off its right edge and clear of its rounded ends.
        const auto bar = [area] {
            auto *bar = area->findChild<QWidget *>("h5host_scrollIndicator", Qt::FindDirectChildrenOnly);
            return bar && !bar->isHidden() ? bar : nullptr;
        };
        QVERIFY(area->contentSize().height() > area->height());
        QVERIFY(bar());
        QVERIFY2(bar()->geometry().right() < area->width() - NVPropsStyle::scale(true, 3)
                     && bar()->y() >= NVPropsStyle::scale(true, 4),
                 qPrintable(QString("bar at %1,%2 %3x%4 in an area %5 wide")
                                .arg(bar()->x()).arg(bar()->y()).arg(bar()->width()).arg(bar()->height()).arg(area->width())));
        tapNearTop(s.buttons()[1]);
        QCOMPARE(area->contentSize().height(), double(area->height()));
        QVERIFY(!bar());
    }

    void portraitTilesAndTheTierColumn()
    {
        Store s(false);
        QJsonArray four = tiers(4);
        four[0] = tier("1101", {{"free_items", items({{"A", 1}, {"B", 2}, {"C", 3}})},
                                {"items", items({{"D", 1}, {"E", 2}, {"F", 3}, {"G", 12345}})}});
        four[1] = tier("1102", {{"items", QJsonArray()}});
        s.bind(four);
        auto *pane = static_cast<NVPorResourceCabinetCell *>(s.pane());
        const auto tiles = [](ScrollView *area) {
            return area->contentView()->findChildren<NVPorPropsBtn *>(Qt::FindDirectChildrenOnly);
        };
        QCOMPARE(tiles(pane->getnowScrollView()).size(), 3);
        QCOMPARE(pane->getnowScrollView()->contentSize().height(), NVScalePortrait(130));
        const QList<NVPorPropsBtn *> daily = tiles(pane->getdayScrollView());
        QCOMPARE(daily.size(), 4);
        QCOMPARE(daily[3]->geometry().topLeft(), QPoint(0, int(NVScalePortrait(65))));
        QCOMPARE(daily[3]->num()->text(), QString("12345"));
        QCOMPARE(daily[3]->num()->geometry().right() + 1, int(NVScalePortrait(45)));
        QCOMPARE(pane->bottomTips()->text(), QString("规则1101"));

        // A tier without daily items leaves the daily grid empty.
        tapNearTop(pane->cabinet()->welfarecellArray()[1]);
        QVERIFY(tiles(pane->getdayScrollView()).isEmpty());
        QCOMPARE(pane->bottomTips()->text(), QString("规则1102"));

        // Three whole tiers show between the column's bands, the fourth hidden below, told by
        // the chevron in the foot band; tapped, the fourth scrolls the column to its last three
        // tiers, whole, with the chevron in the top band; any other tier scrolls it back. No
        // tier is ever cut at an end.
        ScrollView *column = pane->leftScrollView();
        const auto inSight = [&] {
            const QRect clip = column->contentClipRect();
            QList<int> whole;
            const QList<NVResourceBtn *> &buttons = pane->cabinet()->welfarecellArray();
            for (int i = 0; i < buttons.size(); ++i) {
                const QRect tier(buttons[i]->mapTo(column, QPoint(0, 0)), buttons[i]->size());
                if (clip.contains(tier))
                    whole << i;
                else if (clip.intersects(tier))
                    whole << -1 - i;
            }
            return whole;
        };
        QVERIFY(!column->showsScrollIndicator());
        QCOMPARE(inSight(), QList<int>({0, 1, 2}));
        QCOMPARE(TestSupport::shownEdgeCues(column), QStringLiteral("foot"));
        s.tapTier(3);
        s.f.time.advance(1000);
        QCOMPARE(inSight(), QList<int>({1, 2, 3}));
        QCOMPARE(TestSupport::shownEdgeCues(column), QStringLiteral("top"));
        s.bind(four);
        s.f.time.advance(1000);
        QCOMPARE(inSight(), QList<int>({1, 2, 3}));
        tapNearTop(pane->cabinet()->welfarecellArray()[2]);
        s.f.time.advance(1000);
        QCOMPARE(inSight(), QList<int>({0, 1, 2}));
        QCOMPARE(TestSupport::shownEdgeCues(column), QStringLiteral("foot"));
        QCOMPARE(s.selectedSlot(), 2);
    }

    void theDailyGiftIsClaimedWithItsRewards()
    {
        Store s(true);
        s.bind(tiers(1));
        QTRY_COMPARE(s.pane()->dayGiftState(), NVPropsPaneCell::DayGift::Open);
        tapNearTop(s.pane()->dayGiftImage());
        QVERIFY(TestSupport::waitFor([&] { return !s.events.isEmpty(); }));
        QCOMPARE(s.f.service.requestsTo("/getprop/daymenu").value(0).formValue("menu_id"), QString("11"));
        QCOMPARE(s.kinds(), QList<qint64>({1}));
        QCOMPARE(s.pane()->dayGiftState(), NVPropsPaneCell::DayGift::Claimed);
        const auto rewards = Window::keyWindow()->findChildren<NVCommonGiftView *>();
        QCOMPARE(rewards.size(), 1);
        rewards.first()->dissmiss();
        s.bind(tiers(1), 1);
        QTRY_COMPARE(s.pane()->dayGiftImage()->geometry(), NVScaleFrame(true, 486, 305, 68, 55));
    }

    // In the mall window: the price button becomes a props order for the core, and a claim
    // and the end of a free countdown reload the menu.
    void theMallWindowOrdersClaimsAndReloadsTheStore()
    {
        WindowFixture f;
        NVMallPanes::registerPanes();
        const auto store = [](const QJsonArray &list) {
            QJsonObject data = menuData("11");
            data.insert("menu_info", QJsonObject{{"list", list}});
            return data;
        };
        f.menus["11"] = store({tier("1101", {{"is_open", 1}}), tier("1102", {{"free_times", 90}})});
        // Reloads answer in real time: the pane is taken as bound once none has come for a while.
        const auto settled = [&f] {
            for (int seen = -1; seen != f.count("/newmenu/index");) {
                seen = f.count("/newmenu/index");
                TestSupport::waitFor([] { return false; }, 300);
            }
        };
        NVPropsGiftWindow *window = f.openGroup("2", {"11", "12"}, 0);
        QVERIFY(window);
        auto *pane = dynamic_cast<NVResourceCabinetCell *>(window->content()->currentCell());
        QVERIFY(pane);
        NVResourceCabinet *cabinet = pane->cabinet();
        QVERIFY(TestSupport::waitFor([&] { return !cabinet->stateBtn()->isHidden(); }));

        tapNearTop(cabinet->welfarecellArray()[1]);
        tapNearTop(cabinet->stateBtn());
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        const FakeRequest request = f.service.requestsTo("/neworder/index").first();
        QCOMPARE(request.formValue("menu_id"), QString("11"));
        QCOMPARE(request.formValue("good_id"), QString("1102"));
        QCOMPARE(QJsonDocument::fromJson(f.core.orders.first().toUtf8()).object(),
                 roleOrder("1102", "档位1102", "30", "PO-1102", "RM-1"));

        // The claim of the open tier, then the reload that shows it claimed. The claimed record
        // is served only once the order's reloads are in, so none of them shows it before the tap.
        f.service.route("/getprop/infinite",
                        FakeReply::json(QJsonDocument(QJsonObject{{"code", "200"}, {"data", QJsonObject{}}})));
        settled();
        f.menus["11"] = store({tier("1101", {{"is_open", 1}, {"prop_get", 1}}), tier("1102", {{"free_times", 30}})});
        tapNearTop(cabinet->welfarecellArray()[0]);
        tapNearTop(cabinet->stateBtn());
        QVERIFY(TestSupport::waitFor([&] { return f.service.requestsTo("/getprop/infinite").size() == 1; }));
        QCOMPARE(f.service.requestsTo("/getprop/infinite").first().formValue("good_id"), QString("1101"));
        QVERIFY(TestSupport::waitFor([&] { return cabinet->disableBtn()->currentTitle() == "已领取"; }));
        QVERIFY(cabinet->stateBtn()->isHidden());

        // Every reload restarts the free countdown from the new record (the window reloads the
        // menu once more a moment after a refresh); its end reloads the menu again. The reloads'
        // replies come in real time, so the last restart lies between the claim and 2 s later.
        f.time.advance(2000);
        settled();
        const QString freeRun = countdownIn(window, "11-1102档位1102");
        QVERIFY(TestSupport::waitFor([&] { return liveCountdowns() == QStringList({freeRun}); }));
        const int before = f.count("/newmenu/index");
        f.menus["11"] = store({tier("1101", {{"is_open", 1}, {"prop_get", 1}}), tier("1102", {{"is_open", 1}})});
        f.time.advance(28 * 1000);
        TestSupport::drainEvents();
        QCOMPARE(f.count("/newmenu/index"), before);
        f.time.advance(3000);
        QVERIFY(TestSupport::waitFor([&] { return f.count("/newmenu/index") > before; }));
        QVERIFY(TestSupport::waitFor([&] { return !cabinet->welfarecellArray()[1]->prop_getImg()->isHidden(); }));
        QVERIFY(liveCountdowns().isEmpty());
    }

    // The store against the sandbox, with the test in the mall window's place: a tier
    // ordered and paid, then claimed; another opened free when its countdown ends.
    void aTierIsBoughtClaimedAndOpenedFreeAgainstTheSandbox()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        QWidget *root = TestSupport::showRootView(QSize(1334, 750));
        NVMallPanes::registerPanes();
        NVPropsMallRightBaseController controller;
        controller.view()->setParent(root);
        controller.view()->setGeometry(root->rect());
        controller.view()->show();
        controller.setUserInfo(role);
        QList<QPair<qint64, QVariant>> events;
        controller.setEventHandlerBlock([&](qint64 kind, const QVariant &p) { events.append({kind, p}); });
        NVJHPropsGiftsViewModel model;
        const auto load = [&] {
            // As the window does before it loads the menu again.
            NVJHCountdown::shareInstance()->removeTimeKeyWith("11-");
            bool loaded = false;
            model.loadMenuDataWithDic({{"game_id", role.game_id}, {"server_id", role.service_id},
                                       {"role_id", role.superrole_id}, {"menu_id", "11"}},
                                      [&](const NVMenuTable &data) {
                                          controller.bindViewWithEvent("11", data);
                                          loaded = true;
                                      },
                                      {});
            const bool done = TestSupport::waitFor([&] { return loaded; });
            f.time.advance(0);
            return done;
        };
        const auto cabinet = [&] { return static_cast<NVResourceCabinetCell *>(controller.currentCell())->cabinet(); };
        const auto next = [&] {
            TestSupport::waitFor([&] { return !events.isEmpty(); });
            return events.isEmpty() ? QPair<qint64, QVariant>() : events.takeFirst();
        };

        QVERIFY(load());
        QCOMPARE(cabinet()->countLabel()->text(), QString("0天0时30分"));
        tapNearTop(cabinet()->welfarecellArray()[1]);
        QCOMPARE(cabinet()->stateBtn()->currentTitle(), QString("30元激活"));
        tapNearTop(cabinet()->stateBtn());
        const auto order = next();
        QCOMPARE(order.first, qint64(7));
        std::optional<QJsonObject> placed;
        model.postInfiniteOrderMenuID("11", order.second.value<RPList>(), role,
                                      [&](const QJsonObject &data) { placed = data; }, {});
        QVERIFY(TestSupport::waitFor([&] { return placed.has_value(); }));
        QCOMPARE(placed->value("good_id").toString(), QString("1102"));
        QCOMPARE(placed->value("money").toString(), QString("30"));
        QCOMPARE(f.takeOrder(*placed).value("code").toString(), QString("200"));

        // Paid: the same tier offers its claim, which the service grants once today.
        QVERIFY(load());
        QCOMPARE(cabinet()->selectmodel().ID, QString("1102"));
        QCOMPARE(cabinet()->stateBtn()->currentTitle(), QString("一键领取"));
        QVERIFY(!cabinet()->welfarecellArray()[1]->prop_getImg()->isHidden());
        tapNearTop(cabinet()->stateBtn());
        QCOMPARE(next().first, qint64(1));
        QCOMPARE(StatusToast::props().last(), QString("领取成功"));
        QVERIFY(load());
        QVERIFY(cabinet()->stateBtn()->isHidden());
        QCOMPARE(cabinet()->disableBtn()->currentTitle(), QString("已领取"));

        // Half an hour online: the bronze tier's countdown ends, the menu reloads and it is open.
        f.time.advance(30 * 60 * 1000);
        const auto reload = next();
        QCOMPARE(reload.first, qint64(1));
        QCOMPARE(reload.second.toString(), QString("1101"));
        QVERIFY(load());
        tapNearTop(cabinet()->welfarecellArray()[0]);
        QCOMPARE(cabinet()->stateBtn()->currentTitle(), QString("一键领取"));
        QVERIFY(cabinet()->countLabel()->isHidden());
        TestSupport::resetRootView();
    }
};

H5HOST_TEST(ResourceStoreTest)

#include "tst_resourcestore.moc"
