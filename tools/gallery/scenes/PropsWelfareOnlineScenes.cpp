// The online-time welfare pane in the gift window: the sandbox's seeded tiers with 40 minutes
// online and 30 yuan charged today (claimed, claimable and locked cells), a reward's tip, and
// the activity-ended line when the menu has no tiers.
#include "Gallery.h"

#include "NVJHPropsButton.h"
#include "NVOWChildCell.h"
#include "NVOnlineWelfare.h"
#include "NVPropsContentController.h"
#include "NVPropsPaneCell.h"
#include "NVPropsGiftWindow.h"
#include "PropsSceneItems.h"
#include "PropsWelfareSceneItems.h"
#include "TableView.h"

#include <QJsonArray>
#include <QPointer>

namespace {

// Builds the record of the online-time menu, setting the claim state of each cell by its tier and
// its place in the tier. The JSON values are copies, so rule, pay_rules, tier and list are each
// written back after the edit.
QJsonObject onlineMenu(bool withTiers)
{
    QJsonObject menu = PropsWelfareScenes::seededMenu(QStringLiteral("8"));
    QJsonObject info = menu.value(QStringLiteral("menu_info")).toObject();
    // The time is in seconds, as a string: 2400 / 60 = 40 minutes.
    info.insert(QStringLiteral("online_times"), QStringLiteral("2400"));
    info.insert(QStringLiteral("total_money"), QStringLiteral("30"));
    QJsonArray tiers = info.value(QStringLiteral("list")).toArray();
    for (int t = 0; t < tiers.size(); ++t) {
        QJsonObject tier = tiers.at(t).toObject();
        QJsonArray rules = tier.value(QStringLiteral("pay_rules")).toArray();
        for (int c = 0; c < rules.size(); ++c) {
            QJsonObject rule = rules.at(c).toObject();
            // Open cells are the first two of the first two tiers; a third tier or a third cell
            // stays locked.
            const bool open = t < 2 && c < 2;
            rule.insert(QStringLiteral("is_open"), open ? 1 : 0);
            // The && binds before the ?:, so a cell that is not open is never marked as claimed.
            // Cells (0,0), (0,1) and (1,0) come out claimed, (1,1) is open but unclaimed and thus
            // claimable, and the rest are 0/0.
            rule.insert(QStringLiteral("is_get"), open && (t == 0 || c == 0) ? 1 : 0);
            // Here items is a single object, one reward for each rule, not an array as in the
            // holiday packs.
            QJsonObject items = rule.value(QStringLiteral("items")).toObject();
            items.insert(QStringLiteral("icon"), PropsWelfareScenes::sandboxImage(items.value(QStringLiteral("icon")).toString()));
            rule.insert(QStringLiteral("items"), items);
            rules[c] = rule;
        }
        tier.insert(QStringLiteral("pay_rules"), rules);
        tiers[t] = tier;
    }
    // Without tiers the list is present but empty; the online time and the charged total stay set.
    info.insert(QStringLiteral("list"), withTiers ? tiers : QJsonArray());
    menu.insert(QStringLiteral("menu_info"), info);
    return menu;
}

// Shows the pane; with tipped, the tip of the second tier's first reward.
void showOnlinePane(GalleryStage &stage, bool withTiers, bool tipped = false)
{
    NVPropsGiftWindow *window = PropsWelfareScenes::showWelfareMenu(stage, QStringLiteral("8"), onlineMenu(withTiers));
    if (!window)
        return;
    QPointer<NVPropsPaneCell> pane = window->content()->currentCell();
    NVOnlineWelfare *welfare = pane ? pane->findChild<NVOnlineWelfare *>() : nullptr;
    if (!welfare)
        return;
    welfare->tableView()->layoutIfNeeded();
    QList<NVJHPropsButton *> tiles;
    QList<NVOWChildCell *> rows;
    for (TableViewCell *cell : welfare->tableView()->visibleCells()) {
        // The cast is unchecked: each cell of this table has to be an NVOWChildCell.
        rows << static_cast<NVOWChildCell *>(cell);
        tiles += rows.last()->listArray();
    }
    PropsScenes::waitForIcons(stage, tiles);
    // The tip needs a second visible row, as index 1 is read below; with fewer rows the pane is
    // left without a tip.
    if (tipped && rows.size() > 1) {
        // The rows are put in index path order first, so that rows.at(1) is the second tier and
        // not just the second cell returned.
        std::sort(rows.begin(), rows.end(), [](NVOWChildCell *a, NVOWChildCell *b) { return a->indexPath() < b->indexPath(); });
        rows.at(1)->listArray().first()->click();
        stage.settle();
    }
}

} // namespace

GALLERY_SCENE(props, online_welfare, "Online-time welfare: claimed, claimable and locked cells of each tier")
{
    showOnlinePane(stage, true);
}

GALLERY_SCENE(props, online_welfare_tip, "Online-time welfare: a tapped reward's tip")
{
    showOnlinePane(stage, true, true);
}

GALLERY_SCENE(props, online_welfare_none, "Online-time welfare: a menu without tiers shows the activity-ended line")
{
    showOnlinePane(stage, false);
}
