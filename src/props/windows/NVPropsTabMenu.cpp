#include "NVPropsTabMenu.h"

#include "Dispatch.h"
#include "ImageView.h"
#include "NVJHPropsGiftsViewModel.h"

#include <QPointer>
#include <algorithm>

NVJHPropsGiftsViewModel *NVPropsTabMenu::viewModel()
{
    if (!m_viewModel)
        m_viewModel = new NVJHPropsGiftsViewModel(this);
    return m_viewModel;
}

void NVPropsTabMenu::bindMeniWithArray(const QList<NVJHMenuItem> &menus, int index)
{
    // A re-binding (the window's, after a refresh) leaves the tabs as the player opened them:
    // an open tab stays open and keeps where it stands, so its second-level menu stays too.
    const QList<NVJHMenuItem> shown = m_menuArray;
    m_menuArray = menus;
    for (NVJHMenuItem &item : m_menuArray) {
        const auto old = std::find_if(shown.begin(), shown.end(),
                                      [&](const NVJHMenuItem &tab) { return tab.menu_id == item.menu_id; });
        if (old != shown.end()) {
            item.isExpand = old->isExpand;
            item.touchRect = old->touchRect;
        }
    }
    if (!m_menuArray.isEmpty()) {
        QPointer<NVPropsTabMenu> self(this);
        Dispatch::mainAsync([self, index] {
            if (!self || index < 0 || index >= self->m_menuArray.size())
                return;
            // A window opened at an entry far along its tabs shows that tab; a re-binding at the
            // same tab leaves the tabs where the player scrolled them.
            const bool moved = self->m_selectedIndex != index;
            self->reloadTabs();
            self->showSelected(index);
            if (moved)
                self->bringIntoView(index);
            self->m_selectedIndex = index;
            const NVJHMenuItem item = self->m_menuArray.at(index);
            self->reportSelection(item, index);
        });
    } else {
        reloadTabs();
    }
    refreshRedList();
}

void NVPropsTabMenu::refreshRedList()
{
    QPointer<NVPropsTabMenu> self(this);
    viewModel()->getBootRedlistStatusWithInfoModel(
        m_userInfo,
        [self](const QList<NVRedlistItem> &list) {
            if (!self)
                return;
            self->m_listArray = list;
            self->reloadTabs();
            if (self->m_selectedIndex >= 0)
                self->showSelected(self->m_selectedIndex);
        },
        nullptr);
}

void NVPropsTabMenu::applyRedDot(ImageView *hintImage, const QList<NVRedlistItem> &list, const QString &menuId)
{
    for (const NVRedlistItem &entry : list) {
        if (entry.menu_id == menuId)
            hintImage->setHidden(entry.red_status == 0);
    }
}

void NVPropsTabMenu::reportSelection(const NVJHMenuItem &item, int index)
{
    const SelectedBlock block = m_cellMenuSelectedBlock;
    if (block)
        block(item, index);
}
