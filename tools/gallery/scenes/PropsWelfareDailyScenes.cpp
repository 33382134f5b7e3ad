// The daily welfare pane (menu 9) in the gift window: the steps along the track in the states
// a player meets, the recommended games, the coin shop with an exchanged pack and a long one,
// a step's tip, and the exchange and rule pop-ups. The pane's own requests are left
// unanswered; the scenes hand it the replies the service would give.
#include "Gallery.h"

#include "Button.h"
#include "GallerySandbox.h"
#include "NVDayChildBtn.h"
#include "NVDayWelfareContent.h"
#include "NVJHExchangeGiftView.h"
#include "NVJHMenuItem.h"
#include "NVJHPropsButton.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHShopGiftCoinCell.h"
#include "NVJHVoucherRuleView.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPaneCell.h"
#include "NVPropsTabMenu.h"
#include "NVPropsWindows.h"
#include "NVWelfarePanes.h"
#include "PropsSceneItems.h"
#include "Sandbox.h"
#include "SandboxData.h"
#include "Settings.h"
#include "TableView.h"
#include "Window.h"

#include <QJsonArray>
#include <QPointer>

namespace {

// Builds one step per status, with ids counted from 1. In the statuses 2 is signed, 1 is open to
// claim and 0 is not reached yet. There are four titles, so statuses may have at most four
// entries; the fourth, index 3, is the luxury gift with its own description.
QJsonObject coinsReply(const QList<int> &statuses, const QString &coins)
{
    const char *titles[] = {"第一天签到", "第二天签到", "第三天签到", "豪华礼包"};
    QJsonArray gift;
    for (int i = 0; i < statuses.size(); ++i)
        gift.append(QJsonObject{{"gift_id", QString::number(i + 1)},
                                {"gift_status", statuses.at(i)},
                                {"gift_title", QString::fromUtf8(titles[i])},
                                {"gift_desc", i == 3 ? QStringLiteral("连续签到三天后可领取50 Novu币") : QStringLiteral("签到获得10 Novu币")}});
    return QJsonObject{{"coins", coins}, {"gift", gift}};
}

// The recommended games the sandbox seeds, their icons served by it.
QList<NVJHVoucherListModel> games(const SeedProps *seed)
{
    // A null seed gives no games, and without a sandbox the icon address stays empty.
    Sandbox *services = Gallery::sandbox();
    QList<NVJHVoucherListModel> list;
    if (!seed)
        return list;
    for (const QJsonValue &entry : seed->shop.value("games").toArray()) {
        const QJsonObject game = entry.toObject();
        NVJHVoucherListModel model;
        model.ID = game.value("id").toString();
        model.game_name = game.value("game_name").toString();
        if (services)
            model.game_bigico = services->propsBase() + game.value("game_bigico").toString();
        list << model;
    }
    return list;
}

// Three packs cut from the same nine rewards by start and count: pack 7 takes the one at index 1,
// pack 8 those at 4 and 5, and pack 9 the first seven, which makes it the long one. Pack 7 has
// status 1, already exchanged; the others have 0.
QList<NVJHShopGiftModel> packs()
{
    const QList<Items> props = PropsScenes::rewards(9);
    const auto pack = [&](const QString &id, const QString &title, const QString &coins, qint64 status, int from, int count) {
        NVJHShopGiftModel p;
        p.ID = id;
        p.title = title;
        p.coins = coins;
        p.status = status;
        p.items = props.mid(from, count);
        return p;
    };
    return {pack("7", "金币礼包", "20", 1, 1, 1), pack("8", "高级宝箱", "100", 0, 4, 2),
            pack("9", "豪华成长礼包", "300", 0, 0, 7)};
}

// Opens the gift window at menu 9 with its seeded record and shows the replies in its pane.
NVDayWelfareContent *showDailyPane(GalleryStage &stage, const QList<int> &steps, bool shop)
{
    NVWelfarePanes::registerPanes();
    // The result is dropped; the call is there for what it sets up, and it stands before the
    // override so that the override is applied last.
    Gallery::sandbox();
    // The pane's own requests go nowhere; the replies below stand in for them.
    Settings::setOverride("services", "props_base", "http://127.0.0.1:9");
    const QList<NVJHMenuItem> menus{{"8", "在线福利"}, {"9", "每日福利"}, {"10", "节日福利"}};
    NVJSuperRoleModel role;
    role.game_id = "1001";
    role.service_id = "S1";
    role.role_name = "勇者";
    // Position 1 is menu 9, the middle of the three; the tab strip below is given the same
    // position.
    NVPropsWindows::shared().showWindow("1", role, menus, 1, {});
    NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows("1").value(0);
    if (!window)
        return nullptr;
    stage.settle(50);
    // The gift window opens on its first tab, so the daily tab is picked explicitly, as
    // showGiftMenu does.
    window->menu()->bindMeniWithArray(menus, 1);
    stage.settle(50);
    QString error;
    const auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
    NVJHPropsGiftsViewModel model;
    // If the seed did not load, an empty record is bound and the scene carries on.
    model.setEventDataModelWithID("9", data ? data->props.menus.value("9") : QJsonObject());
    window->content()->bindViewWithEvent("9", model.mDict(), 0);
    PropsScenes::bringSelectedTabIntoView(window);
    stage.settle(300);
    // The content is looked up after the bind, once the pane for menu 9 is current. Either lookup
    // may come back null, and the caller then gets null and must check for it.
    NVPropsPaneCell *pane = window->content()->currentCell();
    auto *content = pane ? pane->findChild<NVDayWelfareContent *>() : nullptr;
    if (!content)
        return nullptr;
    // The balance is fixed at 130 coins: enough for pack 8 at 100, short of pack 9 at 300.
    content->showCoins(coinsReply(steps, "130"));
    content->showGames(games(data ? &data->props : nullptr));
    content->showShop(packs());
    // The switch to the shop comes before the tiles are gathered, and the settle gives the rows
    // time to be laid out, because only visible rows are read below.
    if (shop)
        content->recordBtnClick(content->shopBtn());
    stage.settle(100);
    // Tiles of rows out of sight are not waited for. The cast relies on the table's rows being
    // NVJHShopGiftCoinCell.
    QList<NVJHPropsButton *> tiles;
    for (TableViewCell *row : content->tableView()->visibleCells())
        tiles += static_cast<NVJHShopGiftCoinCell *>(row)->tiles();
    PropsScenes::waitForIcons(stage, tiles);
    return content;
}

} // namespace

