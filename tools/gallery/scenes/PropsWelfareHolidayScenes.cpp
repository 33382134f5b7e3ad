// The holiday welfare pane in the gift window: the sandbox's seeded activity with a claimed,
// a claimable and a locked pack and one with more rewards than its area shows, a reward's
// tip, and the activity-ended line when the activity has no packs.
#include "Gallery.h"

#include "CollectionView.h"
#include "NVHolidayChildCell.h"
#include "NVHolidayWelfare.h"
#include "NVJHPropsButton.h"
#include "NVPropsContentController.h"
#include "NVPropsPaneCell.h"
#include "NVPropsGiftWindow.h"
#include "PropsSceneItems.h"
#include "PropsWelfareSceneItems.h"

#include <QJsonArray>

namespace {

// Builds the record the pane is shown. QJsonObject and QJsonArray hand out copies, so an edit
// reaches the menu only when each level is put back into its parent: item into items, items into
// pack, pack into packs, then list, menu_info and menu.
QJsonObject holidayMenu(bool withPacks)
{
    QJsonObject menu = PropsWelfareScenes::seededMenu(QStringLiteral("10"));
    QJsonObject info = menu.value(QStringLiteral("menu_info")).toObject();
    QJsonObject activity = info.value(QStringLiteral("list")).toObject();
    activity.insert(QStringLiteral("start_time"), QStringLiteral("2026-12-21 00:00"));
    activity.insert(QStringLiteral("end_time"), QStringLiteral("2026-12-28 23:59"));
    QJsonArray packs = activity.value(QStringLiteral("prop_list")).toArray();
    // A fourth pack with more rewards than its area shows at once.
    QJsonObject big = packs.last().toObject();
    // The copy of the last pack gets an id, title and total of its own, so it differs from the
    // pack it was taken from.
    big.insert(QStringLiteral("id"), QStringLiteral("10014"));
    big.insert(QStringLiteral("title"), QStringLiteral("充值648元"));
    big.insert(QStringLiteral("total_money"), QStringLiteral("648"));
    QJsonArray bigItems = big.value(QStringLiteral("items")).toArray();
    // The rewards of the first pack follow the ones copied from the last, which makes the list
    // longer than either alone.
    for (const QJsonValue &item : packs.first().toObject().value(QStringLiteral("items")).toArray())
        bigItems.append(item);
    big.insert(QStringLiteral("items"), bigItems);
    packs.append(big);
    // Pairs of is_open and is_get by pack position: 1/1 is claimed, 1/0 claimable and 0/0 locked.
    // With four packs, i = 1 gives the claimable one and i = 2 and 3 the locked ones; the modulo
    // keeps the index in range for a longer seed.
    const int states[][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 0}};
    for (int i = 0; i < packs.size(); ++i) {
        QJsonObject pack = packs.at(i).toObject();
        pack.insert(QStringLiteral("is_open"), states[i % 4][0]);
        pack.insert(QStringLiteral("is_get"), states[i % 4][1]);
        QJsonArray items = pack.value(QStringLiteral("items")).toArray();
        for (int k = 0; k < items.size(); ++k) {
            QJsonObject item = items.at(k).toObject();
            item.insert(QStringLiteral("icon"), PropsWelfareScenes::sandboxImage(item.value(QStringLiteral("icon")).toString()));
            items[k] = item;
        }
        pack.insert(QStringLiteral("items"), items);
        packs[i] = pack;
    }
    // Without packs the key stays and holds an empty array, while the activity keeps its start and
    // end time.
    activity.insert(QStringLiteral("prop_list"), withPacks ? packs : QJsonArray());
    info.insert(QStringLiteral("list"), activity);
    menu.insert(QStringLiteral("menu_info"), info);
    return menu;
}

void showHolidayPane(GalleryStage &stage, bool withPacks, bool tipped = false)
{
    NVPropsGiftWindow *window =
        PropsWelfareScenes::showWelfareMenu(stage, QStringLiteral("10"), holidayMenu(withPacks));
    if (!window)
        return;
    NVPropsPaneCell *pane = window->content()->currentCell();
    // The welfare view is looked up among the pane's descendants; if there is no pane or it holds
    // another kind of view, the scene ends here with the window as it stands.
    NVHolidayWelfare *welfare = pane ? pane->findChild<NVHolidayWelfare *>() : nullptr;
    if (!welfare)
        return;
    welfare->collectionView()->layoutIfNeeded();
    QList<NVJHPropsButton *> tiles;
    QList<NVHolidayChildCell *> cells;
    for (CollectionViewCell *cell : welfare->collectionView()->visibleCells()) {
        // The cast is unchecked, so this collection view may hold no cell class but
        // NVHolidayChildCell.
        cells << static_cast<NVHolidayChildCell *>(cell);
        tiles += cells.last()->tiles();
    }
    PropsScenes::waitForIcons(stage, tiles);
    if (tipped && !cells.isEmpty()) {
        // Sorting by index path makes the first cell the topmost visible pack, whatever order
        // visibleCells() returns.
        std::sort(cells.begin(), cells.end(), [](auto *a, auto *b) { return a->indexPath() < b->indexPath(); });
        // Clicks the second reward of that pack; when it has just one, index 1 is out of range and
        // the default, tile 0, is clicked.
        cells.first()->tiles().value(1, cells.first()->tiles().value(0))->click();
        stage.settle();
    }
}

} // namespace

GALLERY_SCENE(props, holiday_welfare, "Holiday welfare: a claimed, a claimable and two locked packs")
{
    showHolidayPane(stage, true);
}

GALLERY_SCENE(props, holiday_welfare_tip, "Holiday welfare: a tapped reward's tip")
{
    showHolidayPane(stage, true, true);
}

GALLERY_SCENE(props, holiday_welfare_none, "Holiday welfare: an activity without packs shows the activity-ended line")
{
    showHolidayPane(stage, false);
}
