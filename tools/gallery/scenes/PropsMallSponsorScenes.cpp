// The sponsor tiers in the mall window: the sandbox's seeded
// tiers in every state (bought, counting down to a free activation, locked, claimed), and the
// activity-ended line when the menu has no tiers. Tier pictures come from the sandbox.
#include "Gallery.h"

#include "GallerySandbox.h"
#include "ImageView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVMallPanes.h"
#include "NVPorSponsorItemsCell.h"
#include "NVPorSponsorVIPPropsCell.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsWindows.h"
#include "NVSponsorItemsView.h"
#include "NVSponsorTier.h"
#include "NVSponsorVIPPropsCell.h"
#include "PropsSceneItems.h"
#include "Sandbox.h"
#include "SandboxData.h"
#include "TableView.h"

#include <QJsonArray>
#include <QPointer>

namespace {

// The seeded menu with its tiers in the states a player meets, pictures on the sandbox.
QJsonObject sponsorMenu(bool withTiers)
{
    // Read once and kept for later calls; if loading fails the seed is empty, and so is the list
    // of tiers below.
    static const SeedProps seed = [] {
        QString error;
        const auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
        return data ? data->props : SeedProps();
    }();
    QJsonObject menu = seed.menus.value(QStringLiteral("14"));
    QJsonArray list = menu.value(QStringLiteral("menu_info")).toObject().value(QStringLiteral("list")).toArray();
    const Sandbox *services = Gallery::sandbox();
    struct State {
        int is_open, is_buy, prop_get, free_times;
    };
    // One row per tier, in the order is_open, is_buy, prop_get, free_times: bought, counting down,
    // locked, claimed, locked. The countdown is 5 * 3600 + 23 * 60 = 19380 seconds, or 5 h 23 min.
    const State states[] = {{0, 1, 0, 0}, {0, 0, 0, 5 * 3600 + 23 * 60}, {0, 0, 0, 0}, {1, 0, 1, 0}, {0, 0, 0, 0}};
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject tier = list.at(i).toObject();
        // The states repeat when there are more tiers than rows: with five rows, the tier at index
        // 5 takes row 0 again.
        const State &s = states[i % std::size(states)];
        tier.insert(QStringLiteral("is_open"), s.is_open);
        tier.insert(QStringLiteral("is_buy"), s.is_buy);
        tier.insert(QStringLiteral("prop_get"), s.prop_get);
        tier.insert(QStringLiteral("free_times"), s.free_times);
        // The seeded path is made absolute on the sandbox; without a sandbox it stays as seeded.
        if (services)
            tier.insert(QStringLiteral("prop_img"), services->propsBase() + tier.value(QStringLiteral("prop_img")).toString());
        list[i] = tier;
    }
    menu.insert(QStringLiteral("menu_id"), QStringLiteral("14"));
    // menu_info is built anew with nothing but the list, so other seeded fields in it are dropped.
    menu.insert(QStringLiteral("menu_info"), QJsonObject{{QStringLiteral("list"), withTiers ? list : QJsonArray()}});
    return menu;
}

// Finds the tier views of either form of the pane: the strip's columns that are not hidden, or the
// table's visible rows, since rows scrolled out of sight are not reported. A null or different
// pane gives an empty list.
QList<NVSponsorTier *> shownTiers(NVPropsPaneCell *pane)
{
    QList<NVSponsorTier *> tiers;
    if (auto *strip = dynamic_cast<NVSponsorVIPPropsCell *>(pane)) {
        for (NVSponsorItemsView *column : strip->welfarecellArray())
            if (!column->isHidden())
                tiers << column->descBg();
    } else if (auto *table = dynamic_cast<NVPorSponsorVIPPropsCell *>(pane)) {
        // The static cast relies on the table's rows all being NVPorSponsorItemsCell; a row of
        // another class would need a check here.
        for (TableViewCell *row : table->tableView()->visibleCells())
            tiers << static_cast<NVPorSponsorItemsCell *>(row)->descBg();
    }
    return tiers;
}

void showSponsorPane(GalleryStage &stage, bool withTiers)
{
    const QList<NVJHMenuItem> menus = PropsScenes::mallMenus();
    NVJSuperRoleModel role;
    role.game_id = "1001";
    role.service_id = "S1";
    role.role_name = "勇者";
    // Position 3 is menu 14 in the order mallMenus() returns, and the bind below uses the same
    // position. Reordering that list means changing both. mallMenus() has also registered the
    // panes by this point.
    NVPropsWindows::shared().showWindow(QStringLiteral("2"), role, menus, 3, {});
    NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows(QStringLiteral("2")).value(0);
    if (!window)
        return;
    stage.settle(50);
    NVJHPropsGiftsViewModel model;
    model.setEventDataModelWithID(QStringLiteral("14"), sponsorMenu(withTiers));
    window->bindViewWithItem(menus.at(3), model.mDict(), 0);
    // Guarded: the window may rebind its pane while the pictures load.
    QPointer<NVPropsPaneCell> pane = window->content()->currentCell();
    // The tiers are looked up afresh at each check, so views replaced during loading are not held
    // on to. A pane that is gone ends the wait, and a pane without tiers passes at once.
    stage.waitFor([pane] {
        if (!pane)
            return true;
        for (NVSponsorTier *tier : shownTiers(pane)) {
            if (!tier->propsImg()->isShowingRemoteImage())
                return false;
        }
        return true;
    });
}

} // namespace

GALLERY_SCENE(props, sponsor_tiers, "Sponsor tiers: bought, free countdown, locked, claimed")
{
    showSponsorPane(stage, true);
}

GALLERY_SCENE(props, sponsor_tiers_none, "Sponsor tiers: a menu without tiers shows the activity-ended line")
{
    // With no tiers the list is empty, which is what brings up the ended line.
    showSponsorPane(stage, false);
}
