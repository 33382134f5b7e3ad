// The cumulative-charge pane in the gift window: the sandbox's seeded tiers with reward rows
// claimed, claimable and out of reach, the tier's countdown, another tier picked (no countdown,
// the daily gift taken), a prop's tip, and the activity-ended line when the menu has no tiers.
#include "Gallery.h"

#include "GallerySandbox.h"
#include "NVGiftPanes.h"
#include "NVJHPropsButton.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVPorPrivilegeRightVc.h"
#include "NVPorTotalChargeCell.h"
#include "NVPorTotalChargeRightCell.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsTabMenu.h"
#include "NVPropsWindows.h"
#include "NVTCChildCell.h"
#include "NVTCMenuBtn.h"
#include "NVTotalChargeCell.h"
#include "PropsSceneItems.h"
#include "Sandbox.h"
#include "SandboxData.h"
#include "TableView.h"

#include <QJsonArray>
#include <QPointer>

namespace {

// Flags of one reward row, written under the same names into the row's JSON: both 1 for claimed,
// only is_open for claimable, both 0 for out of reach.
struct RowState {
    int is_open, is_get;
};

// The seeded menu: the first tier's rows claimed, claimable and out of reach, pictures on the sandbox.
QJsonObject chargeMenu(bool withTiers, qint64 dayGiftGet)
{
    // Loaded once and shared by the scenes that call this. If loading fails, the seed is a default
    // SeedProps, so the menu has no tiers even when withTiers is true.
    static const SeedProps seed = [] {
        QString error;
        const auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
        return data ? data->props : SeedProps();
    }();
    QJsonObject menu = seed.menus.value(QStringLiteral("6"));
    QJsonArray tiers = menu.value(QStringLiteral("menu_info")).toObject().value(QStringLiteral("list")).toArray();
    const Sandbox *services = Gallery::sandbox();
    // Rows take these in turn by r % 3: row 0 is claimed, row 1 claimable, row 2 out of reach, and
    // row 3 is claimed again.
    const RowState states[] = {{1, 1}, {1, 0}, {0, 0}};
    // Seconds left, taken in turn by tier: 19389 for 5 h 23 min 9 s, 284400 for 3 days 7 h, and 0
    // for no countdown. The scenes choose their tier by this order, so changing it changes what
    // they show.
    const qint64 times[] = {5 * 3600 + 23 * 60 + 9, 3 * 86400 + 7 * 3600, 0};
    for (int t = 0; t < tiers.size(); ++t) {
        QJsonObject tier = tiers.at(t).toObject();
        tier.insert(QStringLiteral("total_money"), QStringLiteral("30"));
        tier.insert(QStringLiteral("refresh_time"), times[t % std::size(times)]);
        QJsonArray rows = tier.value(QStringLiteral("list")).toArray();
        for (int r = 0; r < rows.size(); ++r) {
            QJsonObject row = rows.at(r).toObject();
            const RowState &s = states[r % std::size(states)];
            row.insert(QStringLiteral("is_open"), s.is_open);
            row.insert(QStringLiteral("is_get"), s.is_get);
            QJsonArray items = row.value(QStringLiteral("items")).toArray();
            // Qt's JSON values are copies, so each changed item, row and tier has to be put back
            // into its parent. The ref assignment below does it for the item; without it the new
            // icon address would be lost.
            for (QJsonValueRef ref : items) {
                QJsonObject item = ref.toObject();
                // Without a sandbox the icon keeps its seeded path.
                if (services)
                    item.insert(QStringLiteral("icon"), services->propsBase() + item.value(QStringLiteral("icon")).toString());
                ref = item;
            }
            row.insert(QStringLiteral("items"), items);
            rows[r] = row;
        }
        tier.insert(QStringLiteral("list"), rows);
        tiers[t] = tier;
    }
    menu.insert(QStringLiteral("menu_id"), QStringLiteral("6"));
    menu.insert(QStringLiteral("day_gift_get"), dayGiftGet);
    // Replaces the whole menu_info, so seeded keys other than these two are dropped.
    menu.insert(QStringLiteral("menu_info"), QJsonObject{{QStringLiteral("total_money"), QStringLiteral("30")},
                                                         {QStringLiteral("list"), withTiers ? tiers : QJsonArray()}});
    return menu;
}

// Finds the table of reward rows in either form of the pane: directly on the strip, or in the
// detail cell beside the browser's tier list. Null when the pane is of neither type or the detail
// cell is of another type, as callers must expect.
TableView *rowsTable(NVPropsPaneCell *pane)
{
    if (auto *strip = dynamic_cast<NVTotalChargeCell *>(pane))
        return strip->tableView();
    if (auto *browser = dynamic_cast<NVPorTotalChargeCell *>(pane)) {
        if (auto *right = dynamic_cast<NVPorTotalChargeRightCell *>(browser->rightDataVC()->detailCell()))
            return right->tableView();
    }
    return nullptr;
}

// Tiles of the rows now on screen only; rows scrolled out of view add none. A null pane gives an
// empty list. The cast relies on the table holding nothing but NVTCChildCell rows.
QList<NVJHPropsButton *> shownTiles(NVPropsPaneCell *pane)
{
    QList<NVJHPropsButton *> tiles;
    if (TableView *table = pane ? rowsTable(pane) : nullptr) {
        for (TableViewCell *row : table->visibleCells())
            tiles += static_cast<NVTCChildCell *>(row)->tiles();
    }
    return tiles;
}

// The gift window on the cumulative-charge menu, showing tier; returns the pane.
NVPropsPaneCell *showChargePane(GalleryStage &stage, bool withTiers, int tier, qint64 dayGiftGet)
{
    // The pane types are registered before the window opens and binds a menu.
    NVGiftPanes::registerPanes();
    // ids and names pair up by position, and the index 2 used below is menu "6" in both. Inserting
    // an entry before it means changing each of those indexes.
    const QStringList ids{"2", "3", "6", "7", "8", "9", "10"};
    const QStringList names{"限时礼包", "每日特权", "累计充值", "限购礼包", "在线福利", "每日福利", "节日福利"};
    QList<NVJHMenuItem> menus;
    for (int i = 0; i < ids.size(); ++i)
        menus.append({ids.at(i), names.at(i)});
    NVJSuperRoleModel role;
    role.game_id = "1001";
    role.service_id = "S1";
    role.role_name = "勇者";
    NVPropsWindows::shared().showWindow(QStringLiteral("1"), role, menus, 2, {});
    NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows(QStringLiteral("1")).value(0);
    if (!window)
        return nullptr;
    stage.settle(50);
    // The gift window opens on its first tab; the player picks 累计充值.
    window->menu()->bindMeniWithArray(menus, 2);
    stage.settle(50);
    NVJHPropsGiftsViewModel model;
    model.setEventDataModelWithID(QStringLiteral("6"), chargeMenu(withTiers, dayGiftGet));
    window->bindViewWithItem(menus.at(2), model.mDict(), tier);
    PropsScenes::bringSelectedTabIntoView(window);
    // Guarded, because the pane may be deleted while the stage settles below; the pointer then
    // turns null and the function returns null.
    QPointer<NVPropsPaneCell> pane = window->content()->currentCell();
    // The strip form also has its tier tapped, as a player would do it; the other form gets the
    // tier only from the bind above. A tier past the end of the strip's menu is left untapped.
    if (auto *strip = dynamic_cast<NVTotalChargeCell *>(pane.data()); strip && tier < strip->menuArray().size())
        strip->tapTCPropsView(strip->menuArray().at(tier));
    stage.settle();
    // The tiles are gathered after settling, so the wait is for those of the tier finally on show.
    if (pane)
        PropsScenes::waitForIcons(stage, shownTiles(pane));
    return pane;
}

} // namespace

