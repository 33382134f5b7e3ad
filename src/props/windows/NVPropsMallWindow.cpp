/*
 * Answers what the mall's panes report: kind 1 reloads the menu, kind 7 orders a tier, and other
 * kinds are dropped, as is everything once the window is closed. A bind shows the menu's art
 * before the base window binds the pane.
 */
#include "NVPropsMallWindow.h"

#include "Log.h"
#include "NVResourcesPropsModel.h"

NVPropsMallWindow::NVPropsMallWindow(bool landscape)
    : NVPropsGiftWindow(landscape)
{
}

void NVPropsMallWindow::handleSubviewEvenType(qint64 kind, const QVariant &payload)
{
    if (isClosed())
        return;
    switch (kind) {
    case 1:
        reloadAndRebindMenu();
        break;
    case 7: {
        if (!payload.canConvert<RPList>()) {
            qCWarning(lcProps) << "mall order without a tier dropped";
            return;
        }
        const RPList tier = payload.value<RPList>();
        // Menu and role are copied now, so a later menu switch cannot move the order to another
        // menu.
        const QString menuId = shownItem().menu_id;
        const NVJSuperRoleModel role = userInfo();
        order(tier.ID, tier.title, tier.money, [this, menuId, tier, role](auto success, auto failure) {
            viewModel()->postInfiniteOrderMenuID(menuId, tier, role, success, failure);
        });
        break;
    }
    default:
        break;
    }
}

void NVPropsMallWindow::bindViewWithItem(const NVJHMenuItem &item, const NVMenuTable &data, qint64 subViewIndex)
{
    showMenuArt(item, data);
    NVPropsGiftWindow::bindViewWithItem(item, data, subViewIndex);
}
