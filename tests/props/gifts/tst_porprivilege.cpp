/*
 * Checks the portrait privilege pane that menus 3, 4 and 5 share: which buttons a tier gets, where
 * they stand, and how the header and count-down follow the chosen tier. PortraitPane feeds menu
 * JSON through the view model into the content controller and records the events and tier choices
 * that come back. Tests often bind the same pane several times, since whatever an earlier menu or
 * tier left behind must disappear. The last test runs the pane inside the gift window, where the
 * chosen tier has to survive a reload. Screen size and pane registry are shared state and are put
 * back after use.
 */
#include "WindowFixture.h"
#include "GiftPaneFixture.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVGiftPanes.h"
#include "NVJHCountdown.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVPorContentViewController.h"
#include "NVPorPrivilegeCell.h"
#include "NVPorPrivilegeMenuCell.h"
#include "NVPorPrivilegeMenuController.h"
#include "NVPorPrivilegeRightCell.h"
#include "NVPorPrivilegeRightVc.h"
#include "NVPrivilegeChildCell.h"
#include "NVPrivilegeGrid.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPanes.h"
#include "NVScale.h"
#include "Screen.h"
#include "StatusToast.h"
#include "TableView.h"
#include "TestRegistry.h"
#include "TextBlock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// The tests fill this by position, so the order of the fields matters: {1} is an open tier, {1, 0,
// 1} an open one already claimed, and {0, 0, 0, 3725} a closed one with 3725 seconds to run.
struct Flags {
    qint64 is_open = 0;
    qint64 is_buy = 0;
    qint64 is_get = 0;
    qint64 refresh_time = 0;
};

// The money value has two uses on screen. Menus 3 and 5 show it as the recharge a tier requires,
// and menu 4 shows it as the price on the buy button.
QJsonObject tier(const QString &id, const Flags &flags = {}, const QString &money = "30")
{
    QJsonArray items;
    for (int n = 1; n <= 3; ++n)
        items.append(QJsonObject{{"name", QString("道具%1").arg(n)}, {"amount", n}, {"desc", "说明"}, {"icon", ""}});
    return QJsonObject{{"id", id},
                       {"title", "特权" + id},
                       {"total_money", money},
                       {"is_open", flags.is_open},
                       {"is_buy", flags.is_buy},
                       {"is_get", flags.is_get},
                       {"refresh_time", flags.refresh_time},
                       {"items", items}};
}

// The total_money of 50 set here is what the player has already recharged. It is separate from the
// total_money inside each tier, which says what that tier asks for.
QJsonObject menu(const QString &menuId, const QJsonArray &tiers)
{
    QJsonObject data = menuData(menuId);
    data.insert("title", menuId + "号特权");
    data.insert("menu_info", QJsonObject{{"total_money", "50"}, {"list", tiers}});
    return data;
}

// The portrait privilege pane made by the portrait content controller, with every event and
// tier choice it reports.
struct PortraitPane {
    // Members are destroyed in reverse order after the destructor's body, so the controller goes
    // before this fixture, and both still exist while the root view is being reset.
    WindowFixture f;
    NVPorContentViewController controller;
    QList<QPair<qint64, QVariant>> events;
    QList<qint64> picked;

    PortraitPane()
    {
        // The panes are registered and the portrait size is set before the controller's view is
        // created and placed, so that both are in force by then.
        NVGiftPanes::registerPanes();
        Screen::main().setSize(QSize(750, 1334));
        QWidget *root = TestSupport::showRootView(QSize(750, 1334));
        controller.setUserInfo(windowRole());
        // Both callbacks write into this object through the captured pointer, so it must stay
        // where it is for as long as the controller can report.
        controller.setEventHandlerBlock([this](qint64 kind, const QVariant &payload) { events << qMakePair(kind, payload); });
        controller.setSelectBlock([this](qint64 index) { picked << index; });
        controller.view()->setParent(root);
        controller.view()->setGeometry(NVScaleFrame(false, 0, 0, 375, 525));
        controller.view()->show();
        // The claim requests get a plain success with empty data. A claim therefore changes no
        // tier by itself, and a test has to bind the claimed state afterwards.
        for (const char *path : {"/getprop/privilege", "/getprop/privilege4", "/getprop/privilege5"})
            f.service.route(path, FakeReply::json(QJsonDocument(
                                      QJsonObject{{"code", "200"}, {"msg", "ok"}, {"data", QJsonObject()}})));
    }
    ~PortraitPane()
    {
        TestSupport::resetRootView();
        NVPropsPanes::resetForTesting();
        // Puts back the landscape size, which later tests in the same process may count on.
        Screen::main().setSize(QSize(1334, 750));
    }

