/*
 * Builds privilege menus as JSON, binds them to the gift window's privilege pane and checks what a
 * player would see and what a tap sets off. Data goes from tier() and menu() through
 * NVJHPropsGiftsViewModel into a loaded table, which the controller binds at a tier index. Taps
 * come back either as requests counted at the fake service or as events the controller raises.
 * Count-downs run on a manual clock, so time passes where a test advances it. The pane registry,
 * the root view and the toast list are shared by the tests, so they are reset after use. The last
 * two tests use the whole window and the sandbox instead of the bare controller.
 */
#include "WindowFixture.h"

#include <QFontMetricsF>

#include "Button.h"
#include "CollectionView.h"
#include "ImageView.h"
#include "Label.h"
#include "NVGiftPanes.h"
#include "NVJHCountdown.h"
#include "NVJHGiftsMenuController.h"
#include "NVJHMenuSubView.h"
#include "NVJHMenuSubViewCell.h"
#include "NVJHPrivilegeCell.h"
#include "NVJHPropsGiftsView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHRightBaseController.h"
#include "NVPrivilegeChildCell.h"
#include "NVPrivilegeGrid.h"
#include "NVPrivilegeTier.h"
#include "NVPropsStyle.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPanes.h"
#include "NVScale.h"
#include "SandboxFixture.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "TextView.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QScrollBar>
#include <QTest>
#include <cmath>

namespace {

// The state of one tier as the service reports it. The defaults describe a locked tier with no
// wait. Tests fill it by position, so the field order matters: {1} is an open tier, and {0, 0, 0,
// 3725} a locked one that waits 3725 seconds.
struct Flags {
    qint64 is_open = 0;
    qint64 is_buy = 0;
    qint64 is_get = 0;
    qint64 refresh_time = 0;
};

// The description is derived from the name, 道具2 giving 道具2的说明, so a test can tell which prop a
// tile was bound to.
QJsonObject prop(const QString &name, int amount)
{
    return QJsonObject{{"name", name}, {"amount", amount}, {"desc", name + "的说明"}, {"mid", "1001"}, {"icon", ""}};
}

// The title is built from the id, and both go into the count-down keys: tier 401 of menu 4 counts
// under "4-特权401401". Changing the title here changes the keys the tests expect.
QJsonObject tier(const QString &id, const Flags &flags = {}, const QString &money = "30", int props = 2)
{
    QJsonArray items;
    // Amounts follow the position, so the second prop is 道具2 with 20 of it, which the grid test
    // reads back.
    for (int n = 1; n <= props; ++n)
        items.append(prop(QString("道具%1").arg(n), 10 * n));
    return QJsonObject{{"id", id},
                       {"title", "特权" + id},
                       {"total_money", money},
                       {"is_open", flags.is_open},
                       {"is_buy", flags.is_buy},
                       {"is_get", flags.is_get},
                       {"refresh_time", flags.refresh_time},
                       {"items", items}};
}

// Starts from the shared menuData and replaces just the title and menu_info, so whatever else
// menuData supplies stays. The charged sum is a string and feeds the top-up plate: "50" is read
// back as 已经充值：50元.
QJsonObject menu(const QString &menuId, const QJsonArray &tiers, const QString &charged = "50")
{
    QJsonObject data = menuData(menuId);
    data.insert("title", menuId + "号特权");
    data.insert("menu_info", QJsonObject{{"total_money", charged}, {"list", tiers}});
    return data;
}

// The outcome lies in the body's code, a string: the tests use "200" for a claim that went through
// and "400" for a refused one, whose msg the toast then shows.
FakeReply answer(const QString &code, const QString &msg = "ok")
{
    return FakeReply::json(QJsonDocument(QJsonObject{{"code", code}, {"msg", msg}, {"data", QJsonObject()}}));
}

// The landscape privilege pane made by the gift window's content controller, on the fake
// props service and the manual clock, with every event it raises.
struct PrivilegePane {
    // Declared before the controller so that it is destroyed after it: the service and the clock
    // outlive what uses them.
    WindowFixture f;
    NVJHRightBaseController controller;
    // The kinds met here are 1 for a reload, 8 for a buy and 9 for a recharge. A reload carries a
    // map with menu_id when a count-down ends, but the bare menu id after a claim.
    QList<QPair<qint64, QVariant>> events;

    PrivilegePane()
    {
        NVGiftPanes::registerPanes();
        // The root is shown at its size before NVScaleFrame is called, since the frames are scaled
        // to the window the view stands in.
        QWidget *root = TestSupport::showRootView(QSize(1334, 750));
        controller.setUserInfo(windowRole());
        // The handler captures this, so the struct has to stay where it was built; it is used as a
        // local and not copied.
        controller.setEventHandlerBlock([this](qint64 kind, const QVariant &payload) { events << qMakePair(kind, payload); });
        controller.view()->setParent(root);
        controller.view()->setGeometry(NVScaleFrame(true, 0, 0, 545, 375));
        controller.view()->show();
        // Claims succeed by default. A test that wants another outcome routes the same path again
        // before it taps.
        for (const char *path : {"/getprop/privilege", "/getprop/privilege4", "/getprop/privilege5"})
            f.service.route(path, answer("200"));
    }
    ~PrivilegePane()
    {
        // A destructor's body runs before the members are destroyed, so the root view goes while
        // the controller, the service and the clock still exist.
        TestSupport::resetRootView();
        NVPropsPanes::resetForTesting();
    }

    // A menu load bound at tier index.
    void bind(const QJsonObject &data, qint64 index = 0)
    {
        // The model is local to one load. Its table is kept in m_loaded, which lets switchTier
        // bind again after the model is gone.
        NVJHPropsGiftsViewModel model;
        m_id = data.value("menu_id").toString();
        model.setEventDataModelWithID(m_id, data);
        m_loaded = model.mDict();
        controller.bindViewWithEvent(m_id, m_loaded, index);
    }
    // The window's sub-menu picks another tier of what was loaded last, without a request.
    void switchTier(qint64 index) { controller.bindViewWithEvent(m_id, m_loaded, index); }
    // Null when the controller shows no cell or one of another type.
    NVJHPrivilegeCell *pane() const { return dynamic_cast<NVJHPrivilegeCell *>(controller.currentCell()); }

private:
    // The last load, used again by switchTier. Both are empty until the first bind, so a tier
    // switch has to follow one.
    QString m_id;
    NVMenuTable m_loaded;

public:
    // Drops the payloads so that one comparison checks both the number of events and their order.
    QList<qint64> kinds() const
    {
        QList<qint64> list;
        for (const auto &event : events)
            list << event.first;
        return list;
    }
};

// A button as the player finds it: its title, whether it takes touches, whether the title
// is outlined (active) and its background; empty when hidden.
QString look(Button *button)
{
    // isHidden tells whether the button itself was hidden, whatever its parents' state. The null
    // string returned here compares equal to the "" in the data rows.
    if (button->isHidden())
        return QString();
    // The first character's attributes stand for the whole title.
    const bool outlined = button->currentAttributedTitle().attributesAt(0).strokeWidth.has_value();
    // Gives for example "一键领取 on outlined time_btn_normal", the last word being the image path's
    // part after its final slash. One arg call fills the four places in a single pass, so a % in a
    // title is not taken for a place.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(button->currentTitle(), button->isUserInteractionEnabled() ? "on" : "off",
             outlined ? "outlined" : "plain", button->currentBackgroundImage().section('/', -1));
}

