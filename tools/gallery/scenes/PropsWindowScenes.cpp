// The gift window over the game with each menu of the gift group on its base pane, in the
// form of the screen's orientation. The panes are bound with the sandbox's seeded menus.
#include "Gallery.h"

#include "NVJHPropsGiftsViewModel.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsTabMenu.h"
#include "NVPropsWindows.h"
#include "Sandbox.h"
#include "SandboxData.h"

namespace {

const QStringList kGiftMenus{"2", "3", "4", "5", "6", "7", "8", "9", "10"};
const QStringList kGiftNames{"限时礼包", "特权礼包", "超值特权", "尊享特权", "累充豪礼",
                             "限购礼包", "在线福利", "每日福利", "节日福利"};

NVMenuTable seededMenus()
{
    static const SeedProps seed = [] {
        QString error;
        const auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
        return data ? data->props : SeedProps();
    }();
    NVJHPropsGiftsViewModel model;
    for (const QString &id : kGiftMenus)
        model.setEventDataModelWithID(id, seed.menus.value(id));
    return model.mDict();
}

void showGiftWindow(GalleryStage &stage, int position)
{
    QList<NVJHMenuItem> menus;
    for (int i = 0; i < kGiftMenus.size(); ++i)
        menus.append({kGiftMenus.at(i), kGiftNames.at(i)});
    NVJSuperRoleModel role;
    role.game_id = "1001";
    role.service_id = "S1";
    role.role_name = "勇者";
    NVPropsWindows::shared().showWindow("1", role, menus, 0, {});
    NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows().value(0);
    if (!window)
        return;
    stage.settle(50);
    window->menu()->bindMeniWithArray(menus, position);
    stage.settle(50);
    window->content()->bindViewWithEvent(kGiftMenus.at(position), seededMenus(), 0);
}

const bool added = [] {
    for (int i = 0; i < kGiftMenus.size(); ++i) {
        const QString id = kGiftMenus.at(i);
        Gallery::scenes().push_back(
            GalleryScene{QStringLiteral("props_window"), QStringLiteral("menu_") + id,
                         QStringLiteral("Gift window: menu %1 (%2) on its base pane").arg(id, kGiftNames.at(i)),
                         [i](GalleryStage &stage) { showGiftWindow(stage, i); }});
    }
    return true;
}();

} // namespace
