#include "PropsRoadGame.h"

#include "Button.h"
#include "CollectionView.h"
#include "ImageView.h"
#include "IndexPath.h"
#include "Label.h"
#include "NVBugDescView.h"
#include "NVBugTurnTable.h"
#include "NVFreeActivation.h"
#include "NVJHLimitBuyPopView.h"
#include "NVJHPropsMallView.h"
#include "NVJHPropsMenuController.h"
#include "NVJHPropsMenuCell.h"
#include "NVPorMallMenuView.h"
#include "NVPorMenuTabCell.h"
#include "NVPorPropsMallView.h"
#include "NVPropsContentController.h"
#include "NVPropsPaneCell.h"
#include "NVPropsSDK.h"
#include "NVPropsTabMenu.h"
#include "NVResourceBtn.h"
#include "NVResourceCabinet.h"
#include "NVSponsorTier.h"
#include "NVSuperTurnTablePane.h"
#include "NVTurnTableGiftView.h"
#include "NVTurnTablePane.h"
#include "PropsLedger.h"
#include "StatusToast.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QJsonArray>
#include <QTest>
#include <functional>
#include <optional>

namespace {

const QSize kLandscape(1334, 750);
const QSize kPortrait(750, 1334);

QStringList menuIds(const QList<NVJHMenuItem> &menus)
{
    QStringList ids;
    for (const NVJHMenuItem &item : menus)
        ids << item.menu_id;
    return ids;
}

QString className(const QObject *object)
{
    return object ? QString::fromLatin1(object->metaObject()->className()) : QString();
}

// The art's name inside the bundle ("mall/bgcon_supermall").
QString art(const QString &imageName)
{
    return imageName.section(QLatin1Char('/'), 1);
}

// Taps the tab of menuId in the mall window's menu, scrolling the portrait strip to it
// first as a finger would, and waits until the window bound that menu.
bool showMenu(NVPropsGiftWindow *window, const QString &menuId)
{
    const int index = int(menuIds(window->menuGiftsInfo()).indexOf(menuId));
    if (auto *landscape = qobject_cast<NVJHPropsMallView *>(window)) {
        PropsRoadGame::tap(landscape->propsMenuVC()->cellAt(index));
    } else {
        NVPorMallMenuView *strip = qobject_cast<NVPorPropsMallView *>(window)->propsMenuVC();
        strip->collectionView()->scrollToItem(IndexPath{0, index}, CollectionView::CenteredHorizontally, false);
        PropsRoadGame::tap(strip->cellAt(index));
    }
    return TestSupport::waitFor([&] { return window->lastMenu().menu_id == menuId; }, 15000);
}

// Presses the page's mall button; the mall window once it shows its first menu, the resource
// store, or nullptr.
NVPropsGiftWindow *openMall(const PropsRoadGame &game)
{
    game.press("openResourseStore");
    NVPropsGiftWindow *mall = PropsRoadGame::openWindow("2");
    const bool shown = mall && TestSupport::waitFor([&] { return mall->lastMenu().menu_id == "11"; }, 15000);
    return shown ? mall : nullptr;
}

void orientations()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("landscape") << kLandscape;
    QTest::newRow("portrait") << kPortrait;
}

template <typename Pane>
Pane *paneOf(NVPropsGiftWindow *window)
{
    NVPropsPaneCell *cell = window->content()->currentCell();
    return cell ? cell->findChild<Pane *>() : nullptr;
}

QList<NVTurnTableGiftView *> prizePopUps()
{
    return Window::keyWindow()->findChildren<NVTurnTableGiftView *>();
}

QStringList names(const QList<Items> &items)
{
    QStringList out;
    for (const Items &item : items)
        out << item.name;
    return out;
}

// The names of the prizes the sandbox gave the role's last draw of the menu, one a piece.
QStringList drawnNames(PropsRoadGame &game, const NVJSuperRoleModel &role, const QString &menuId)
{
    QStringList out;
    const QJsonArray prizes = game.f.sandbox().propsLedger().lastPrizes(role.superrole_id, menuId);
    for (const QJsonValue &prize : prizes)
        out << prize.toObject().value("name").toString();
    return out;
}

