/*
 * Supplies the props scenes with sample data and with windows already showing it. Records come
 * from the seed or from the sandbox's catalogue, and the window helpers store a scene's record in
 * the window's own view model before binding it to the pane. Opening follows a fixed order: show
 * the window, let it settle, store the record, bind, settle again. Without a sandbox the data
 * still comes out, but with relative or empty picture addresses and no account ids. The picture
 * waits are separate, so a scene calls them after its views exist.
 */
#include "PropsSceneItems.h"

#include "CollectionView.h"
#include "GallerySandbox.h"
#include "ImageView.h"
#include "NVJHPropsButton.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVJHTurnTableGiftCell.h"
#include "NVMallPanes.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsTabMenu.h"
#include "NVPropsWindows.h"
#include "NVTurnTableGiftView.h"
#include "PropsCatalogue.h"
#include "Sandbox.h"
#include "SandboxData.h"

#include <algorithm>

namespace PropsScenes {

// Goes round the table of nine props, so rewards(10) ends with the first prop again and rewards(0)
// is empty. Callers slice the result by position, so the order of the table matters.
QList<Items> rewards(int count)
{
    struct Prop {
        const char *file;
        const char *name;
        qint64 amount;
        const char *desc;
    };
    static const Prop props[] = {
        {"yuanbao.png", "元宝", 888, "可在商城购买道具"},
        {"coin.png", "金币", 100000, "通用货币"},
        {"enhance_stone.png", "强化石", 20, "用于强化装备的珍贵材料，强化等级越高成功率越低，失败时不会损坏装备。"},
        {"exp_pill.png", "经验丹", 5, "使用后获得大量经验"},
        {"treasure_chest.png", "至尊宝箱", 1, "打开后随机获得以下奖励之一：神兵碎片、坐骑进阶丹、大量元宝或稀有时装，"
                                                "开启需要角色等级达到三十级。"},
        {"stamina_potion.png", "体力药水", 10, "恢复60点体力"},
        {"weapon_shard.png", "神兵碎片", 66, "集齐碎片可合成神兵"},
        {"refine_stone.png", "精炼石", 3, "用于精炼装备"},
        {"mount_pill.png", "坐骑进阶丹·传说", 2, "坐骑进阶必备"},
    };
    Sandbox *services = Gallery::sandbox();
    QList<Items> items;
    for (int i = 0; i < count; ++i) {
        const Prop &prop = props[i % std::size(props)];
        Items item;
        item.name = QString::fromUtf8(prop.name);
        item.amount = prop.amount;
        item.desc = QString::fromUtf8(prop.desc);
        // Without a sandbox the icon stays empty, and waitForIcons then passes over the tile.
        if (services)
            item.icon = services->propsBase() + QStringLiteral("/images/") + QString::fromLatin1(prop.file);
        items << item;
    }
    return items;
}

// The tiles are held as plain pointers, so they must outlive the wait. An empty list passes at
// once.
void waitForIcons(GalleryStage &stage, const QList<NVJHPropsButton *> &tiles)
{
    stage.waitFor([tiles] {
        for (NVJHPropsButton *tile : tiles) {
            if (!tile->model().icon.isEmpty() && !tile->icon()->isShowingRemoteImage())
                return false;
        }
        return true;
    });
}

void showPrizes(GalleryStage &stage, qint64 type, const QList<Items> &prizes)
{
    auto *view = new NVTurnTableGiftView;
    view->binData(prizes, type);
    view->show();
    // Forces the layout now, so that visibleCells() below has cells to return. Prizes outside the
    // visible part have no tile in the list and are not waited for.
    view->collectionView()->layoutIfNeeded();
    QList<NVJHPropsButton *> tiles;
    for (CollectionViewCell *cell : view->collectionView()->visibleCells())
        tiles << static_cast<NVJHTurnTableGiftCell *>(cell)->cellBtn();
    waitForIcons(stage, tiles);
}

namespace {

// The scenes' role as the game reports it, before the aggregation service has ids for it.
NVJSuperRoleModel gameRole()
{
    NVJSuperRoleModel role;
    role.role_id = "R7";
    role.game_id = "1001";
    role.service_id = "S1";
    role.service_name = "一区";
    role.role_name = "勇者";
    role.role_level = "25";
    role.platform_id = "256";
    return role;
}

} // namespace

// Starts from the game's role and fills in the two ids the service hands out. Without a sandbox it
// returns the role with those ids unset.
NVJSuperRoleModel playerRole()
{
    NVJSuperRoleModel role = gameRole();
    Sandbox *services = Gallery::sandbox();
    if (!services)
        return role;
    AggregationLedger &ledger = services->ledger();
    // The sign-in has to come first, because the role is reported under the user id it returns.
    role.super_user_id = ledger.signIn("xh100001", role.game_id).superUserId;
    // The leading 0 stands where the ledger's id goes; the id used is the one on the record that
    // reportRole returns.
    AggregationLedger::Role reported{0, role.super_user_id, role.service_id, role.service_name,
                                     role.role_id, role.role_name, role.role_level};
    role.superrole_id = QString::number(ledger.reportRole(reported).id);
    return role;
}

// The seed is read once. An unknown menu id, or a seed that failed to load, gives an empty object.
QJsonObject seededMenu(const QString &menuId)
{
    static const SeedProps seed = [] {
        QString error;
        const auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
        return data ? data->props : SeedProps();
    }();
    return seed.menus.value(menuId);
}

QJsonObject servedMenu(const QString &menuId)
{
    // Keeps the seeded outer fields but takes menu_info from the running catalogue. Without a
    // sandbox the seeded menu_info stays, relative paths included.
    QJsonObject menu = seededMenu(menuId);
    menu.insert(QStringLiteral("menu_id"), menuId);
    if (const Sandbox *services = Gallery::sandbox())
        menu.insert(QStringLiteral("menu_info"), services->propsCatalogue().menuInfo(menuId));
    return menu;
}

QString sandboxImage(const QString &path)
{
    const Sandbox *services = Gallery::sandbox();
    // The two parts are joined as they are, so path needs its leading slash.
    return services ? services->propsBase() + path : path;
}

void bringSelectedTabIntoView(NVPropsGiftWindow *window)
{
    NVPropsTabMenu *menu = window->menu();
    // A negative index means the strip has no selected tab yet, and the window's own index is used
    // in its place.
    menu->revealTab(menu->selectedIndex() >= 0 ? menu->selectedIndex() : window->index());
}

// menuId must be one of ids, since its position is used to index the menus without a check. A
// names list shorter than ids leaves the remaining tabs with empty names. Returns null if no
// window opened.
NVPropsGiftWindow *showGiftMenu(GalleryStage &stage, const QStringList &ids, const QStringList &names,
                                const QString &menuId, const QJsonObject &record)
{
    QList<NVJHMenuItem> menus;
    for (int i = 0; i < ids.size(); ++i)
        menus.append({ids.at(i), names.value(i)});
    // A role the props service does not know: the window's own loads of the menu are refused,
    // so the scene's record is what the pane shows.
    const NVJSuperRoleModel role = gameRole();
    const int position = int(ids.indexOf(menuId));
    NVPropsWindows::shared().showWindow(QStringLiteral("1"), role, menus, position, {});
    NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows(QStringLiteral("1")).value(0);
    if (!window)
        return nullptr;
    stage.settle(50);
    // The gift window opens on its first tab; the scene's menu is picked as a player would.
    window->menu()->bindMeniWithArray(menus, position);
    stage.settle(50);
    // Kept as the window keeps what it loaded, so a window drawn again shows it too.
    window->viewModel()->setEventDataModelWithID(menuId, record);
    // The mall brings the tab it opened at into view itself.
    window->bindViewWithItem(menus.at(position), window->viewModel()->mDict(), 0);
    stage.settle(50);
    return window;
}

QList<NVJHMenuItem> mallMenus()
{
    // Registered here, so that anyone who takes the menus to open the mall has the panes too.
    NVMallPanes::registerPanes();
    const QStringList ids{"11", "12", "13", "14", "15"};
    const QStringList names{"资源商城", "福利转盘", "超级转盘", "赞助特权", "在线转盘"};
    QList<NVJHMenuItem> menus;
    for (int i = 0; i < ids.size(); ++i)
        menus.append({ids.at(i), names.at(i)});
    return menus;
}

NVPropsGiftWindow *showMallMenu(GalleryStage &stage, const QString &menuId, const QJsonObject &record)
{
    const QList<NVJHMenuItem> menus = mallMenus();
    int position = 0;
    // Stops at the matching menu, so "13" gives position 2. An unknown id would run to 5, one past
    // the last menu, so menuId must be one of the five.
    while (position < menus.size() && menus.at(position).menu_id != menuId)
        ++position;
    // A role the props service does not know, as for the gift window above.
    NVPropsWindows::shared().showWindow(QStringLiteral("2"), gameRole(), menus, position, {});
    NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows(QStringLiteral("2")).value(0);
    if (!window)
        return nullptr;
    stage.settle(50);
    window->viewModel()->setEventDataModelWithID(menuId, record);
    // The mall brings the tab it opened at into view itself.
    window->bindViewWithItem(menus.at(position), window->viewModel()->mDict(), 0);
    stage.settle(50);
    return window;
}

} // namespace PropsScenes
