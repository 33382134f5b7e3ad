/*
 * Compares what the menus of each open props window mark as selected with the pane its content
 * controller shows. The controller's event id and row are the reference: first the tab strip is
 * held against them, then any open second-level menu. Disagreements, and a selected tab that can't
 * be seen whole, become findings of kind "tab". Nothing here changes the widgets.
 */
#include "TabCheck.h"

#include "NVJHMenuSubView.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPaneCell.h"
#include "NVPropsTabMenu.h"

namespace {

// Pixels a tab may stray past its column or strip from rounding design units to pixels.
constexpr int kSlack = 1;

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString place(const QRect &rect)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Maps into the screen's own coordinates, whose origin is its top-left corner; mapTo needs the
// screen to be an ancestor of the view.
QRect onScreen(const QWidget *view, const QWidget *screen)
{
    return QRect(view->mapTo(screen, QPoint(0, 0)), view->size());
}

// The part of view the screen shows: its frame cut by every view it lies in.
QRect inSight(const QWidget *view, const QWidget *screen)
{
    // Each ancestor can only shrink the rectangle: a view spanning x 80 to 119 inside a parent
    // spanning 0 to 99 keeps 80 to 99. If nothing is left in sight, the result is empty.
    QRect sight = onScreen(view, screen);
    for (const QWidget *above = view->parentWidget(); above && above != screen; above = above->parentWidget())
        sight &= onScreen(above, screen);
    return sight & screen->rect();
}

// The name of the menu's tab, or its id when no tab has it.
QString titleOf(NVPropsGiftWindow *window, const QString &menuId)
{
    for (const NVJHMenuItem &item : window->menu()->menuArray()) {
        if (item.menu_id == menuId)
            return item.menu_name;
    }
    return menuId;
}

// Returns without a finding when no pane is visible or it has no id, as there is then nothing to
// compare the tabs with.
void checkTabs(NVPropsGiftWindow *window, const QWidget *screen, QList<LayoutCheck::Finding> &findings)
{
    NVPropsContentController *content = window->content();
    const NVPropsPaneCell *pane = content->currentCell();
    const QString paneId = content->eventID();
    if (!pane || !pane->isVisible() || paneId.isEmpty())
        return;
    const QString paneTitle = quoted(titleOf(window, paneId));
    NVPropsTabMenu *menu = window->menu();
    const QRect strip = inSight(menu->view(), screen);
    // The whole tab must fit here, not just touch it: with a strip starting at x 100, a tab at 99
    // passes and one at 98 is out of sight.
    const QRect within = strip.adjusted(-kSlack, -kSlack, kSlack, kSlack);
    const auto wrongPane = [&](const QString &tab, const QString &where) {
        // The place goes into the finding's third field, outside text(), so a list entry matches
        // wherever the tab sits.
        findings.append({QStringLiteral("tab"), QStringLiteral("selected ") + quoted(tab) + QStringLiteral(" shows pane of ")
                                                    + paneTitle, where});
    };
    const auto outOfSight = [&](const QString &tab, const QString &where) {
        findings.append({QStringLiteral("tab"), QStringLiteral("selected ") + quoted(tab) + QStringLiteral(" out of sight"),
                         where + QStringLiteral(" past ") + place(strip)});
    };

    bool drawn = false;
    for (const NVPropsTabMenu::ShownTab &tab : menu->shownTabs()) {
        if (!tab.selected || !tab.view->isVisible())
            continue;
        // Set before the tab is judged, so a tab reported in this loop isn't reported again by the
        // fallback below.
        drawn = true;
        const QRect at = onScreen(tab.view, screen);
        // A wrong pane outranks a tab out of sight, so one tab gives at most one finding.
        if (tab.item.menu_id != paneId)
            wrongPane(tab.item.menu_name, place(at));
        else if (!within.contains(at))
            outOfSight(tab.item.menu_name, place(at));
    }
    if (drawn)
        return;
    // No tab in sight is drawn selected: the one the menu selected lies far off, or there is none.
    const int index = menu->selectedIndex();
    // Covers an index of -1 as well as one left past the end, such as 5 in a menu of five tabs.
    if (index < 0 || index >= menu->menuArray().size()) {
        findings.append({QStringLiteral("tab"), QStringLiteral("none selected for pane of ") + paneTitle, place(strip)});
        return;
    }
    const NVJHMenuItem &item = menu->menuArray().at(index);
    // Both branches report, since a selection with no visible tab is a finding even when its id
    // agrees. There is no view to measure, so the index stands in for the place.
    if (item.menu_id != paneId)
        wrongPane(item.menu_name, QStringLiteral("tab %1").arg(index));
    else
        outOfSight(item.menu_name, QStringLiteral("tab %1").arg(index));
}

// An open second-level menu belongs to the pane's menu and marks the tier the pane shows.
void checkTiers(NVPropsGiftWindow *window, const QWidget *screen, QList<LayoutCheck::Finding> &findings)
{
    NVPropsContentController *content = window->content();
    for (const NVJHMenuSubView *tiers : window->findChildren<NVJHMenuSubView *>()) {
        if (!tiers->isVisibleTo(screen) || tiers->menuInfo().list.isEmpty())
            continue;
        const QString where = place(onScreen(tiers, screen));
        // Rows are compared only once the menu ids agree, because a row number means something
        // only within its own menu.
        if (tiers->item().menu_id != content->eventID()) {
            findings.append({QStringLiteral("tab"), QStringLiteral("tiers of ") + quoted(tiers->item().menu_name)
                                                        + QStringLiteral(" open over pane of ")
                                                        + quoted(titleOf(window, content->eventID())),
                             where});
        } else if (tiers->selectedRow() != content->indexRow()) {
            // A row outside the list is written as its number, so -1 reads "-1" instead of
            // indexing out of range.
            const auto title = [tiers](qint64 row) {
                return row >= 0 && row < tiers->menuInfo().list.size() ? quoted(tiers->menuInfo().list.at(row).title)
                                                                        : QString::number(row);
            };
            findings.append({QStringLiteral("tab"), QStringLiteral("selected tier ") + title(tiers->selectedRow())
                                                        + QStringLiteral(" shows tier ") + title(content->indexRow()),
                             where});
        }
    }
}

} // namespace

namespace TabCheck {

QList<LayoutCheck::Finding> check(const QWidget *screen)
{
    QList<LayoutCheck::Finding> findings;
    // The search covers descendants at any depth but not the screen widget itself.
    for (NVPropsGiftWindow *window : screen->findChildren<NVPropsGiftWindow *>()) {
        if (window->isClosed() || !window->isVisibleTo(screen))
            continue;
        checkTabs(window, screen, findings);
        checkTiers(window, screen, findings);
    }
    return findings;
}

} // namespace TabCheck