    // Takes the path of a loaded menu: the view model parses the JSON and the controller receives
    // the resulting dictionary with the tier to select. Pending events are drained so that the
    // views can be read right after the call.
    void bind(const QJsonObject &data, qint64 index = 0)
    {
        NVJHPropsGiftsViewModel model;
        const QString id = data.value("menu_id").toString();
        model.setEventDataModelWithID(id, data);
        controller.bindViewWithEvent(id, model.mDict(), index);
        TestSupport::drainEvents();
    }
    NVPorPrivilegeCell *pane() const { return dynamic_cast<NVPorPrivilegeCell *>(controller.currentCell()); }
    // Needs a privilege pane to be on show, because pane() is used without a check. The result is
    // null when the detail cell is of another kind.
    NVPorPrivilegeRightCell *right() const
    {
        return dynamic_cast<NVPorPrivilegeRightCell *>(pane()->rightDataVC()->detailCell());
    }
    QList<qint64> kinds() const
    {
        QList<qint64> list;
        for (const auto &event : events)
            list << event.first;
        return list;
    }
};

// Sums a button up in one string, so that a single comparison covers title, enabled state and
// style, as in "一键领取 on outlined". A hidden button gives an empty string. Only the first
// character's attributes are read, which stands for the whole title.
QString look(Button *button)
{
    if (button->isHidden())
        return QString();
    const bool outlined = button->currentAttributedTitle().attributesAt(0).strokeWidth.has_value();
    return QStringLiteral("%1 %2 %3").arg(button->currentTitle(), button->isUserInteractionEnabled() ? "on" : "off",
                                          outlined ? "outlined" : "plain");
}

// A button's left edge in portrait design units.
int designX(Button *button)
{
    // Dividing by the size of one design unit undoes the scaling, and rounding absorbs the loss
    // from whole-pixel positions.
    return qRound(button->x() / NVScalePortrait(1));
}

} // namespace