// The tier of the sponsor pane showing the tier id.
NVSponsorTier *sponsorTier(NVPropsGiftWindow *window, const QString &id)
{
    NVPropsPaneCell *cell = window->content()->currentCell();
    for (NVSponsorTier *tier : cell ? cell->findChildren<NVSponsorTier *>() : QList<NVSponsorTier *>()) {
        if (tier->model().ID == id && tier->isVisibleTo(cell))
            return tier;
    }
    return nullptr;
}

// The row of the sandbox's menu list whose id is id.
QJsonObject tierRecord(const QJsonObject &menuInfo, const QString &id)
{
    for (const QJsonValue &row : menuInfo.value("list").toArray()) {
        if (row.toObject().value("id").toString() == id)
            return row.toObject();
    }
    return QJsonObject();
}

// The action views of one tier of the resource store or the sponsor tiers, whichever pane
// shows it, read afresh each time since a reload may rebuild them.
struct TierView {
    std::function<Button *()> stateBtn;
    std::function<Button *()> disableBtn;
    std::function<Label *()> countLabel;
    // The resource store's "claimable" badge on the tier's button; the sponsor tiers have none.
    std::function<bool()> badgeShown = [] { return false; };
};

// Shows the tier's menu in the mall window and selects the tier as a player would.
std::optional<TierView> selectTier(NVPropsGiftWindow *window, const QString &menuId, const QString &tierId)
{
    if (window->lastMenu().menu_id != menuId && !showMenu(window, menuId))
        return std::nullopt;
    if (menuId == "14") {
        if (!TestSupport::waitFor([&] { return sponsorTier(window, tierId); }, 15000))
            return std::nullopt;
        const auto tier = [window, tierId] { return sponsorTier(window, tierId); };
        return TierView{[tier] { return tier()->stateBtn(); }, [tier] { return tier()->disableBtn(); },
                        [tier] { return tier()->countLabel(); }};
    }
    NVResourceCabinet *cabinet = paneOf<NVResourceCabinet>(window);
    NVResourceBtn *slot = nullptr;
    if (!cabinet || !TestSupport::waitFor([&] { return cabinet->hasSelection(); }, 15000))
        return std::nullopt;
    for (NVResourceBtn *button : cabinet->welfarecellArray()) {
        if (button->model().ID == tierId)
            slot = button;
    }
    if (!slot)
        return std::nullopt;
    PropsRoadGame::tap(slot);
    if (cabinet->selectmodel().ID != tierId)
        return std::nullopt;
    return TierView{[cabinet] { return cabinet->stateBtn(); }, [cabinet] { return cabinet->disableBtn(); },
                    [cabinet] { return cabinet->countLabel(); },
                    [slot] { return !slot->prop_getImg()->isHidden(); }};
}

int toasts(const QString &text)
{
    return int(StatusToast::props().shown().count(text));
}

// Waits until the toast showed text more often than before and the pane has settled.
bool toastAfter(const QString &text, int before, const std::function<bool()> &settled = [] { return true; })
{
    return TestSupport::waitFor([&] { return toasts(text) > before && settled(); }, 15000);
}

} // namespace

