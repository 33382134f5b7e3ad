// The welfare and super turntable panes in the mall window, bound with the sandbox's seeded
// menus, in the form of the screen's orientation: as seeded, with the ended notice of an empty menu,
// with a prize's tip open, and the super turntable's track empty and full.
#include "Gallery.h"

#include "GallerySandbox.h"
#include "ImageView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVPieceTurnView.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPaneCell.h"
#include "NVSuperTurnTablePane.h"
#include "PropsSceneItems.h"
#include "Sandbox.h"
#include "SandboxData.h"

#include <QJsonArray>
#include <QPointer>

namespace {

// The seeded record of a menu, its pictures served by the gallery's sandbox.
QJsonObject seededMenu(const QString &menuId)
{
    // Read once for the scenes here; a failed load leaves an empty seed, and the record then
    // carries an empty items array.
    static const SeedProps seed = [] {
        QString error;
        const auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
        return data ? data->props : SeedProps();
    }();
    const QString base = Gallery::sandbox() ? Gallery::sandbox()->propsBase() : QString();
    // Takes the item by value and returns the changed copy, so the shared seed keeps its relative
    // paths and a second call does not prefix them twice.
    const auto absolute = [&base](QJsonObject item) {
        item.insert("icon", base + item.value("icon").toString());
        return item;
    };
    QJsonObject record = seed.menus.value(menuId);
    QJsonObject info = record.value("menu_info").toObject();
    QJsonArray items;
    for (const QJsonValue &item : info.value("items").toArray())
        items.append(absolute(item.toObject()));
    info.insert("items", items);
    // These two are single objects, unlike the items array. The contains check matters: without it
    // a menu lacking one of them would gain an entry holding just an icon address.
    for (const char *key : {"rare_items", "select_extra_items"}) {
        if (info.contains(key))
            info.insert(key, absolute(info.value(key).toObject()));
    }
    record.insert("menu_info", info);
    return record;
}

// The mall window on menuId bound with record, as a player opens it.
NVPropsPaneCell *showPane(GalleryStage &stage, const QString &menuId, const QJsonObject &record)
{
    // Each step passes null on, so a window that did not open or a cell without a turntable skips
    // the picture wait and goes straight to the final settle.
    NVPropsGiftWindow *window = PropsScenes::showMallMenu(stage, menuId, record);
    NVPropsPaneCell *cell = window ? window->content()->currentCell() : nullptr;
    NVTurnTablePane *pane = cell ? cell->findChild<NVTurnTablePane *>() : nullptr;
    if (pane) {
        // Guarded: a pane can go while its pictures load.
        QList<QPointer<ImageView>> pictures{pane->centerImg()};
        for (NVPieceTurnView *piece : pane->welfarecellArray())
            pictures << piece->icon();
        // The super turntable has one more picture to wait for; for the welfare one the cast gives
        // null.
        if (auto *super = qobject_cast<NVSuperTurnTablePane *>(pane))
            pictures << super->centerGift();
        // Pictures that are gone or have no address do not hold up the wait.
        stage.waitFor([pictures] {
            for (const QPointer<ImageView> &picture : pictures) {
                if (picture && !picture->imageURL().isEmpty() && !picture->isShowingRemoteImage())
                    return false;
            }
            return true;
        });
        // The pieces are asked to repaint once their icons are in. update() merely schedules the
        // paint, so the settle below has to follow it.
        for (NVPieceTurnView *piece : pane->welfarecellArray())
            piece->update();
    }
    stage.settle();
    return cell;
}

// Overwrites single keys of menu_info and leaves the others. The merge is shallow: passing an
// empty items array replaces the whole array, while a rare_items entry beside it stays. The record
// is a copy, so the caller's is untouched.
QJsonObject withInfo(QJsonObject record, const QJsonObject &changes)
{
    QJsonObject info = record.value("menu_info").toObject();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        info.insert(it.key(), it.value());
    record.insert("menu_info", info);
    return record;
}

} // namespace

GALLERY_SCENE(props_mall, welfare_turntable, "Welfare turntable: the seeded wheel, its rare prize and rules")
{
    showPane(stage, "12", seededMenu("12"));
}

GALLERY_SCENE(props_mall, welfare_turntable_tip, "Welfare turntable: the hub prize's tip and a claimed daily gift")
{
    QJsonObject record = seededMenu("12");
    // This flag belongs on the record itself, beside menu_info, so withInfo would put it in the
    // wrong place.
    record.insert("day_gift_get", 1);
    NVPropsPaneCell *cell = showPane(stage, "12", record);
    // Tapped after showPane has returned, when the wheel is bound and its pictures have been
    // waited for. The settle that follows gives the tip time to appear.
    if (NVTurnTablePane *pane = cell ? cell->findChild<NVTurnTablePane *>() : nullptr)
        pane->tapCenterImg();
    stage.settle();
}

GALLERY_SCENE(props_mall, welfare_turntable_ended, "Welfare turntable: a menu without prizes shows the ended notice")
{
    // Only the items are emptied; the rest of menu_info is still the seed's.
    showPane(stage, "12", withInfo(seededMenu("12"), {{"items", QJsonArray()}}));
}

GALLERY_SCENE(props_mall, super_turntable, "Super turntable: the seeded wheel, 9 of 10 draws towards the centre prize")
{
    showPane(stage, "13", seededMenu("13"));
}

GALLERY_SCENE(props_mall, super_turntable_full, "Super turntable: the track full, past its target")
{
    // Both counters are set together, 14 and 0, so the record does not mix a new count with the
    // other seeded one.
    showPane(stage, "13", withInfo(seededMenu("13"), {{"super_welfare_nums_use", 14}, {"super_welfare_nums", 0}}));
}

GALLERY_SCENE(props_mall, super_turntable_empty_track, "Super turntable: no draws yet, long rule text")
{
    // The title and rule text are set inside menu_info too. The rule is four lines joined by line
    // breaks, long enough to try the layout of its text.
    showPane(stage, "13",
             withInfo(seededMenu("13"),
                      {{"super_welfare_nums_use", 0},
                       {"title", "超级转盘·每日限时开放的大额充值专享活动"},
                       {"rule_content", "1.每充值98元获得1次超级抽奖机会。\n2.累计抽奖10次可领取中心大奖。\n3.抽奖次数每日0点清零，"
                                        "请在当日使用完毕。\n4.奖励将发放至角色邮箱。"}}));
}