GALLERY_SCENE(props, cumulative_charge, "Cumulative charge: a tier's rows claimed, claimable, out of reach, with its countdown")
{
    showChargePane(stage, true, 0, 0);
}

// Tier 2 is the third one, whose refresh_time is 0, and the last argument sets day_gift_get to 1.
GALLERY_SCENE(props, cumulative_charge_tier, "Cumulative charge: another tier picked, no countdown, the daily gift taken")
{
    showChargePane(stage, true, 2, 1);
}

GALLERY_SCENE(props, cumulative_charge_tip, "Cumulative charge: a prop's tip")
{
    NVPropsPaneCell *pane = showChargePane(stage, true, 1, 0);
    TableView *table = pane ? rowsTable(pane) : nullptr;
    // Covers a window that did not open, a pane without a rows table and a table with no rows; the
    // picture is then taken without a tip.
    if (!table || table->visibleCells().isEmpty())
        return;
    // Null is possible here too, when the first row is not on screen.
    auto *row = static_cast<NVTCChildCell *>(table->cellForRowAt(IndexPath{0, 0}));
    if (row && !row->tiles().isEmpty())
        row->clickFixedBtn(row->tiles().last());
    stage.settle();
}

// The tiers are built as usual and then left out, so the pane gets an empty list rather than a
// missing one.
GALLERY_SCENE(props, cumulative_charge_none, "Cumulative charge: a menu without tiers shows the activity-ended line")
{
    showChargePane(stage, false, 0, 0);
}