// The mall and the super discount as a player meets them on the demo page, through the real
// core and props SDK against the sandbox: opening them in both orientations, spinning the
// three wheels by tapping their panes, and activating and claiming the resource and sponsor
// tiers; each road checks what the player sees and what the sandbox booked.
class MallRoadsTest : public QObject
{
    Q_OBJECT
private slots:
    void theMallAndTheSuperDiscountOpenInEitherOrientation_data() { orientations(); }
    void theMallAndTheSuperDiscountOpenInEitherOrientation()
    {
        QFETCH(QSize, size);
        const bool landscape = size.width() > size.height();
        PropsRoadGame game(size);
        QVERIFY(game.ready());

        // The mall on its first menu, the resource store, in the screen's orientation.
        NVPropsGiftWindow *mall = openMall(game);
        QVERIFY(mall);
        QCOMPARE(className(mall), landscape ? QString("NVJHPropsMallView") : QString("NVPorPropsMallView"));
        QCOMPARE(menuIds(mall->menuGiftsInfo()), QStringList({"11", "15", "12", "13", "14"}));
        QCOMPARE(mall->menu()->selectedIndex(), 0);
        QCOMPARE(className(mall->content()->currentCell()),
                 landscape ? QString("NVResourceCabinetCell") : QString("NVPorResourceCabinetCell"));
        auto *landscapeMall = qobject_cast<NVJHPropsMallView *>(mall);
        auto *portraitMall = qobject_cast<NVPorPropsMallView *>(mall);
        if (landscape) {
            QCOMPARE(art(landscapeMall->backBgView()->imageName()), QString("mall/bgcon_supermall"));
        } else {
            QCOMPARE(art(portraitMall->titleBg()->imageName()), QString("portrait/por_shoptitlebg"));
            QCOMPARE(portraitMall->topTipLabel()->text(), QString("资源档位激活后每日可领取。"));
        }

        // Its last menu, the sponsor tiers, with their own art.
        QVERIFY(showMenu(mall, "14"));
        QCOMPARE(mall->menu()->selectedIndex(), 4);
        QVERIFY(TestSupport::waitFor([&] { return sponsorTier(mall, "1401"); }, 15000));
        QCOMPARE(className(mall->content()->currentCell()),
                 landscape ? QString("NVSponsorVIPPropsCell") : QString("NVPorSponsorVIPPropsCell"));
        if (landscape) {
            QCOMPARE(art(landscapeMall->backBgView()->imageName()), QString("mall/bgcon_sponsovipr"));
        } else {
            QCOMPARE(art(portraitMall->titleBg()->imageName()), QString("portrait/por_tqtitlebg"));
            QCOMPARE(portraitMall->topTipLabel()->text(), QString("赞助特权永久有效。"));
        }
        PropsRoadGame::tap(mall->closeButton());
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows("2").isEmpty(); }));
        QVERIFY(!NVPropsSDK::sharedInstance()->isOpenOrOpening("2"));

        // The super discount from the page, on its first menu.
        game.f.time.advance(2000);
        game.press("onOpenSuperDiscount");
        NVPropsGiftWindow *discount = PropsRoadGame::openWindow("3");
        QVERIFY(discount);
        QCOMPARE(className(discount),
                 landscape ? QString("NVJHPropsDiscountView") : QString("NVPorPropsDiscountView"));
        QCOMPARE(menuIds(discount->menuGiftsInfo()), QStringList({"2", "6", "7"}));
        QVERIFY(TestSupport::waitFor([&] { return discount->lastMenu().menu_id == "2"; }, 15000));
        QCOMPARE(discount->menu()->selectedIndex(), 0);
        PropsRoadGame::tap(discount->closeButton());
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows("3").isEmpty(); }));
        QVERIFY(!NVPropsSDK::sharedInstance()->isOpenOrOpening("3"));

        // Levelled up into a level-gift range, the role's report brings the level gift, whose
        // button opens the super discount on its last menu.
        game.f.time.advance(2000);
        game.press("uploadGameRoleInfo", {{"role_level", "25"}});
        QVERIFY(TestSupport::waitFor(
            [] { return !Window::keyWindow()->findChildren<NVJHLimitBuyPopView *>().isEmpty(); }, 15000));
        game.f.time.advance(NVPropsPopUp::PressGuardMs);
        PropsRoadGame::tap(Window::keyWindow()->findChildren<NVJHLimitBuyPopView *>().first()->toLimitBuyView());
        discount = PropsRoadGame::openWindow("3");
        QVERIFY(discount);
        QCOMPARE(className(discount),
                 landscape ? QString("NVJHPropsDiscountView") : QString("NVPorPropsDiscountView"));
        QVERIFY(TestSupport::waitFor([&] { return discount->lastMenu().menu_id == "7"; }, 15000));
        QCOMPARE(discount->menu()->selectedIndex(), 2);
        QCOMPARE(discount->index(), 2);
    }

    // One draw at a time until none is left: each tap runs the wheel on the manual clock, the
    // prize pop-up shows what the sandbox drew, and the count goes down in the sandbox's books
    // and on the badge; then the sandbox refuses and the buttons still answer.
    void theWelfareAndSuperWheelsSpinUntilNoDrawIsLeft_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("menuId");
        QTest::newRow("welfare, landscape") << kLandscape << "12";
        QTest::newRow("welfare, portrait") << kPortrait << "12";
        QTest::newRow("super, landscape") << kLandscape << "13";
        QTest::newRow("super, portrait") << kPortrait << "13";
    }
    void theWelfareAndSuperWheelsSpinUntilNoDrawIsLeft()
    {
        QFETCH(QSize, size);
        QFETCH(QString, menuId);
        const bool welfare = menuId == "12";
        const QString countKey = welfare ? "welfare_nums" : "super_welfare_nums";
        PropsRoadGame game(size);
        QVERIFY(game.ready());
        NVPropsGiftWindow *mall = openMall(game);
        QVERIFY(mall);
        QVERIFY(showMenu(mall, menuId));
        auto *pane = paneOf<NVTurnTablePane>(mall);
        QVERIFY(pane);
        auto *superPane = qobject_cast<NVSuperTurnTablePane *>(pane);
        QCOMPARE(bool(superPane), !welfare);
        const NVJSuperRoleModel role = mall->userInfo();
        const auto idle = [&] {
            return pane->drawState() == NVTurnTablePane::DrawState::Idle
                && pane->lotteryBtnOne()->isUserInteractionEnabled() && pane->lotteryBtnfive()->isUserInteractionEnabled();
        };
        qint64 left = game.f.propsMenuInfo(role, menuId).value(countKey).toInteger();
        QCOMPARE(left, welfare ? 3 : 1);
        QVERIFY(TestSupport::waitFor([&] { return pane->welfare_nums()->text() == QString::number(left); }, 15000));
        if (superPane)
            QCOMPARE(superPane->progressLabel()->text(), QString("9/10"));

        // Five at once is more than the welfare wheel has left: the sandbox refuses, nothing runs.
        if (welfare) {
            PropsRoadGame::tap(pane->lotteryBtnfive());
            QVERIFY(toastAfter("抽奖次数不足", 0, idle));
            QCOMPARE(game.f.propsMenuInfo(role, menuId).value(countKey).toInteger(), left);
        }

        for (; left > 0; --left) {
            PropsRoadGame::tap(pane->lotteryBtnOne());
            QVERIFY(TestSupport::waitFor([&] { return pane->drawState() == NVTurnTablePane::DrawState::Running; },
                                         15000));
            const QStringList drawn = drawnNames(game, role, menuId);
            QCOMPARE(drawn.size(), 1);
            QVERIFY(!pane->lotteryBtnOne()->isUserInteractionEnabled());
            // Sixteen moves 60 ms apart, the prizes only after the last.
            game.f.time.advance(15 * NVTurnTablePane::DrawTickMs);
            QVERIFY(prizePopUps().isEmpty());
            game.f.time.advance(NVTurnTablePane::DrawTickMs);
            QCOMPARE(prizePopUps().size(), 1);
            NVTurnTableGiftView *popUp = prizePopUps().first();
            QCOMPARE(popUp->type(), menuId.toLongLong());
            QCOMPARE(names(popUp->dataArrM()), drawn);
            QCOMPARE(popUp->sureBtn()->currentTitle(), QString("确定"));
            // The window reloads the menu: the badge follows the sandbox's count.
            QCOMPARE(game.f.propsMenuInfo(role, menuId).value(countKey).toInteger(), left - 1);
            QVERIFY(TestSupport::waitFor(
                [&] { return pane->welfare_nums()->text() == QString::number(left - 1); }, 15000));
            PropsRoadGame::tap(popUp->sureBtn());
            QVERIFY(TestSupport::waitFor([] { return prizePopUps().isEmpty(); }));
        }

        // The super wheel's last draw filled the track: its centre prize is claimed and the
        // track starts again.
        if (superPane) {
            QVERIFY(TestSupport::waitFor([&] { return superPane->progressLabel()->text() == "10/10"; }, 15000));
            const int claimed = toasts("领取成功");
            PropsRoadGame::tap(superPane->centerGift());
            QVERIFY(toastAfter("领取成功", claimed));
            QVERIFY(TestSupport::waitFor([&] { return superPane->progressLabel()->text() == "0/10"; }, 15000));
            QCOMPARE(game.f.propsMenuInfo(role, menuId).value("super_welfare_nums_use").toInteger(), 0);
        }

        for (int attempt = 0; attempt < 2; ++attempt) {
            const int refusals = toasts("抽奖次数不足");
            PropsRoadGame::tap(pane->lotteryBtnOne());
            QVERIFY(toastAfter("抽奖次数不足", refusals, idle));
        }
        QVERIFY(prizePopUps().isEmpty());
    }

    // Five minutes online the engine opens the mall on the online-time turntable by itself;
    // the step reached is claimed for a draw, the draw spins, and "再抽一次" with no draw left
    // is refused and gives the draw button back.
    void theOnlineTimeWheelOpensByItselfAndSpinsTheDrawsClaimed_data() { orientations(); }
    void theOnlineTimeWheelOpensByItselfAndSpinsTheDrawsClaimed()
    {
        QFETCH(QSize, size);
        const bool landscape = size.width() > size.height();
        const auto badge = [&](int draws) {
            return landscape ? QString("剩余抽奖次数: %1").arg(draws) : QString::number(draws);
        };
        PropsRoadGame game(size);
        QVERIFY(game.ready());
        QVERIFY(NVPropsGiftWindow::openWindows("2").isEmpty());
        game.f.time.advance(5 * 60 * 1000);
        NVPropsGiftWindow *mall = PropsRoadGame::openWindow("2");
        QVERIFY(mall);
        QCOMPARE(className(mall), landscape ? QString("NVJHPropsMallView") : QString("NVPorPropsMallView"));
        QVERIFY(TestSupport::waitFor([&] { return mall->lastMenu().menu_id == "15"; }, 15000));
        QCOMPARE(mall->menu()->selectedIndex(), 1);
        // Whatever else the engine showed meanwhile has closed itself.
        game.f.time.advance(5000);
        auto *wheel = paneOf<NVBugTurnTable>(mall);
        QVERIFY(wheel);
        const NVJSuperRoleModel role = mall->userInfo();
        const auto rows = [&] {
            QList<NVBugDescView *> list = wheel->scrollView()->findChildren<NVBugDescView *>();
            std::sort(list.begin(), list.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
            return list;
        };
        QVERIFY(TestSupport::waitFor([&] { return rows().size() == 4; }, 15000));
        QCOMPARE(wheel->welfare_nums()->text(), badge(0));
        QCOMPARE(rows().at(0)->desc()->text(), QString("在线5分钟：抽奖1次"));
        QCOMPARE(rows().at(0)->getBtn()->currentTitle(), QString("领取"));
        QVERIFY(rows().at(0)->getBtn()->isEnabled());
        QVERIFY(!rows().at(1)->getBtn()->isEnabled());

        // The step's draw is claimed; the reload shows it taken and one draw left.
        PropsRoadGame::tap(rows().at(0)->getBtn());
        QVERIFY(toastAfter("领取成功", 0));
        QVERIFY(TestSupport::waitFor([&] { return wheel->welfare_nums()->text() == badge(1); }, 15000));
        QCOMPARE(rows().at(0)->getBtn()->currentTitle(), QString("已领取"));
        QVERIFY(!rows().at(0)->getBtn()->isEnabled());
        const QJsonObject turntable = game.f.propsMenuInfo(role, "15").value("list").toObject();
        QCOMPARE(turntable.value("bugs_nums").toInteger(), 1);
        QCOMPARE(turntable.value("rules").toArray().first().toObject().value("is_get").toInteger(), 1);

        // The draw: 32 moves 10 ms apart, then one tile a single prize of the sandbox's draw.
        PropsRoadGame::tap(wheel->lotteryBtn());
        QVERIFY(TestSupport::waitFor([&] { return wheel->isRunning(); }, 15000));
        QStringList single;
        for (const QJsonValue &prize : game.f.sandbox().propsLedger().lastPrizes(role.superrole_id, "15")) {
            for (qint64 n = 0; n < prize.toObject().value("amount").toInteger(); ++n)
                single << prize.toObject().value("name").toString();
        }
        QVERIFY(!single.isEmpty());
        game.f.time.advance(31 * NVBugTurnTable::TickMs);
        QVERIFY(prizePopUps().isEmpty());
        game.f.time.advance(NVBugTurnTable::TickMs);
        QCOMPARE(prizePopUps().size(), 1);
        NVTurnTableGiftView *popUp = prizePopUps().first();
        QCOMPARE(popUp->type(), qint64(15));
        QCOMPARE(popUp->sureBtn()->currentTitle(), QString("再抽一次"));
        QCOMPARE(names(popUp->dataArrM()), single);
        QVERIFY(TestSupport::waitFor([&] { return wheel->welfare_nums()->text() == badge(0); }, 15000));
        QCOMPARE(game.f.propsMenuInfo(role, "15").value("list").toObject().value("bugs_nums").toInteger(), 0);
        QVERIFY(!wheel->lotteryBtn()->isUserInteractionEnabled());

        // Drawing again with none left: the sandbox refuses and the draw button answers again.
        const auto answers = [&] { return wheel->lotteryBtn()->isUserInteractionEnabled() && !wheel->isRunning(); };
        PropsRoadGame::tap(popUp->sureBtn());
        game.f.time.advance(1000);
        QVERIFY(toastAfter("抽奖次数不足", 0, answers));
        QVERIFY(prizePopUps().isEmpty());
        const int refusals = toasts("抽奖次数不足");
        PropsRoadGame::tap(wheel->lotteryBtn());
        QVERIFY(toastAfter("抽奖次数不足", refusals, answers));
        QVERIFY(prizePopUps().isEmpty());
    }

    // A locked tier's price button orders it through the aggregation core to the cashier;
    // paid, the window reloads and the tier offers its claim, which the sandbox books and the
    // pane then shows as taken.
    void aTierIsOrderedPaidAndClaimed_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<QString>("tierId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("money");
        QTest::newRow("resource store, landscape") << kLandscape << "11" << "1102" << "白银资源" << "30";
        QTest::newRow("resource store, portrait") << kPortrait << "11" << "1102" << "白银资源" << "30";
        QTest::newRow("sponsor tiers, landscape") << kLandscape << "14" << "1401" << "白银赞助" << "68";
        QTest::newRow("sponsor tiers, portrait") << kPortrait << "14" << "1401" << "白银赞助" << "68";
    }
    void aTierIsOrderedPaidAndClaimed()
    {
        QFETCH(QSize, size);
        QFETCH(QString, menuId);
        QFETCH(QString, tierId);
        QFETCH(QString, title);
        QFETCH(QString, money);
        PropsRoadGame game(size);
        QVERIFY(game.ready());
        NVPropsGiftWindow *mall = openMall(game);
        QVERIFY(mall);
        const NVJSuperRoleModel role = mall->userInfo();
        const std::optional<TierView> tier = selectTier(mall, menuId, tierId);
        QVERIFY(tier);
        const auto &[stateBtn, disableBtn, countLabel, badgeShown] = *tier;
        QCOMPARE(stateBtn()->currentTitle(), money + "元激活");
        QCOMPARE(disableBtn()->currentTitle(), QString("免费激活"));
        QVERIFY(!badgeShown());

        PropsRoadGame::tap(stateBtn());
        QVERIFY(TestSupport::waitFor([&] { return !game.channel.payArguments.isEmpty(); }, 15000));
        // The cashier gets the aggregation service's role id, the page's server and the tier.
        QCOMPARE(game.channel.payArguments.mid(0, 4), QStringList({role.superrole_id, money, "1", title}));
        QVERIFY(game.channel.payArguments.value(4).startsWith("AG"));
        const auto orders = game.f.sandbox().propsLedger().orders();
        QCOMPARE(orders.size(), 1);
        QCOMPARE(orders.cbegin()->menuId, menuId);
        QCOMPARE(orders.cbegin()->goodId, tierId);

        // Paid: the page hears it and the open window reloads the tier as bought.
        game.channel.paySuccess("支付成功", money);
        QCOMPARE(game.heard("payNotify").value("data").toObject().value("status").toString(), QString("1"));
        QVERIFY(TestSupport::waitFor([&] { return stateBtn()->currentTitle() == "一键领取"; }, 15000));
        QVERIFY(disableBtn()->isHidden());
        QCOMPARE(tierRecord(game.f.propsMenuInfo(role, menuId), tierId).value("is_buy").toInteger(), 1);
        QCOMPARE(badgeShown(), menuId == "11");

        // The claim: the sandbox books it, the player sees the toast and the tier taken.
        PropsRoadGame::tap(stateBtn());
        QVERIFY(toastAfter("领取成功", 0));
        QVERIFY(TestSupport::waitFor([&] { return disableBtn()->currentTitle() == "已领取" && stateBtn()->isHidden(); },
                                     15000));
        QVERIFY(!disableBtn()->isHidden());
        QCOMPARE(tierRecord(game.f.propsMenuInfo(role, menuId), tierId).value("prop_get").toInteger(), 1);
        QVERIFY(!badgeShown());
    }

    // A tier with a free period opens without payment once the role has been online that
    // long: its countdown runs out, the window reloads it, and its claim goes through.
    void aTierOpensFreeWhenItsCountdownEnds_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("menuId");
        QTest::addColumn<QString>("tierId");
        QTest::addColumn<QString>("money");
        QTest::newRow("resource store, half an hour") << kLandscape << "11" << "1101" << "6";
        QTest::newRow("sponsor tiers, six hours") << kPortrait << "14" << "1402" << "198";
    }
    void aTierOpensFreeWhenItsCountdownEnds()
    {
        QFETCH(QSize, size);
        QFETCH(QString, menuId);
        QFETCH(QString, tierId);
        QFETCH(QString, money);
        PropsRoadGame game(size);
        QVERIFY(game.ready());
        NVPropsGiftWindow *mall = openMall(game);
        QVERIFY(mall);
        const NVJSuperRoleModel role = mall->userInfo();
        const std::optional<TierView> tier = selectTier(mall, menuId, tierId);
        QVERIFY(tier);
        const auto &[stateBtn, disableBtn, countLabel, badgeShown] = *tier;
        const qint64 wait = tierRecord(game.f.propsMenuInfo(role, menuId), tierId).value("free_times").toInteger();
        QVERIFY(wait > 0);
        QCOMPARE(stateBtn()->currentTitle(), money + "元激活");
        QCOMPARE(disableBtn()->currentTitle(), QString("免费激活"));
        QVERIFY(!countLabel()->isHidden());
        QCOMPARE(countLabel()->text(), NVFreeActivation::countText(wait));

        game.f.time.advance(wait * 1000);
        QVERIFY(TestSupport::waitFor([&] { return stateBtn()->currentTitle() == "一键领取"; }, 15000));
        QVERIFY(countLabel()->isHidden());
        QVERIFY(disableBtn()->isHidden());
        QCOMPARE(badgeShown(), menuId == "11");
        QCOMPARE(tierRecord(game.f.propsMenuInfo(role, menuId), tierId).value("is_open").toInteger(), 1);
        QVERIFY(game.channel.payArguments.isEmpty());

        PropsRoadGame::tap(stateBtn());
        QVERIFY(toastAfter("领取成功", 0));
        QVERIFY(TestSupport::waitFor([&] { return disableBtn()->currentTitle() == "已领取"; }, 15000));
        QCOMPARE(tierRecord(game.f.propsMenuInfo(role, menuId), tierId).value("prop_get").toInteger(), 1);
    }
};

H5HOST_TEST(MallRoadsTest)

#include "tst_mallroads.moc"