GALLERY_SCENE(props_daily, games, "Daily welfare: one day signed, the next open, recommended games")
{
    showDailyPane(stage, {2, 1, 0, 0}, false);
}

GALLERY_SCENE(props_daily, shop, "Daily welfare: two days signed, today's open, the coin shop with an exchanged pack and a long one")
{
    showDailyPane(stage, {2, 2, 1, 0}, true);
}

GALLERY_SCENE(props_daily, luxury_tip, "Daily welfare: three days signed, the luxury gift open, a step's tip")
{
    NVDayWelfareContent *content = showDailyPane(stage, {2, 2, 2, 1}, false);
    // Steps are counted from zero here, so this taps the second one, a day already signed.
    if (content)
        content->subBtnClick(content->numsArray().at(1));
}

GALLERY_SCENE(props_daily, exchange, "Daily welfare: the exchange pop-up of a pack")
{
    // All four steps are signed, and the shop is open behind the pop-up. The pack at index 2 is
    // the long one, with seven items.
    if (NVDayWelfareContent *content = showDailyPane(stage, {2, 2, 2, 2}, true)) {
        content->exchange(packs().at(2));
        stage.settle(100);
        QList<NVJHPropsButton *> tiles;
        // The pop-up is searched for from the key window and not from the pane. Its tiles are
        // collected after the settle, once it has had time to appear.
        for (auto *popUp : Window::keyWindow()->findChildren<NVJHExchangeGiftView *>())
            tiles += popUp->findChildren<NVJHPropsButton *>();
        PropsScenes::waitForIcons(stage, tiles);
    }
}

GALLERY_SCENE(props_daily, rules, "Daily welfare: the coin rules")
{
    // The first day is open and nothing is signed yet.
    if (NVDayWelfareContent *content = showDailyPane(stage, {1, 0, 0, 0}, false))
        content->voucherRuleClick();
}