// Hidden and empty read the same here, so a test that has to tell them apart asks isHidden itself.
QString shown(Label *label)
{
    return label->isHidden() ? QString() : label->text();
}

} // namespace

// The landscape privilege packs (menus 3, 4 and 5): the VIP and sponsor tiers' buttons, the
// count-downs of the sponsor tiers, claims, buys and recharges, and one pane serving all three.
class PrivilegeTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function and every data row. The toast list is shared, and a leftover
    // toast would break the comparisons with an exact list.
    void cleanup() { StatusToast::props().clear(); }

    // Claimed beats open: the button turns off and the recharge goes as well. A locked tier keeps
    // its recharge, since topping up is the way to open it, while menu 5 has none even when open.
    void aVIPTierOffersItsClaimOnceOpen_data()
    {
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<qint64>("isOpen");
        QTest::addColumn<qint64>("isGet");
        QTest::addColumn<QString>("get");
        QTest::addColumn<QString>("charge");
        QTest::newRow("3 open") << "3" << qint64(1) << qint64(0) << "一键领取 on outlined time_btn_normal"
                                << "充 值 on outlined time_btn_normal";
        QTest::newRow("3 claimed") << "3" << qint64(1) << qint64(1) << "已领取 off plain time_btn_disabled" << "";
        QTest::newRow("3 locked") << "3" << qint64(0) << qint64(0) << "一键领取 off plain time_btn_disabled"
                                  << "充 值 on outlined time_btn_normal";
        QTest::newRow("5 open, no recharge") << "5" << qint64(1) << qint64(0)
                                             << "一键领取 on outlined time_btn_normal" << "";
    }
    void aVIPTierOffersItsClaimOnceOpen()
    {
        QFETCH(QString, menuId);
        QFETCH(qint64, isOpen);
        QFETCH(qint64, isGet);
        QFETCH(QString, get);
        QFETCH(QString, charge);
        PrivilegePane p;
        // The tier is given a refresh time of 600 on purpose: these menus have to keep the
        // count-down label hidden even when the service sends one.
        p.bind(menu(menuId, {tier(menuId + "01", {isOpen, 0, isGet, 600}, "128")}, "50"));
        NVJHPrivilegeCell *pane = p.pane();
        QVERIFY(pane);
        QCOMPARE(look(pane->getBtn()), get);
        QCOMPARE(look(pane->chargeBtn()), charge);
        QCOMPARE(look(pane->buyBtn()), QString());
        QVERIFY(pane->countLabel()->isHidden());
        // The tier's title with what it asks beside it, and the top-up so far on its plate.
        QCOMPARE(pane->titleLabel()->text(), "特权" + menuId + "01");
        QCOMPARE(shown(pane->subtitleLabel()), QString("(累计充值128元领取)"));
        // In (累计充值128元领取) the bracket is character 0, the amount takes 5 to 7 and 元 is 8. So the
        // digits are red and the unit is back in the plain colour.
        QCOMPARE(pane->subtitleLabel()->attributedText().attributesAt(5).color, QColor(225, 41, 87));
        QCOMPARE(pane->subtitleLabel()->attributedText().attributesAt(8).color, QColor(85, 53, 61));
        // The label has to be at least as wide as its text needs, or the requirement would be cut
        // short.
        QVERIFY(pane->subtitleLabel()->width() >= pane->subtitleLabel()->sizeThatFits(QSize()).width());
        QVERIFY(!pane->moneyBg()->isHidden());
        QCOMPARE(pane->moneyLabel()->text(), menuId == "3" ? QString("已经充值：50元") : QString("累计充值：50元"));
        // In 已经充值：50元 the colon is character 4, the digits are 5 and 6 and 元 is 7. Unlike in the
        // subtitle, the unit shares the amount's red here. Both wordings of the plate have five
        // characters before the amount, so the positions hold for menus 3 and 5.
        QCOMPARE(pane->moneyLabel()->attributedText().attributesAt(5).color, QColor(242, 66, 66));
        QCOMPARE(pane->moneyLabel()->attributedText().attributesAt(7).color, QColor(242, 66, 66));
        QCOMPARE(pane->moneyLabel()->attributedText().attributesAt(4).color, QColor(85, 53, 61));
        QCOMPARE(pane->topTipLabel()->text(), "规则一" + menuId);
        QCOMPARE(pane->ruleLabel()->text(), "规则二" + menuId);
        QVERIFY(pane->nosetLabel()->isHidden());
    }

    // The recharge follows openRecharge of the bundle's NVJHPLIST, read as text: a missing
    // list or key, or any other value, keeps it hidden.
    void theRechargeFollowsTheBundlesSetting()
    {
        QTemporaryDir bundle;
        QVERIFY(QDir(bundle.path()).mkpath("app"));
        const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
        // Each case pairs the list's content with whether menu 3 then shows its recharge. An empty
        // content stands for no file at all. The value 1 counts both as an integer and as a
        // string.
        const QList<QPair<QByteArray, bool>> cases{
            {"", false},
            {head + "<key>game_id</key><string>1001</string></dict></plist>", false},
            {head + "<key>openRecharge</key><string>0</string></dict></plist>", false},
            {head + "<key>openRecharge</key><integer>1</integer></dict></plist>", true},
            {head + "<key>openRecharge</key><string>1</string></dict></plist>", true},
        };
        // The variable holds for the whole process, so it is unset after the loop for the tests
        // that follow.
        qputenv("H5HOST_RESOURCES", bundle.path().toUtf8());
        for (const auto &[plist, shown] : cases) {
            QFile file(bundle.path() + "/app/NVJHPLIST.plist");
            // Removed first so that the empty case finds no file. The setting has to be read anew
            // on each call: a value remembered from the first three cases would fail the fourth.
            file.remove();
            if (!plist.isEmpty()) {
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(plist);
                file.close();
            }
            QCOMPARE(NVPrivilegeTier::showsRecharge("3"), shown);
            // Menu 5 shows no recharge whatever the setting says, including the two cases that
            // turn it on for menu 3.
            QVERIFY(!NVPrivilegeTier::showsRecharge("5"));
        }
        qunsetenv("H5HOST_RESOURCES");
    }

    // The rows show how the flags rank. A claimed tier reads 已领取 whether it was opened or bought.
    // Otherwise an open one is free to claim, bought or not, and one bought but not open reads
    // 立即领取. The buy button stays for a tier that is neither, and the count-down further needs a
    // refresh time above zero.
    void aSponsorTierIsBoughtOrClaimedFree_data()
    {
        QTest::addColumn<qint64>("isOpen");
        QTest::addColumn<qint64>("isBuy");
        QTest::addColumn<qint64>("isGet");
        QTest::addColumn<qint64>("refresh");
        QTest::addColumn<QString>("get");
        QTest::addColumn<QString>("buy");
        QTest::addColumn<QString>("count");
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the seconds are left out while a
        // larger part shows.
        QTest::newRow("locked, counting") << qint64(0) << qint64(0) << qint64(0) << qint64(3725)
                                          << "免费领取 off plain time_btn_disabled"
                                          << "¥30购买 on outlined time_btn_normal" << "倒计时：1时2分";
        QTest::newRow("locked") << qint64(0) << qint64(0) << qint64(0) << qint64(0)
                                << "免费领取 off plain time_btn_disabled" << "¥30购买 on outlined time_btn_normal"
                                << "";
        QTest::newRow("open") << qint64(1) << qint64(0) << qint64(0) << qint64(0)
                              << "免费领取 on outlined time_btn_normal" << "" << "";
        QTest::newRow("open, bought") << qint64(1) << qint64(1) << qint64(0) << qint64(0)
                                      << "免费领取 on outlined time_btn_normal" << "" << "";
        QTest::newRow("open, claimed") << qint64(1) << qint64(0) << qint64(1) << qint64(0)
                                       << "已领取 off plain time_btn_disabled" << "" << "";
        QTest::newRow("bought, not open") << qint64(0) << qint64(1) << qint64(0) << qint64(0)
                                          << "立即领取 on outlined time_btn_normal" << "" << "";
        QTest::newRow("bought, claimed") << qint64(0) << qint64(1) << qint64(1) << qint64(0)
                                         << "已领取 off plain time_btn_disabled" << "" << "";
    }
    void aSponsorTierIsBoughtOrClaimedFree()
    {
        QFETCH(qint64, isOpen);
        QFETCH(qint64, isBuy);
        QFETCH(qint64, isGet);
        QFETCH(qint64, refresh);
        QFETCH(QString, get);
        QFETCH(QString, buy);
        QFETCH(QString, count);
        PrivilegePane p;
        p.bind(menu("4", {tier("401", {isOpen, isBuy, isGet, refresh})}));
        NVJHPrivilegeCell *pane = p.pane();
        QCOMPARE(look(pane->getBtn()), get);
        QCOMPARE(look(pane->buyBtn()), buy);
        QCOMPARE(shown(pane->countLabel()), count);
        // A count-down's key is the menu id, a dash, the tier's title and its id, which is why 401
        // appears twice. A tier without a wait leaves no entry behind, rather than one at zero.
        QCOMPARE(liveCountdowns(), count.isEmpty() ? QStringList() : QStringList({"4-特权401401"}));
        // The menu's title; no requirement line, no recharge and no top-up plate.
        QCOMPARE(pane->titleLabel()->text(), QString("4号特权"));
        QVERIFY(pane->subtitleLabel()->isHidden());
        QVERIFY(pane->chargeBtn()->isHidden());
        QVERIFY(pane->moneyBg()->isHidden());
    }

    void theCountdownReadsMinutesThenSecondsAndReloadsTheMenu()
    {
        PrivilegePane p;
        p.bind(menu("4", {tier("401", {0, 0, 0, 3725})}));
        Label *count = p.pane()->countLabel();
        p.f.time.advance(0);
        QCOMPARE(count->text(), QString("倒计时：1时2分"));
        // Leaves 3720 seconds, exactly 1 hour 2 minutes, so the text has not changed yet. The next
        // second makes it 3719, and the minute drops.
        p.f.time.advance(5 * 1000);
        QCOMPARE(count->text(), QString("倒计时：1时2分"));
        p.f.time.advance(1000);
        QCOMPARE(count->text(), QString("倒计时：1时1分"));
        // Six seconds are gone already, so this step of 3660 leaves 3725 - 6 - 3660 = 59, the
        // first value shown in seconds.
        p.f.time.advance((3725 - 6 - 59) * 1000);
        QCOMPARE(count->text(), QString("倒计时：59秒"));
        p.f.time.advance(1000);
        QCOMPARE(count->text(), QString("倒计时：58秒"));
        QVERIFY(p.events.isEmpty());
        // The 58 seconds left bring the total to 3725. The reload has to come at zero, once, and
        // the finished count has to leave the live list.
        p.f.time.advance(58 * 1000);
        QCOMPARE(p.kinds(), QList<qint64>({1}));
        QCOMPARE(p.events.first().second.toMap(), QVariantMap({{"menu_id", "4"}}));
        QVERIFY(liveCountdowns().isEmpty());

        // Zero parts drop out; seconds only show in the last minute.
        const QList<QPair<qint64, QString>> texts{{86700, "倒计时：1天5分"}, {90061, "倒计时：1天1时1分"},
                                                  {3600, "倒计时：1时"}, {60, "倒计时：1分"},
                                                  {1, "倒计时：1秒"}};
        // 86700 is a day and 300 seconds, so the hours drop out: 1天5分. 90061 is a day, an hour, a
        // minute and a second, and the second is not shown. At exactly 60 the text is still in
        // minutes.
        for (const auto &[seconds, text] : texts)
            QCOMPARE(NVPrivilegeTier::countdownText(seconds), text);
    }

    void everyWaitingTierCountsAndTheShownOneShows()
    {
        PrivilegePane p;
        // Two waiting tiers and an open one. The third has no wait, so it must not add a count.
        const QJsonArray tiers{tier("401", {0, 0, 0, 120}), tier("402", {0, 0, 0, 7200}), tier("403", {1})};
        p.bind(menu("4", tiers));
        QCOMPARE(liveCountdowns(), QStringList({"4-特权401401", "4-特权402402"}));
        // The key is that of the last tier that started counting, 402, while the pane shows 401.
        // The label checked next has to follow the shown tier and not this key.
        QCOMPARE(p.pane()->timeKey(), QString("4-特权402402"));
        // Takes 401 from 120 to 119 seconds, which reads 1分.
        p.f.time.advance(1000);
        QCOMPARE(p.pane()->countLabel()->text(), QString("倒计时：1分"));

        // The window's sub-menu picks the second tier: its own count-down shows.
        p.bind(menu("4", tiers), 1);
        // Tier 402 is now at 7199 seconds or less, hence 1时59分; tier 401's tick must not write
        // over it.
        p.f.time.advance(1000);
        QCOMPARE(p.pane()->countLabel()->text(), QString("倒计时：1时59分"));
        // The open tier counts nothing.
        p.bind(menu("4", tiers), 2);
        p.f.time.advance(1000);
        QVERIFY(p.pane()->countLabel()->isHidden());
        // Binding the same list three times leaves two counts, not six: a tier's key is used again
        // instead of added.
        QCOMPARE(liveCountdowns().size(), 2);
    }

    void aTierSwitchCountsOnFromTheLoad()
    {
        PrivilegePane p;
        p.bind(menu("4", {tier("401", {0, 0, 0, 600}), tier("402", {0, 0, 0, 7200})}));
        // A minute passes with 401 shown while 402 counts unseen, which leaves 540 and 7140
        // seconds.
        p.f.time.advance(60 * 1000);
        // No time is advanced before the next check: the label has to be right at the switch
        // itself, not at the following tick. The table still holds 7200 for this tier, so showing
        // the loaded value would read 2时 instead of 1时59分.
        p.switchTier(1);
        QCOMPARE(p.pane()->countLabel()->text(), QString("倒计时：1时59分"));
        p.f.time.advance(1000);
        QCOMPARE(p.pane()->countLabel()->text(), QString("倒计时：1时58分"));
        // 61 seconds have passed since the load, so 401 has 539 left, 8 minutes and 59 seconds.
        p.switchTier(0);
        QCOMPARE(p.pane()->countLabel()->text(), QString("倒计时：8分"));
        // Its reload comes when the loaded time is up, not later.
        p.f.time.advance(538 * 1000);
        // 60 + 1 + 538 makes 599 seconds, one short of the loaded 600. A count restarted by either
        // switch would miss the reload expected a second later.
        QVERIFY(p.events.isEmpty());
        p.f.time.advance(1000);
        QCOMPARE(p.kinds(), QList<qint64>({1}));
    }

    // The service reports one tier bought and open while another still counts down: the
    // shown tier's count stops, the other tier's keeps running to its reload.
    void aTierThatStopsWaitingStopsOnlyItsOwnCountdown()
    {
        PrivilegePane p;
        p.bind(menu("4", {tier("401", {0, 0, 0, 100}), tier("402", {0, 0, 0, 200})}));
        QCOMPARE(liveCountdowns().size(), 2);
        // The tier is now open and bought but still carries its 100 seconds. The flags decide, not
        // the refresh time, so its count has to end.
        p.bind(menu("4", {tier("401", {1, 1, 0, 100}), tier("402", {0, 0, 0, 200})}));
        QCOMPARE(liveCountdowns(), QStringList({"4-特权402402"}));
        QCOMPARE(look(p.pane()->getBtn()), QString("免费领取 on outlined time_btn_normal"));
        QVERIFY(p.pane()->countLabel()->isHidden());
        // Long enough for both tiers. A single reload afterwards shows that 401's count was really
        // stopped, as it would have ended after 100 seconds and raised one of its own.
        p.f.time.advance(200 * 1000);
        QCOMPARE(p.kinds(), QList<qint64>({1}));
        QVERIFY(p.pane()->countLabel()->isHidden());

        // A tier claimed since (bought, not open) has nothing left to count down to.
        p.bind(menu("4", {tier("401", {0, 0, 0, 100})}));
        // Again the refresh time is still sent, and being bought and claimed is what ends the
        // count.
        p.bind(menu("4", {tier("401", {0, 1, 1, 100})}));
        QVERIFY(liveCountdowns().isEmpty());
        p.f.time.advance(1000);
        QVERIFY(p.pane()->countLabel()->isHidden());
    }

    // Menu 3 posts to the path without a number, and menus 4 and 5 to the path that ends in their
    // id.
    void aClaimPostsToItsMenusPathOnce_data()
    {
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<QString>("path");
        QTest::newRow("daily") << "3" << "/getprop/privilege";
        QTest::newRow("weekly") << "4" << "/getprop/privilege4";
        QTest::newRow("monthly") << "5" << "/getprop/privilege5";
    }
    void aClaimPostsToItsMenusPathOnce()
    {
        QFETCH(QString, menuId);
        QFETCH(QString, path);
        PrivilegePane p;
        // Replaces the default route with a reply kept back until releaseHeld, so that the claim
        // stays on its way while the button is tapped again.
        p.f.service.route(path, FakeReply::held(answer("200")));
        // The first tier is locked and the second, open one is chosen, so a claim sent for the
        // first tier would show up in good_id.
        p.bind(menu(menuId, {tier(menuId + "01"), tier(menuId + "02", {1})}), 1);
        // Taps while the claim is on its way send nothing more.
        tap(p.pane()->getBtn());
        tap(p.pane()->getBtn());
        QVERIFY(TestSupport::waitFor([&] { return p.f.service.heldCount() == 1; }));
        // Gives a second request time to arrive before the count; without it the check could pass
        // too early.
        TestSupport::drainEvents();
        QCOMPARE(p.f.count(path), 1);
        const FakeRequest claim = p.f.service.requestsTo(path).first();
        QCOMPARE(claim.formValue("menu_id"), menuId);
        QCOMPARE(claim.formValue("good_id"), menuId + "02");
        QCOMPARE(claim.formValue("remarks"), menuId + "02");
        QCOMPARE(claim.formValue("role_id"), QString("SR200"));
        // The reload waits for the reply, so nothing may be raised while the claim is held.
        QVERIFY(p.events.isEmpty());
        p.f.service.releaseHeld();
        QVERIFY(TestSupport::waitFor([&] { return !p.events.isEmpty(); }));
        QCOMPARE(p.kinds(), QList<qint64>({1}));
        // The payload is the menu id itself, not the map a finished count-down sends, so a handler
        // of kind 1 has to take both forms.
        QCOMPARE(p.events.first().second.toString(), menuId);
        QCOMPARE(StatusToast::props().shown(), QStringList({"领取成功"}));
    }

    void aRefusedClaimChangesNothingAndMayBeTriedAgain()
    {
        PrivilegePane p;
        p.f.service.route("/getprop/privilege", answer("400", "今日已领取"));
        p.bind(menu("3", {tier("301", {1})}));
        tap(p.pane()->getBtn());
        QVERIFY(TestSupport::waitFor([&] { return StatusToast::props().shown().contains("今日已领取"); }));
        // Lets a reload raised after the toast still arrive, so that the empty event list means
        // something.
        TestSupport::drainEvents();
        QVERIFY(p.events.isEmpty());
        QCOMPARE(look(p.pane()->getBtn()), QString("一键领取 on outlined time_btn_normal"));
        // The block on repeated taps has to be lifted by a refusal too. If it were lifted on
        // success alone, this second request would not be sent.
        tap(p.pane()->getBtn());
        QVERIFY(TestSupport::waitFor([&] { return p.f.count("/getprop/privilege") == 2; }));
        QVERIFY(!StatusToast::props().shown().contains("领取成功"));
    }

    void theBuyAndTheRechargeGoToTheWindow()
    {
        PrivilegePane p;
        // The first tier is open and the second is neither open nor bought, so the buy button
        // shows for index 1. The price 98 differs from the default 30 and marks the tier the order
        // has to carry.
        p.bind(menu("4", {tier("401", {1}), tier("402", {}, "98")}), 1);
        tap(p.pane()->buyBtn());
        QCOMPARE(p.kinds(), QList<qint64>({8}));
        const QVariantMap bought = p.events.first().second.toMap();
        // The payload is a map with one entry, from the menu id to the whole tier, so the window
        // can order without looking the tier up again.
        QCOMPARE(bought.keys(), QStringList({"4"}));
        QCOMPARE(bought.value("4").value<List>().ID, QString("402"));
        QCOMPARE(bought.value("4").value<List>().total_money, QString("98"));
        // A tier not ready to claim takes no tap.
        tap(p.pane()->getBtn());
        // The claim button is off for this tier; a request sent in spite of that would have
        // arrived by the count below.
        TestSupport::drainEvents();
        QCOMPARE(p.f.count("/getprop/privilege4"), 0);

        // Cleared so that the recharge is compared without the buy before it. The tier bound next
        // is locked, and still offers its recharge.
        p.events.clear();
        p.bind(menu("3", {tier("301")}));
        tap(p.pane()->chargeBtn());
        QCOMPARE(p.kinds(), QList<qint64>({9}));
        QCOMPARE(p.events.first().second.toString(), QString("charge"));
    }

    // The window binds the one pane with menus 3, 4 and 5 in turn: nothing one menu showed
    // stays over another's.
    void onePaneServesTheThreeMenus()
    {
        PrivilegePane p;
        // Starts with the buy button and the count-down showing, the two parts menu 3 has to take
        // away.
        p.bind(menu("4", {tier("401", {0, 0, 0, 600})}));
        NVJHPrivilegeCell *pane = p.pane();
        QVERIFY(!pane->buyBtn()->isHidden());
        QVERIFY(!pane->countLabel()->isHidden());
        p.bind(menu("3", {tier("301", {1})}));
        // The same pane object is bound again and not replaced, so each bind has to set both what
        // it shows and what it hides.
        QCOMPARE(p.pane(), pane);
        QVERIFY(pane->buyBtn()->isHidden());
        QVERIFY(pane->countLabel()->isHidden());
        QVERIFY(!pane->chargeBtn()->isHidden());
        QVERIFY(!pane->moneyBg()->isHidden());
        // The 600 seconds of menu 4's tier are not up yet, so this checks that a tick does not
        // bring the label back over menu 3.
        p.f.time.advance(1000);
        QVERIFY(pane->countLabel()->isHidden());
        // Back to menu 4, now with the recharge, the plate and the requirement line of menu 3 to
        // be cleared.
        p.bind(menu("4", {tier("401", {1})}));
        QVERIFY(pane->moneyBg()->isHidden());
        QVERIFY(pane->chargeBtn()->isHidden());
        QVERIFY(pane->subtitleLabel()->isHidden());
    }

    void aShorterOrEmptyListKeepsThePaneSound()
    {
        PrivilegePane p;
        p.bind(menu("5", {tier("501"), tier("502"), tier("503", {1})}), 2);
        NVJHPrivilegeCell *pane = p.pane();
        QCOMPARE(pane->titleLabel()->text(), QString("特权503"));

        // The window still holds index 2 after a reload with one tier: the first shows, and
        // its claim goes for that tier.
        p.bind(menu("5", {tier("501", {1})}), 2);
        // An index past the end falls back to the first tier, and the pane keeps that index, so
        // title and claim agree. With 2 kept, the tap below would have no tier to claim.
        QCOMPARE(pane->currentindex(), 0);
        QCOMPARE(pane->titleLabel()->text(), QString("特权501"));
        tap(pane->getBtn());
        QVERIFY(TestSupport::waitFor([&] { return p.f.count("/getprop/privilege5") == 1; }));
        QCOMPARE(p.f.service.requestsTo("/getprop/privilege5").first().formValue("good_id"), QString("501"));

        // No tiers: the activity-ended line and the menu's title, no pack area or buttons.
        p.bind(menu("5", {}), 2);
        QVERIFY(!pane->nosetLabel()->isHidden());
        QVERIFY(pane->contentBg()->isHidden());
        QVERIFY(pane->subtitleLabel()->isHidden());
        QVERIFY(pane->getBtn()->isHidden());
        QCOMPARE(pane->titleLabel()->text(), QString("5号特权"));
        // A list that comes back has to undo the empty state: the line goes and the pack area
        // returns.
        p.bind(menu("5", {tier("501")}));
        QVERIFY(pane->nosetLabel()->isHidden());
        QVERIFY(!pane->contentBg()->isHidden());
    }

    void theGridShowsTheTiersProps()
    {
        PrivilegePane p;
        // Six props at four a row make two rows, so both the first row's inset and the second
        // row's place can be checked.
        p.bind(menu("3", {tier("301", {}, "30", 6)}));
        CollectionView *grid = p.pane()->collectionView();
        // The tiles and their frames are read right after the bind, so the layout is done now
        // instead of waiting for the event loop.
        grid->layoutIfNeeded();
        QCOMPARE(grid->numberOfItemsInSection(0), 6);
        // Index paths count from zero: section 0, item 1 is the second prop, 道具2 with an amount of
        // 20.
        auto *tile = static_cast<NVPrivilegeChildCell *>(grid->cellForItemAt(IndexPath{0, 1}));
        QVERIFY(tile);
        QCOMPARE(tile->name()->text(), QString("道具2"));
        QCOMPARE(tile->num()->text(), QString("20"));
        QCOMPARE(tile->giftContent()->text(), QString("道具2的说明"));
        // Four tiles a row in landscape, each 112 by 140, the rows centred across the grid and,
        // higher than it, the first row 5 down: the cards stand as far below the plate's top
        // border as in from its side.
        const double side = std::floor((grid->width() - 4 * NVScaleLandscape(112)) / 2);
        QCOMPARE(grid->frameForItem(IndexPath{0, 0}).topLeft(), QPointF(side, NVScaleLandscape(5)));
        // Item 4 is the fifth tile and opens the second row. It stands exactly one tile height
        // further down, so there is no gap between rows.
        QCOMPARE(grid->frameForItem(IndexPath{0, 4}).topLeft(), QPointF(side, NVScaleLandscape(5 + 140)));
        // No ornament of the plate lies under a card's corner.
        const QRect firstCard(grid->mapTo(p.pane()->contentBg(), grid->frameForItem(IndexPath{0, 0}).topLeft().toPoint()),
                              NVScaleFrame(true, 0, 0, 20, 20).size());
        // The square checked is the first card's corner, 20 by 20 units, mapped from the grid to
        // the plate. An uneven row comes back as text, which is printed when the check fails.
        const QString marked = unevenRow(artOf(p.pane()->contentBg()), firstCard);
        QVERIFY2(marked.isEmpty(), qPrintable(marked));
        QCOMPARE(tile->backImg()->geometry(), NVScaleFrame(true, 0, 0, 112, 140));
        // The description keeps clear of the card's sides and its inner border (7 units in).
        const auto clearOfTheSides = [&](bool landscape) {
            const QRect card = tile->backImg()->rect();
            const QRect text = tile->giftContent()->geometry();
            // 11 units are the inner border's 7 and 4 more of clear space, scaled for the form the
            // tile is in.
            const double margin = landscape ? NVScaleLandscape(11) : NVScalePortrait(11);
            // The right margin is worked out from x and width, because QRect::right() is one less
            // than their sum.
            return text.left() >= margin && card.width() - text.x() - text.width() >= margin;
        };
        QVERIFY(clearOfTheSides(true));

        // The portrait layout.
        tile->binType(1);
        QCOMPARE(tile->backImg()->geometry(), NVScaleFrame(false, 0, 0, 130, 154));
        QCOMPARE(tile->iconBg()->geometry(), NVScaleFrame(false, 32, 41, 60, 60));
        QVERIFY(clearOfTheSides(false));
        // Type 2 has to give the same portrait card as type 1.
        tile->binType(2);
        QCOMPARE(tile->backImg()->geometry(), NVScaleFrame(false, 0, 0, 130, 154));
    }

    // A tier of few props stands as one group in the middle of its grid, in either form; one
    // of more rows than the grid shows starts at the top.
    void aFewPropsStandInTheMiddleOfTheGrid_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("centred");
        // In landscape up to four props make one row, 140 high in a grid of 217, and are centred.
        // Six make two rows, 280 high, and start at the top.
        QTest::newRow("landscape, one") << true << 1 << true;
        QTest::newRow("landscape, two") << true << 2 << true;
        QTest::newRow("landscape, a full row") << true << 4 << true;
        QTest::newRow("landscape, two rows") << true << 6 << false;
        QTest::newRow("portrait, two") << false << 2 << true;
        // Portrait cards are 130 by 154, so two fit side by side in 262. Three take two rows, 308
        // of the grid's 330, and still have room to be centred.
        QTest::newRow("portrait, three") << false << 3 << true;
    }
    void aFewPropsStandInTheMiddleOfTheGrid()
    {
        QFETCH(bool, landscape);
        QFETCH(int, count);
        QFETCH(bool, centred);
        // Declared before the grid so that the grid is destroyed first and leaves its parent,
        // which then does not delete it a second time.
        QWidget host;
        NVPrivilegeGrid grid(landscape, &host);
        grid.setGeometry(landscape ? NVScaleFrame(true, 0, 0, 454, 217) : NVScaleFrame(false, 0, 5, 262, 330));
        QList<Items> items(count);
        for (int i = 0; i < count; ++i)
            items[i].name = QString("道具%1").arg(i + 1);
        grid.setItems(items);
        grid.layoutIfNeeded();
        // Grows to the rectangle around all tiles. It starts as a null rectangle, and uniting that
        // with the first frame gives the frame itself.
        QRectF group;
        for (int i = 0; i < count; ++i)
            group |= grid.frameForItem(IndexPath{0, i});
        const QRectF shown(QPointF(), grid.size());
        // One pixel of play allows for rounding when the space left is halved.
        QVERIFY2(qAbs(group.center().x() - shown.center().x()) <= 1, qPrintable(QString::number(group.center().x())));
        if (centred)
            QVERIFY2(qAbs(group.center().y() - shown.center().y()) <= 1, qPrintable(QString::number(group.center().y())));
        else
            QCOMPARE(group.top(), NVScaleLandscape(5));
    }

    // A tier of one row of props gets a plate as high as the row, centred in the plate's room,
    // not bands of empty plate above and below the cards; more rows fill the room and scroll.
    void thePlateFitsATierOfOneRow_data()
    {
        // One and four props both make a single row, the least and the most it holds; six need a
        // second one.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("fills");
        QTest::newRow("one prop") << 1 << false;
        QTest::newRow("a full row") << 4 << false;
        QTest::newRow("two rows") << 6 << true;
    }
    void thePlateFitsATierOfOneRow()
    {
        QFETCH(int, count);
        QFETCH(bool, fills);
        PrivilegePane p;
        p.bind(menu("3", {tier("301", {}, "30", count)}));
        // The room begins 140 units down and ends 6 above InsideBottom; the height is the
        // difference, hence the second 140.
        const QRect room = NVScaleFrame(true, 15, 140, 474, NVRightViewCell::InsideBottom - 6 - 140);
        const QRect plate = p.pane()->contentBg()->geometry();
        CollectionView *grid = p.pane()->collectionView();
        grid->layoutIfNeeded();
        if (fills) {
            QCOMPARE(plate, room);
            return;
        }
        QCOMPARE(plate.left(), room.left());
        QCOMPARE(plate.width(), room.width());
        QVERIFY2(qAbs(plate.center().y() - room.center().y()) <= 1, qPrintable(QString::number(plate.y())));
        // The row stands as far below the plate's top as above its foot.
        const QRectF card = grid->frameForItem(IndexPath{0, 0}).translated(grid->pos());
        // The card's frame is moved by the grid's position so that both gaps are measured on the
        // plate.
        QVERIFY2(qAbs(card.top() - (plate.height() - card.bottom())) <= 2, qPrintable(QString::number(card.top())));
        // Equal gaps alone would also pass on a plate that is far too high, so the gap itself is
        // limited to 11 units.
        QVERIFY(card.top() <= NVScaleLandscape(11));
    }

    // A tile's description shows whole in the room under the picture, to the card's inner
    // border, at the sizes players use; one longer than that room scrolls with the platform's
    // thin cue, never the desktop's scroll bar that would squeeze it.
    void aDescriptionShowsWholeOrScrollsWithItsCue_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<bool>("whole");
        // Three window sizes, two forms and three lengths make 18 rows. The size and form are in
        // the row's name, so a failure tells where the text did not fit.
        for (const QSize &size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)}) {
            for (const bool landscape : {true, false}) {
                const char *way = landscape ? "landscape" : "portrait";
                QTest::addRow("%s %dx%d, a sentence", way, size.width(), size.height())
                    << size << landscape << QString("充值货币，可在商城购买任意道具。") << true;
                QTest::addRow("%s %dx%d, the longest", way, size.width(), size.height())
                    << size << landscape << QString("打开后随机获得一件紫色以上品质装备。") << true;
                QTest::addRow("%s %dx%d, a paragraph", way, size.width(), size.height())
                    << size << landscape << QString("打开后随机获得一件紫色以上品质装备，装备可在背包中查看，也可分解为强化材料。")
                    << false;
            }
        }
    }
    void aDescriptionShowsWholeOrScrollsWithItsCue()
    {
        QFETCH(QSize, size);
        QFETCH(bool, landscape);
        QFETCH(QString, desc);
        QFETCH(bool, whole);
        QWidget *root = TestSupport::showRootView(size);
        auto *tile = new NVPrivilegeChildCell(root);
        // A new tile is in the landscape form already, so just the portrait rows set a type.
        if (!landscape)
            tile->binType(1);
        QJsonObject item = prop("元宝", 60);
        item.insert("desc", desc);
        tile->binData(Record::from<Items>(item));
        tile->show();
        TextView *text = tile->giftContent();
        QCOMPARE(text->text(), desc);
        // Holds for long texts too: a visible bar would take width from the text and make it wrap
        // into more lines.
        QVERIFY(!text->verticalScrollBar()->isVisible());
        // A maximum above zero means the text is higher than its view, whether or not a bar can be
        // seen.
        const bool scrolls = text->verticalScrollBar()->maximum() > 0;
        QCOMPARE(!scrolls, whole);
        auto *cue = text->findChild<QWidget *>("h5host_scrollIndicator");
        // The cue is found by its object name and may not exist, which counts the same as hidden.
        // It has to show exactly when there is something to scroll.
        QCOMPARE(cue && !cue->isHidden(), scrolls);
        // Inside the card's inner border (7 units in from each side, 6 from the foot).
        const QRect card = tile->backImg()->rect();
        const auto s = [landscape](double length) { return NVPropsStyle::scale(landscape, length); };
        QVERIFY(text->geometry().bottom() < card.height() - s(6));
        TestSupport::resetRootView();
    }

    // A landscape tile's description breaks into as many lines at every window size: the
    // rounding of its font to whole pixels does not push a character onto another line.
    void aDescriptionWrapsAlikeAtEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize &size : {QSize(1024, 576), QSize(1334, 750), QSize(1920, 1080)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void aDescriptionWrapsAlikeAtEverySize()
    {
        QFETCH(QSize, size);
        QWidget *root = TestSupport::showRootView(size);
        auto *tile = new NVPrivilegeChildCell(root);
        QJsonObject item = prop("绑定元宝", 50);
        item.insert("desc", QString("可在绑元商城中使用，不可交易。"));
        tile->binData(Record::from<Items>(item));
        tile->show();
        TextView *text = tile->giftContent();
        // Dividing the document's height by the font's line spacing gives the number of lines; the
        // rounding takes up what is not a full line, such as a margin.
        const double line = QFontMetricsF(text->font()).lineSpacing();
        QCOMPARE(qRound(text->document()->size().height() / line), 2);
        TestSupport::resetRootView();
    }

    // Through the gift window: the pane of menus 3 and 4, a tier picked in the sub-menu, its
    // order handed to the core, and the reload when a count-down ends.
    void theGiftWindowShowsThePaneForItsPrivilegeMenus()
    {
        WindowFixture f;
        NVGiftPanes::registerPanes();
        // The replies are set before the window opens, because opening it already loads the first
        // menu.
        f.menus["3"] = menu("3", {tier("301", {1}), tier("302"), tier("303")});
        // The second tier waits 90 seconds and costs 98, so it can be told from the first in the
        // order and by its count-down.
        f.menus["4"] = menu("4", {tier("401", {}, "30"), tier("402", {0, 0, 0, 90}, "98")});
        NVPropsGiftWindow *window = f.open({"3", "4"});
        QVERIFY(window);
        auto *pane = dynamic_cast<NVJHPrivilegeCell *>(window->content()->currentCell());
        QVERIFY(pane);
        QCOMPARE(pane->titleLabel()->text(), QString("特权301"));

        auto *gift = qobject_cast<NVJHPropsGiftsView *>(window);
        QVERIFY(gift);
        tap(gift->propsMenuVC()->cellAt(1));
        QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == "4"; }));
        NVJHMenuSubView *sub = gift->subMenuView();
        // Menu 3 has a second sub-menu cell as well, so a cell being there is not enough. Its menu
        // id is checked too, or the tap could land on the old list.
        QVERIFY(TestSupport::waitFor([&] { return sub->cellAt(1) && sub->cellAt(1)->menu_id() == "4"; }));
        tap(sub->cellAt(1));
        // The window's change from menu 3 to 4 keeps the pane, so the pointer taken earlier stays
        // good for the rest of the test.
        QCOMPARE(window->content()->currentCell(), pane);
        QCOMPARE(pane->listModel().ID, QString("402"));
        QVERIFY(liveCountdowns().contains(countdownIn(window, "4-特权402402")));

        tap(pane->buyBtn());
        QVERIFY(TestSupport::waitFor([&] { return f.core.orders.size() == 1; }));
        const FakeRequest order = f.service.requestsTo("/neworder/index").first();
        QCOMPARE(order.formValue("good_id"), QString("402"));
        QCOMPARE(order.formValue("remarks"), QString("402"));
        // The core is handed the order as JSON text, with the tier's title as the good's name and
        // its total_money as the price.
        const QJsonObject handed = QJsonDocument::fromJson(f.core.orders.first().toUtf8()).object();
        QCOMPARE(handed.value("good_name").toString(), QString("特权402"));
        QCOMPARE(handed.value("money").toString(), QString("98"));

        // The count-down's end reloads menu 4 with the tier still chosen.
        QVERIFY(TestSupport::waitFor([&] { return !window->isOrdering(); }));
        // Counted just before the clock moves, so the check asks for one more load, however many
        // came earlier.
        const int loads = int(f.menuRequests().count("4"));
        f.time.advance(90 * 1000);
        QVERIFY(TestSupport::waitFor([&] { return f.menuRequests().count("4") == loads + 1; }));
        // A reload that fell back to the first tier would show 401 here.
        QCOMPARE(pane->listModel().ID, QString("402"));
        NVPropsPanes::resetForTesting();
    }

    // Against the sandbox: the week card counts down, is bought, claimed, and its top-up opens
    // the daily privileges.
    void aWeekCardIsBoughtAndClaimedAgainstTheSandbox()
    {
        SandboxFixture f;
        const NVJSuperRoleModel role = f.reportedRole();
        QWidget *root = TestSupport::showRootView(QSize(1334, 750));
        NVGiftPanes::registerPanes();
        NVJHRightBaseController controller;
        controller.view()->setParent(root);
        controller.view()->setGeometry(NVScaleFrame(true, 0, 0, 545, 375));
        controller.view()->show();
        controller.setUserInfo(role);
        QList<QPair<qint64, QVariant>> events;
        controller.setEventHandlerBlock([&](qint64 kind, const QVariant &p) { events.append({kind, p}); });
        NVJHPropsGiftsViewModel model;
        // Does what the window would do on a reload event: requests the menu, binds it at the
        // first tier and waits until that has happened. The bind is done inside the callback, so
        // the pane is ready once this returns true.
        const auto load = [&](const QString &menuId) {
            // Removes the running counts of this menu by the start of their keys, "4-" for menu 4,
            // so that the new load counts from its own refresh time. The dash keeps a longer menu
            // id with the same first digit out of it.
            NVJHCountdown::shareInstance()->removeTimeKeyWith(menuId + "-");
            bool loaded = false;
            model.loadMenuDataWithDic({{"game_id", role.game_id}, {"server_id", role.service_id},
                                       {"role_id", role.superrole_id}, {"menu_id", menuId}},
                                      [&](const NVMenuTable &data) {
                                          controller.bindViewWithEvent(menuId, data, 0);
                                          loaded = true;
                                      },
                                      {});
            return TestSupport::waitFor([&] { return loaded; });
        };
        const auto pane = [&] { return static_cast<NVJHPrivilegeCell *>(controller.currentCell()); };
        // Hands over the oldest event and removes it, so successive calls walk through them in
        // order. If none comes in time the result is an empty pair of kind 0, which fails the
        // comparison with 8 or 1.
        const auto next = [&] {
            TestSupport::waitFor([&] { return !events.isEmpty(); });
            return events.isEmpty() ? QPair<qint64, QVariant>() : events.takeFirst();
        };

        QVERIFY(load("4"));
        QCOMPARE(pane()->countLabel()->text(), QString("倒计时：10分"));
        QCOMPARE(pane()->buyBtn()->currentTitle(), QString("¥30购买"));
        tap(pane()->buyBtn());
        const auto buy = next();
        QCOMPARE(buy.first, qint64(8));
        const List week = buy.second.toMap().value("4").value<List>();
        // Empty until the service has answered, which tells a reply still awaited from an order
        // with no content.
        std::optional<QJsonObject> placed;
        model.commonChargeWithMenuID("4", week.ID, week.ID, role, [&](const QJsonObject &data) { placed = data; }, {});
        QVERIFY(TestSupport::waitFor([&] { return placed.has_value(); }));
        // Placing the order does not pay it. The sandbox has to take it with code 200 before the
        // next load shows the card as bought.
        QCOMPARE(f.takeOrder(*placed).value("code").toString(), QString("200"));

        // Bought, not yet open: claimed at once, once today.
        QVERIFY(load("4"));
        QCOMPARE(look(pane()->getBtn()), QString("立即领取 on outlined time_btn_normal"));
        tap(pane()->getBtn());
        QCOMPARE(next().first, qint64(1));
        QCOMPARE(StatusToast::props().last(), QString("领取成功"));
        // The claim raises a reload event but loads nothing by itself here, so the test loads the
        // menu again to see the button turn off.
        QVERIFY(load("4"));
        QCOMPARE(look(pane()->getBtn()), QString("已领取 off plain time_btn_disabled"));

        // Its 30 yuan open the first two daily privileges.
        QVERIFY(load("3"));
        // The 30 paid for the week card counts towards the top-up of menu 3, which is what opens
        // its first tier.
        QCOMPARE(pane()->moneyLabel()->text(), QString("已经充值：30元"));
        QCOMPARE(look(pane()->getBtn()), QString("一键领取 on outlined time_btn_normal"));
        tap(pane()->getBtn());
        QCOMPARE(next().second.toString(), QString("3"));
        TestSupport::resetRootView();
        NVPropsPanes::resetForTesting();
    }
};

// Hands the class to the test registry. The moc file is included below because a class with
// Q_OBJECT is defined in this source file and not in a header.
H5HOST_TEST(PrivilegeTest)

#include "tst_privilege.moc"
