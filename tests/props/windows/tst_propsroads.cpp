#include "PropsRoadGame.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVCommonGiftView.h"
#include "NVJHCountdown.h"
#include "NVJHGiftMenuCell.h"
#include "NVJHGiftsMenuController.h"
#include "NVJHPropsDiscountView.h"
#include "NVJHPropsGiftsView.h"
#include "NVJHPropsMallView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHPropsModel.h"
#include "NVPropsContentController.h"
#include "NVPropsPaneCell.h"
#include "NVPropsSDK.h"
#include "NVResourcesPropsModel.h"
#include "Screen.h"
#include "TestRegistry.h"
#include "Window.h"

#include <QJsonDocument>
#include <QTest>

namespace {

QStringList menuIds(const QList<NVJHMenuItem> &menus)
{
    QStringList ids;
    for (const NVJHMenuItem &item : menus)
        ids << item.menu_id;
    return ids;
}

// The role the page reports.
const QJsonObject kRole{{"role_id", "R7"},     {"role_name", "勇者"},      {"role_level", "30"},
                        {"service_id", "S1"}, {"service_name", "一区"}, {"power_value", "900"}};

} // namespace

// The page's "openStore" through the real aggregation core and props SDK to the gift window,
// against the sandbox's services, and what the window's orders and recharge send back.
class PropsRoadsTest : public QObject
{
    Q_OBJECT

private slots:
    void theGiftWindowOpensOrdersAndSendsThePlayerToRecharge()
    {
        PropsRoadGame game(QSize(1334, 750), kRole);
        QVERIFY(game.ready());
        SandboxFixture &f = game.f;
        SandboxPlayerChannel &channel = game.channel;
        const auto tap = &PropsRoadGame::tap;

        // The gift window in the screen's orientation, its tabs in the order of the menu list.
        game.press("openStore");
        QVERIFY(TestSupport::waitFor([] { return !NVPropsGiftWindow::openWindows().isEmpty(); }, 15000));
        auto *window = qobject_cast<NVJHPropsGiftsView *>(NVPropsGiftWindow::openWindows().first());
        QVERIFY(window);
        QCOMPARE(menuIds(window->menuGiftsInfo()), QStringList({"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        NVJHGiftsMenuController *menu = window->propsMenuVC();
        QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == "2" && menu->cellAt(0); }, 15000));
        QCOMPARE(menu->selectedIndex(), 0);
        QCOMPARE(menu->cellAt(0)->bgImage()->imageName(), QString("NVFUNSDK.bundle/gifts/page_menu_selected"));
        NVPropsPaneCell *pane = window->content()->currentCell();
        QVERIFY(pane && pane->record());
        QCOMPARE(pane->record()->menu_id, QString("2"));
        // Packs on sale and a daily gift, which every menu offers, put up no dot.
        QVERIFY(menu->cellAt(0)->hintImage()->isHidden());

        // The daily gift: the rewards pop up, the gift shows taken, and its red dot goes.
        QTRY_COMPARE(pane->dayGiftState(), NVPropsPaneCell::DayGift::Open);
        tap(pane->dayGiftImage());
        QVERIFY(TestSupport::waitFor([] { return !Window::keyWindow()->findChildren<NVCommonGiftView *>().isEmpty(); },
                                     15000));
        NVCommonGiftView *rewards = Window::keyWindow()->findChildren<NVCommonGiftView *>().first();
        QVERIFY(!rewards->tiles().isEmpty());
        QCOMPARE(pane->dayGiftImage()->currentBackgroundImage(), QString("NVFUNSDK.bundle/mall/img_float_giftgeted"));
        rewards->dissmiss();
        f.time.advance(1000);
        QVERIFY(TestSupport::waitFor([&] { return menu->cellAt(0)->hintImage()->isHidden(); }, 15000));
        // The menu as the reload a second later has it (the window keeps only its latest load's).
        QVERIFY(TestSupport::waitFor([&] { return window->viewModel()->mDict().value("2")->day_gift_get == 1; }, 15000));
        // Nothing of the daily privileges is open yet.
        QVERIFY(menu->cellAt(1)->hintImage()->isHidden());

        // A privilege tier bought in its pane: a props order, then the aggregation core's order and the cashier.
        tap(menu->cellAt(1));
        QVERIFY(TestSupport::waitFor([&] { return window->lastMenu().menu_id == "3"; }, 15000));
        const auto record = menuRecord<NVJHPropsModel>(window->viewModel()->mDict(), "3");
        QVERIFY(record && !record->menu_info.list.isEmpty());
        const List tier = record->menu_info.list.first();
        window->content()->currentCell()->eventHandlerBlock()(8, QVariantMap{{"3", QVariant::fromValue(tier)}});
        QVERIFY(TestSupport::waitFor([&] { return !channel.payArguments.isEmpty(); }, 15000));
        QCOMPARE(channel.payArguments.value(1), tier.total_money);
        QCOMPARE(channel.payArguments.value(2), QString("S1"));
        QCOMPARE(channel.payArguments.value(3), tier.title);
        // The aggregation service's own order number.
        QVERIFY(channel.payArguments.value(4).startsWith("AG"));

        // A recharge from a pane closes the window and the page hears "goPay".
        f.time.advance(1000);
        window->content()->currentCell()->eventHandlerBlock()(9, "charge");
        QCOMPARE(game.heard("goPay").value("action").toString(), QString("goPay"));
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        QVERIFY(!NVPropsSDK::sharedInstance()->isOpenOrOpening("1"));
    }

