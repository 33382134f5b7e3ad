// The privilege packs in the gift window: the sandbox's seeded tiers of the daily, weekly and
// monthly privileges in the states a player meets (open with the recharge beside, claimed,
// locked, counting down to a free opening, bought), and the activity-ended line when a menu
// has no tiers. Prop pictures come from the sandbox. In landscape the menu's tab has been
// tapped, so its tiers hang under it.
#include "Gallery.h"

#include "ImageView.h"
#include "NVGiftPanes.h"
#include "NVJHGiftsMenuController.h"
#include "NVJHPrivilegeCell.h"
#include "NVPorPrivilegeCell.h"
#include "NVPorPrivilegeRightCell.h"
#include "NVPorPrivilegeRightVc.h"
#include "NVPrivilegeChildCell.h"
#include "NVPrivilegeGrid.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "PropsSceneItems.h"

#include <QJsonArray>
#include <QPointer>

namespace {

struct TierState {
    int is_open = 0;
    int is_buy = 0;
    int is_get = 0;
    int refresh_time = 0;
};

// The seeded menu with its first tier in the given state, the others locked; pictures on the sandbox.
QJsonObject privilegeMenu(const QString &menuId, const TierState &state, const QString &charged, bool withTiers = true)
{
    QJsonObject menu = PropsScenes::seededMenu(menuId);
    QJsonArray list = menu.value(QStringLiteral("menu_info")).toObject().value(QStringLiteral("list")).toArray();
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject tier = list.at(i).toObject();
        const TierState s = i == 0 ? state : TierState{0, 0, 0, menuId == QLatin1String("4") ? 2 * 3600 + 15 * 60 : 0};
        tier.insert(QStringLiteral("is_open"), s.is_open);
        tier.insert(QStringLiteral("is_buy"), s.is_buy);
        tier.insert(QStringLiteral("is_get"), s.is_get);
        tier.insert(QStringLiteral("refresh_time"), s.refresh_time);
        QJsonArray items = tier.value(QStringLiteral("items")).toArray();
        for (QJsonValueRef ref : items) {
            QJsonObject item = ref.toObject();
            item.insert(QStringLiteral("icon"), PropsScenes::sandboxImage(item.value(QStringLiteral("icon")).toString()));
            ref = item;
        }
        tier.insert(QStringLiteral("items"), items);
        list[i] = tier;
    }
    menu.insert(QStringLiteral("menu_id"), menuId);
    menu.insert(QStringLiteral("menu_info"),
                QJsonObject{{QStringLiteral("total_money"), charged},
                            {QStringLiteral("list"), withTiers ? list : QJsonArray()}});
    return menu;
}

QList<NVPrivilegeChildCell *> shownTiles(NVPropsPaneCell *pane)
{
    NVPrivilegeGrid *grid = nullptr;
    if (auto *landscape = dynamic_cast<NVJHPrivilegeCell *>(pane))
        grid = landscape->collectionView();
    else if (auto *portrait = dynamic_cast<NVPorPrivilegeCell *>(pane))
        if (auto *right = dynamic_cast<NVPorPrivilegeRightCell *>(portrait->rightDataVC()->detailCell()))
            grid = right->collectionView();
    QList<NVPrivilegeChildCell *> tiles;
    if (grid) {
        for (CollectionViewCell *cell : grid->visibleCells())
            tiles << static_cast<NVPrivilegeChildCell *>(cell);
    }
    return tiles;
}

void showPrivilegePane(GalleryStage &stage, const QString &menuId, const QJsonObject &data)
{
    NVGiftPanes::registerPanes();
    NVPropsGiftWindow *window = PropsScenes::showGiftMenu(stage, {"2", "3", "4", "5", "6"},
                                                          {"限时礼包", "每日特权", "周卡特权", "月卡特权", "累计充值"},
                                                          menuId, data);
    if (!window)
        return;
    if (stage.landscape()) {
        // The player has tapped the menu's tab, which opens its list of tiers under it.
        if (auto *column = dynamic_cast<NVJHGiftsMenuController *>(window->menu())) {
            const int position = column->selectedIndex();
            column->didSelectRowAt(column->tableView(), IndexPath{0, position});
            stage.settle(50);
            window->bindViewWithItem(window->currentItem(), window->viewModel()->mDict(), 0);
            stage.settle(50);
        }
    }
    // Guarded: the window may rebind its pane while the pictures load.
    QPointer<NVPropsPaneCell> pane = window->content()->currentCell();
    stage.waitFor([pane] {
        if (!pane)
            return true;
        for (NVPrivilegeChildCell *tile : shownTiles(pane)) {
            if (!tile->icon()->isShowingRemoteImage())
                return false;
        }
        return true;
    });
}

} // namespace

GALLERY_SCENE(props, privilege_daily_open, "Daily privilege: an open tier to claim, the recharge beside it")
{
    showPrivilegePane(stage, "3", privilegeMenu("3", {1, 0, 0, 0}, "30"));
}

GALLERY_SCENE(props, privilege_monthly_claimed, "Monthly privilege: a claimed tier")
{
    showPrivilegePane(stage, "5", privilegeMenu("5", {1, 0, 1, 0}, "128"));
}

GALLERY_SCENE(props, privilege_weekly_locked, "Weekly privilege: a locked tier to buy, counting down to its free claim")
{
    showPrivilegePane(stage, "4", privilegeMenu("4", {0, 0, 0, 3 * 3600 + 25 * 60}, "0"));
}

GALLERY_SCENE(props, privilege_weekly_bought, "Weekly privilege: a bought tier to claim at once")
{
    showPrivilegePane(stage, "4", privilegeMenu("4", {0, 1, 0, 0}, "30"));
}

GALLERY_SCENE(props, privilege_none, "Privilege packs: a menu without tiers shows the activity-ended line")
{
    showPrivilegePane(stage, "3", privilegeMenu("3", {}, "0", false));
}
