#pragma once

#include "NVJHMenuItem.h"
#include "NVJSuperRoleModel.h"
#include "NVRedlistData.h"
#include "ViewController.h"

#include <QList>
#include <functional>

class ImageView;
class NVJHPropsGiftsViewModel;
class QWidget;

// What the tab menus of the props windows share, in either orientation: the tabs, the red
// list, the selected tab, and the selection reported to the window. A binding selects its
// tab on the next turn of the main queue, so the window's own opening work comes first.
class NVPropsTabMenu : public ViewController
{
    Q_OBJECT
public:
    using SelectedBlock = std::function<void(const NVJHMenuItem &item, int index)>;

    const QList<NVJHMenuItem> &menuArray() const { return m_menuArray; }
    const QList<NVRedlistItem> &listArray() const { return m_listArray; }
    // The tab selected last, or -1.
    int selectedIndex() const { return m_selectedIndex; }
    // A tab that has a view now, as the player sees it: its menu, whether it is drawn as the
    // selected tab, and its view (which may lie past the edge of the column or strip).
    struct ShownTab {
        NVJHMenuItem item;
        bool selected;
        const QWidget *view;
    };
    // The tabs that have views now: those in sight and one either side.
    virtual QList<ShownTab> shownTabs() const = 0;
    NVJHPropsGiftsViewModel *viewModel();
    void setUserInfo(const NVJSuperRoleModel &userInfo) { m_userInfo = userInfo; }
    void setCellMenuSelectedBlock(SelectedBlock block) { m_cellMenuSelectedBlock = std::move(block); }
    // Whether every tab wears the discount art (the super-discount window) rather than the
    // menu art: one look for the tabs of a window, so that only the selected tab reads as selected.
    void setDiscountLook(bool discount) { m_discountLook = discount; }
    bool discountLook() const { return m_discountLook; }

    // Shows the tabs, refreshes the red dots at once and selects the tab at index on the next
    // turn. A tab shown already keeps whether it is open and where it stands.
    void bindMeniWithArray(const QList<NVJHMenuItem> &menus, int index);
    // Scrolls the tabs, without animation, so that the tab at index shows whole near the middle.
    void revealTab(int index) { bringIntoView(index); }
    // Fetches the red list; a successful reply redraws the tabs with their dots.
    void refreshRedList();

    // A tab's red dot: shown for an entry of its menu with red_status not 0, hidden for 0,
    // left as it is without an entry.
    static void applyRedDot(ImageView *hintImage, const QList<NVRedlistItem> &list, const QString &menuId);

protected:
    // Redraws every tab from menuArray and the red list.
    virtual void reloadTabs() = 0;
    // Shows the tab at index as the selected one, without animation or scrolling.
    virtual void showSelected(int index) = 0;
    // Scrolls the tabs, without animation, so that the tab at index shows whole; tabs that
    // all show at once need nothing.
    virtual void bringIntoView(int index) { Q_UNUSED(index); }

    NVJHMenuItem &itemAt(int index) { return m_menuArray[index]; }
    void setSelectedIndex(int index) { m_selectedIndex = index; }
    // Reports a selection; the window it reaches may close inside.
    void reportSelection(const NVJHMenuItem &item, int index);

private:
    QList<NVJHMenuItem> m_menuArray;
    QList<NVRedlistItem> m_listArray;
    int m_selectedIndex = -1;
    bool m_discountLook = false;
    NVJHPropsGiftsViewModel *m_viewModel = nullptr;
    NVJSuperRoleModel m_userInfo;
    SelectedBlock m_cellMenuSelectedBlock;
};