    void theMallAndTheSuperDiscountOpenFromThePage()
    {
        PropsRoadGame game(QSize(1334, 750), kRole);
        QVERIFY(game.ready());
        SandboxFixture &f = game.f;
        SandboxPlayerChannel &channel = game.channel;

        // The mall on the resource store, its tabs those of group "2".
        game.press("openResourseStore");
        QVERIFY(TestSupport::waitFor([] { return !NVPropsGiftWindow::openWindows("2").isEmpty(); }, 15000));
        auto *mall = qobject_cast<NVJHPropsMallView *>(NVPropsGiftWindow::openWindows("2").first());
        QVERIFY(mall);
        // The online-time turntable stands second, after the resource store.
        QCOMPARE(menuIds(mall->menuHallInfo()), QStringList({"11", "15", "12", "13", "14"}));
        QVERIFY(TestSupport::waitFor([&] { return mall->lastMenu().menu_id == "11"; }, 15000));

        // A resource tier ordered in its pane: a props order, then the aggregation core's order and the cashier.
        const auto record = menuRecord<NVResourcesPropsModel>(mall->viewModel()->mDict(), "11");
        QVERIFY(record && !record->menu_info.list.isEmpty());
        const RPList tier = record->menu_info.list.first();
        mall->content()->currentCell()->eventHandlerBlock()(7, QVariant::fromValue(tier));
        QVERIFY(TestSupport::waitFor([&] { return !channel.payArguments.isEmpty(); }, 15000));
        QCOMPARE(channel.payArguments.value(1), tier.money);
        QCOMPARE(channel.payArguments.value(3), tier.title);

        // Asked again while it is open: still the one window. The super discount, asked next, opens
        // beside it on its first entry.
        f.time.advance(2000);
        game.press("openResourseStore");
        game.press("onOpenSuperDiscount");
        QVERIFY(TestSupport::waitFor([] { return !NVPropsGiftWindow::openWindows("3").isEmpty(); }, 15000));
        QCOMPARE(NVPropsGiftWindow::openWindows("2").size(), 1);
        mall->dissmiss();
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows("2").isEmpty(); }));
        QVERIFY(!NVPropsSDK::sharedInstance()->isOpenOrOpening("2"));

        // A recharge from the discount window's pane closes it and the page hears "goPay".
        auto *discount = qobject_cast<NVJHPropsDiscountView *>(NVPropsGiftWindow::openWindows("3").first());
        QVERIFY(discount);
        QCOMPARE(menuIds(discount->menuGiftsInfo()), QStringList({"2", "6", "7"}));
        QVERIFY(TestSupport::waitFor([&] { return discount->lastMenu().menu_id == "2"; }, 15000));
        discount->content()->currentCell()->eventHandlerBlock()(9, "charge");
        QCOMPARE(game.heard("goPay").value("action").toString(), QString("goPay"));
        QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows().isEmpty(); }));
        QVERIFY(!NVPropsSDK::sharedInstance()->isOpenOrOpening("3"));
    }

    // A window opened after the window was turned takes the orientation it opens in, each way.
    void aWindowOpenedAfterATurnTakesTheWindowsOrientation()
    {
        PropsRoadGame game(QSize(1334, 750), kRole);
        QVERIFY(game.ready());
        for (const QSize size : {QSize(1334, 750), QSize(750, 1334), QSize(1334, 750)}) {
            Screen::main().setSize(size);
            game.f.time.advance(2000);
            game.press("onOpenSuperDiscount");
            QVERIFY(TestSupport::waitFor([] { return !NVPropsGiftWindow::openWindows("3").isEmpty(); }, 15000));
            NVPropsGiftWindow *discount = NVPropsGiftWindow::openWindows("3").first();
            const bool landscape = size.width() > size.height();
            QCOMPARE(discount->isLandscape(), landscape);
            QCOMPARE(qobject_cast<NVJHPropsDiscountView *>(discount) != nullptr, landscape);
            discount->dissmiss();
            QVERIFY(TestSupport::waitFor([] { return NVPropsGiftWindow::openWindows("3").isEmpty(); }));
        }
    }
};

H5HOST_TEST(PropsRoadsTest)

#include "tst_propsroads.moc"