// The portrait privilege packs (menus 3, 4 and 5): the pane's own tier menu, the chosen
// tier's buttons in the right cell, the sponsor marker and count-down above.
class PorPrivilegeTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { StatusToast::props().clear(); }

    void aVIPTierIsClaimedBesideTheRecharge()
    {
        PortraitPane p;
        // The open tier 301 is selected because bind() defaults to index 0.
        p.bind(menu("3", {tier("301", {1}, "12"), tier("302", {}, "68")}));
        NVPorPrivilegeCell *pane = p.pane();
        QVERIFY(pane);
        NVPorPrivilegeRightCell *right = p.right();
        QVERIFY(right);
        QCOMPARE(look(right->chargeBtn()), QString("充 值 on outlined"));
        QCOMPARE(designX(right->chargeBtn()), 45);
        QCOMPARE(look(right->getBtn()), QString("一键领取 on outlined"));
        QCOMPARE(designX(right->getBtn()), 140);
        QCOMPARE(right->dataArrM().size(), 3);
        // The tier column and the packs lie inside the plate's gold edge.
        QVERIFY(edgeRunsOutside(pane, {pane->menuHolder(), right->collectionView(), right->getBtn()}));
        // The menu's title; the top-up plate with the tier's requirement right under it.
        QCOMPARE(pane->titleLabel()->text(), QString("3号特权"));
        // The 50 comes from the menu and the 12 in the next check from the tier, so mixing up the
        // two total_money values would fail here.
        QCOMPARE(pane->moneyLabel()->text(), QString("已经充值：50元"));
        QCOMPARE(pane->subtitleLabel()->text(), QString("(累计充值12元领取)"));
        QCOMPARE(pane->subtitleLabel()->geometry().right(), pane->moneyBg()->geometry().right());
        QVERIFY(pane->subtitleLabel()->y() > pane->moneyBg()->geometry().bottom());
        QVERIFY(pane->getBtn()->isHidden());
        QCOMPARE(pane->bottomTipLabel()->attributedText().attributesAt(0).shadow->offset, QPointF(0, NVScalePortrait(1)));
        // For this menu the tip stands at 484 design units, two lower than the 482 expected for
        // menu 4.
        QCOMPARE(pane->bottomTipLabel()->geometry(), NVScaleFrame(false, 22, 484, 320, 22));
        QVERIFY(pane->ruleLabel()->attributedText().attributesAt(0).paragraphStyle.has_value());

        // Claimed, reloaded: "已领取" alone in the middle.
        tap(right->getBtn());
        QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
        QCOMPARE(p.kinds(), QList<qint64>({1}));
        QCOMPARE(p.events.first().second.toString(), QString("3"));
        // The form carries the id of the tier, while the event above carries the id of the menu to
        // reload.
        QCOMPARE(p.f.service.requestsTo("/getprop/privilege").first().formValue("good_id"), QString("301"));
        QCOMPARE(StatusToast::props().shown(), QStringList({"领取成功"}));
        p.bind(menu("3", {tier("301", {1, 0, 1}, "12"), tier("302", {}, "68")}));
        QVERIFY(p.right()->chargeBtn()->isHidden());
        QCOMPARE(look(p.right()->getBtn()), QString("已领取 off plain"));
        // Once it stands alone the claim button moves from 140 to 95, the same place the single
        // buy button takes in menu 4.
        QCOMPARE(designX(p.right()->getBtn()), 95);
    }

    // A rule that fits on one line runs the pane's width under the header's right-hand views;
    // a longer one wraps in its box beside them. Neither runs into them or into the plate.
    void theRuleTakesTheRoomItHas_data()
    {
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<int>("refresh");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<bool>("wide");
        const QString shortRule("特权激活后立即生效，有效期内每日可领取一次。");
        QTest::newRow("under the requirement line") << "3" << 0 << shortRule << true;
        // The refresh time of 3600 makes menu 4 show its free claim button and count-down, which
        // the rule then has to stay clear of. The menu 3 rows have the requirement line in the
        // header instead.
        QTest::newRow("under the free claim") << "4" << 3600 << shortRule << true;
        QTest::newRow("too long for one line") << "3" << 0 << shortRule + shortRule << false;
    }
    void theRuleTakesTheRoomItHas()
    {
        QFETCH(QString, menuId);
        QFETCH(int, refresh);
        QFETCH(QString, rule);
        QFETCH(bool, wide);
        PortraitPane p;
        QJsonObject data = menu(menuId, {tier("401", {0, 0, 0, refresh}, "12")});
        data.insert("rule_2", rule);
        p.bind(data);
        NVPorPrivilegeCell *pane = p.pane();
        const QRect box = pane->ruleLabel()->geometry();
        if (!wide) {
            // The wrapped rule has one fixed box, so it is compared whole. The one-line cases go
            // on to check left edge and width exactly, and the height and position only against
            // their neighbours.
            QCOMPARE(box, NVScaleFrame(false, 30, 57, 220, 40));
            return;
        }
        QCOMPARE(box.left(), NVScaleFrame(false, 30, 0, 315, 0).left());
        QCOMPARE(box.width(), NVScaleFrame(false, 30, 0, 315, 0).width());
        // Measures the text at the width the box really has. If it wrapped to more lines than the
        // box can hold, the height would exceed the box.
        const QSize text = TextBlock::measure(pane->ruleLabel()->attributedText(), pane->ruleLabel()->font(), box.width());
        QVERIFY(text.height() <= box.height());
        // A hidden view may keep an old geometry that no longer matters, so only views on show are
        // tested for overlap.
        for (QWidget *header : {static_cast<QWidget *>(pane->subtitleLabel()), static_cast<QWidget *>(pane->getBtn())})
            QVERIFY(header->isHidden() || !header->geometry().intersects(box));
        QVERIFY(box.bottom() < pane->contentBg()->y());
    }

    void aLockedSponsorTierIsBoughtAndStopsCountingOnceBought()
    {
        PortraitPane p;
        p.bind(menu("4", {tier("401", {0, 0, 0, 3725}), tier("402", {0, 0, 0, 7200}, "98")}));
        NVPorPrivilegeCell *pane = p.pane();
        NVPorPrivilegeRightCell *right = p.right();
        QCOMPARE(look(right->buyBtn()), QString("¥30购买 on outlined"));
        QCOMPARE(designX(right->buyBtn()), 95);
        QVERIFY(right->getBtn()->isHidden());
        QCOMPARE(look(pane->getBtn()), QString("免费领取 off plain"));
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the label leaves the seconds out.
        QCOMPARE(pane->countLabel()->text(), QString("倒计时：1时2分"));
        QVERIFY(!pane->countLabel()->isHidden());
        QVERIFY(pane->moneyBg()->isHidden());
        QVERIFY(pane->subtitleLabel()->isHidden());
        QCOMPARE(pane->bottomTipLabel()->geometry(), NVScaleFrame(false, 22, 482, 320, 22));
        // The key joins menu id, tier title and tier id. It names tier 402 although tier 401 is on
        // show, so it can't be used to tell which tier is selected.
        QCOMPARE(pane->timeKey(), QString("4-特权402402"));

        tap(right->buyBtn());
        QCOMPARE(p.kinds(), QList<qint64>({8}));
        // The payload is a map keyed by menu id whose value is the chosen tier itself.
        QCOMPARE(p.events.first().second.toMap().value("4").value<List>().ID, QString("401"));

        // Paid and reloaded: its own count-down stops, the other tier's runs on.
        p.bind(menu("4", {tier("401", {0, 1, 0, 3725}), tier("402", {0, 0, 0, 7200}, "98")}));
        QVERIFY(pane->countLabel()->isHidden());
        QVERIFY(pane->getBtn()->isHidden());
        // The complete list is compared, so the count-down of tier 401 must be gone and that of
        // 402 must be the only one left.
        QCOMPARE(liveCountdowns(), QStringList({"4-特权402402"}));
        // Being bought is enough to make the tier claimable here: is_open is still 0.
        QCOMPARE(look(p.right()->getBtn()), QString("立即领取 on outlined"));
        // The count-down of tier 402 ticks on, and its tick must not bring the label back while
        // the bought tier 401 is on show.
        p.f.time.advance(1000);
        QVERIFY(pane->countLabel()->isHidden());
    }

    void aTappedTierRebindsTheRightCellAndIsReported()
    {
        PortraitPane p;
        p.bind(menu("5", {tier("501", {1}, "68"), tier("502", {}, "198"), tier("503", {}, "328")}));
        NVPorPrivilegeCell *pane = p.pane();
        TableView *menuTable = pane->propsMenuVC()->tableView();
        // The table creates its cells with some delay, so the third row is awaited before it is
        // tapped.
        QVERIFY(TestSupport::waitFor([&] { return menuTable->cellForRowAt(IndexPath{0, 2}) != nullptr; }));
        QCOMPARE(pane->propsMenuVC()->tableView()->indexPathForSelectedRow().row, 0);
        // The selection made by binding is not reported. Only the tap that follows adds an index.
        QVERIFY(p.picked.isEmpty());
        tap(menuTable->cellForRowAt(IndexPath{0, 2}));
        QCOMPARE(p.picked, QList<qint64>({2}));
        QCOMPARE(pane->currentindex(), 2);
        QCOMPARE(pane->subtitleLabel()->text(), QString("(累计充值328元领取)"));
        QCOMPARE(p.right()->listModel().ID, QString("503"));
        // Tier 503 isn't open, so its claim button is shown but can't be pressed.
        QCOMPARE(look(p.right()->getBtn()), QString("一键领取 off plain"));
        // Menu 5 offers no recharge.
        QVERIFY(p.right()->chargeBtn()->isHidden());
    }

    void onePaneAndCellServeTheThreeMenus()
    {
        PortraitPane p;
        p.bind(menu("4", {tier("401", {0, 0, 0, 600})}));
        NVPorPrivilegeCell *pane = p.pane();
        p.bind(menu("3", {tier("301", {1})}));
        // The pane is reused across menus, so the free claim button, count-down and buy button of
        // menu 4 have to be hidden explicitly when menu 3 is bound.
        QCOMPARE(p.pane(), pane);
        QVERIFY(pane->getBtn()->isHidden());
        QVERIFY(pane->countLabel()->isHidden());
        QVERIFY(p.right()->buyBtn()->isHidden());
        QVERIFY(!p.right()->chargeBtn()->isHidden());
        // A second passes in case the 600-second count-down of menu 4 still has a tick to deliver,
        // which must not show the label again.
        p.f.time.advance(1000);
        QVERIFY(pane->countLabel()->isHidden());
        p.bind(menu("4", {tier("401", {1})}));
        QVERIFY(pane->moneyBg()->isHidden());
        QVERIFY(p.right()->chargeBtn()->isHidden());
        // The wording depends on the menu and the state: an open tier reads "免费领取" here and "一键领取"
        // in menu 3, while a bought one in menu 4 reads "立即领取".
        QCOMPARE(look(p.right()->getBtn()), QString("免费领取 on outlined"));
    }

    void aShorterOrEmptyListKeepsThePaneSound()
    {
        PortraitPane p;
        // Index 4 lies beyond a list of two tiers, so the pane falls back to the first. Menu,
        // right cell and stored index must all agree on it.
        p.bind(menu("5", {tier("501"), tier("502")}), 4);
        NVPorPrivilegeCell *pane = p.pane();
        QCOMPARE(pane->currentindex(), 0);
        QCOMPARE(p.right()->listModel().ID, QString("501"));
        QCOMPARE(pane->propsMenuVC()->tableView()->indexPathForSelectedRow().row, 0);
        // With no tiers there is nothing to select. The notice takes the place of the plate, and
        // the next bind has to bring the plate back.
        p.bind(menu("5", {}));
        QVERIFY(!pane->nosetLabel()->isHidden());
        QVERIFY(pane->contentBg()->isHidden());
        QVERIFY(pane->moneyBg()->isHidden());
        p.bind(menu("5", {tier("501")}));
        QVERIFY(pane->nosetLabel()->isHidden());
        QVERIFY(!pane->contentBg()->isHidden());
    }

    // Through the portrait gift window: its pane for the privilege menu, a tapped tier kept
    // by the window for the next load, the reload when a count-down ends.
    void thePortraitGiftWindowShowsThePaneAndKeepsTheTier()
    {
        WindowFixture f;
        NVGiftPanes::registerPanes();
        Screen::main().setSize(QSize(750, 1334));
        // Tier 402 is given 30 seconds, which is exactly the time the clock is moved by later.
        f.menus["4"] = menu("4", {tier("401", {1}), tier("402", {0, 0, 0, 30}, "98")});
        NVPropsGiftWindow *window = f.open({"4"});
        QVERIFY(window);
        auto *pane = dynamic_cast<NVPorPrivilegeCell *>(window->content()->currentCell());
        QVERIFY(pane);
        TableView *menuTable = pane->propsMenuVC()->tableView();
        QVERIFY(TestSupport::waitFor([&] { return menuTable->cellForRowAt(IndexPath{0, 1}) != nullptr; }));
        tap(menuTable->cellForRowAt(IndexPath{0, 1}));
        // The window keeps the index itself, because the reload binds the menu afresh and the pane
        // would otherwise start at the first tier.
        QCOMPARE(window->lastindex(), 1);
        // The tier's count-down ends: the window reloads the menu and binds the same tier.
        const int loads = int(f.menuRequests().count("4"));
        f.time.advance(30 * 1000);
        QVERIFY(TestSupport::waitFor([&] { return f.menuRequests().count("4") == loads + 1; }));
        // The request going out doesn't mean its reply has been bound, so the index is awaited
        // separately before the pane is read.
        QVERIFY(TestSupport::waitFor([&] { return window->content()->indexRow() == 1; }));
        QCOMPARE(pane->currentindex(), 1);
        QVERIFY(TestSupport::waitFor([&] { return pane->propsMenuVC()->tableView()->indexPathForSelectedRow().row == 1; }));

        // A buy from the right cell becomes the core's order.
        auto *right = dynamic_cast<NVPorPrivilegeRightCell *>(pane->rightDataVC()->detailCell());
        QVERIFY(right);
        // Tier 402 is neither open nor bought, so it offers the buy button, and its price of 98
        // must reach the order.
        tap(right->buyBtn());
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        QCOMPARE(QJsonDocument::fromJson(f.core.orders.first().toUtf8()).object().value("money").toString(),
                 QString("98"));
        // This test set the screen size itself, without PortraitPane and its destructor, so it has
        // to restore the landscape size and the pane registry here.
        Screen::main().setSize(QSize(1334, 750));
        NVPropsPanes::resetForTesting();
    }
};

H5HOST_TEST(PorPrivilegeTest)

#include "tst_porprivilege.moc"
