// The resource store (mall menu 11) in the mall window, bound with the sandbox's seeded tiers
// in each of their states; tier and item pictures come from the sandbox.
#include "Gallery.h"
#include "GallerySandbox.h"

#include "ImageView.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVMallPanes.h"
#include "NVPorPropsBtn.h"
#include "NVPorResourceCabinetCell.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsWindows.h"
#include "NVResourceBtn.h"
#include "NVResourceCabinetCell.h"
#include "Sandbox.h"
#include "SandboxData.h"
#include "ScrollView.h"

#include <QJsonArray>
#include <QPointer>

namespace {

// Picture addresses of the seed made absolute on the gallery's sandbox.
QJsonValue served(const QJsonValue &value, const QString &base)
{
    // Objects and arrays are walked recursively on copies, so nested picture paths are rewritten
    // and the input stays as it was. Numbers, booleans, nulls and other strings fall through to
    // the last return unchanged.
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = served(it.value(), base);
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (QJsonValueRef element : array)
            element = served(element, base);
        return array;
    }
    // The prefix test leaves titles, ids and addresses that are already absolute alone. With an
    // empty base the path comes back as it went in.
    if (value.isString() && value.toString().startsWith(QLatin1String("/images/")))
        return base + value.toString();
    return value;
}

// The seeded store with each tier's flags changed by change(index, tier).
QJsonObject storeMenu(const std::function<void(int, QJsonObject &)> &change, qint64 dayGiftGet = 0)
{
    // Loaded on the first call and shared by the later ones. A failed load leaves an empty seed,
    // and the menu then has an empty list.
    static const SeedProps seed = [] {
        QString error;
        const auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
        return data ? data->props : SeedProps();
    }();
    Sandbox *services = Gallery::sandbox();
    QJsonObject menu = served(seed.menus.value("11"), services ? services->propsBase() : QString()).toObject();
    QJsonObject info = menu.value("menu_info").toObject();
    QJsonArray list = info.value("list").toArray();
    for (int i = 0; i < list.size(); ++i) {
        // Qt's JSON values are copies, so a change to tier shows up in the menu only because it is
        // written back step by step: tier into list, list into info, info into menu.
        QJsonObject tier = list.at(i).toObject();
        change(i, tier);
        list[i] = tier;
    }
    info.insert("list", list);
    menu.insert("menu_info", info);
    menu.insert("day_gift_get", dayGiftGet);
    return menu;
}

// Opens the mall window on its first menu, binds the given record in place of whatever the window
// holds, selects the tier at slot and returns once the pictures are in. It gives up quietly if
// there is no window or the pane is of neither known form.
void showStore(GalleryStage &stage, const QJsonObject &menu, int slot)
{
    NVMallPanes::registerPanes();
    const QList<NVJHMenuItem> menus{{"11", "资源商城"}, {"12", "福利转盘"}, {"13", "超级转盘"}, {"14", "赞助特权"},
                                    {"15", "在线转盘"}};
    NVJSuperRoleModel role;
    role.game_id = "1001";
    role.service_id = "S1";
    role.role_name = "勇者";
    NVPropsWindows::shared().showWindow("2", role, menus, 0, {});
    // value(0) gives null when no window of this kind is open, which the check below turns into an
    // early return.
    NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows("2").value(0);
    if (!window)
        return;
    stage.settle(50);
    NVJHPropsGiftsViewModel model;
    // The record is stored under the same id as menus.first(), the item it is bound with below.
    model.setEventDataModelWithID("11", menu);
    window->bindViewWithItem(menus.first(), model.mDict(), 0);
    NVPropsContentController *controller = window->content();

    NVResourceCabinet *cabinet = nullptr;
    // Guarded: the window may rebind its pane while the pictures load.
    QList<QPointer<ImageView>> pictures;
    // The pane comes in one of two classes, and the cast tells which. The first has a single prop
    // picture; the second has a tile for each prop in its two scroll areas, so the tiles are
    // gathered from there.
    if (auto *pane = dynamic_cast<NVResourceCabinetCell *>(controller->currentCell())) {
        cabinet = pane->cabinet();
        pictures << pane->propsImg();
    } else if (auto *pane = dynamic_cast<NVPorResourceCabinetCell *>(controller->currentCell())) {
        cabinet = pane->cabinet();
        for (ScrollView *area : {pane->getnowScrollView(), pane->getdayScrollView()}) {
            for (NVPorPropsBtn *tile : area->contentView()->findChildren<NVPorPropsBtn *>())
                pictures << tile->icon();
        }
    }
    if (!cabinet)
        return;
    // Slot 0 leaves the selection that binding made, and a slot past the last button is ignored.
    // Slots count from zero, so 3 taps the fourth tier.
    if (slot > 0 && slot < cabinet->welfarecellArray().size())
        cabinet->tapResourcePropsView(cabinet->welfarecellArray().at(slot));
    // Hidden buttons are left out, so the wait does not depend on pictures nobody sees.
    for (NVResourceBtn *button : cabinet->welfarecellArray()) {
        if (!button->isHidden())
            pictures << button->icon();
    }
    // A picture that was destroyed or has no address counts as done; one with an address holds the
    // wait until its remote image shows. The list is captured by value, so the check keeps its own
    // guarded pointers.
    stage.waitFor([pictures] {
        for (const QPointer<ImageView> &picture : pictures) {
            if (picture && !picture->imageURL().isEmpty() && !picture->isShowingRemoteImage())
                return false;
        }
        return true;
    });
    stage.settle(400);
}

} // namespace

GALLERY_SCENE(props_mall, store_locked, "Resource store: a locked tier counting down to its free activation")
{
    // The empty change keeps the flags as seeded.
    showStore(stage, storeMenu([](int, QJsonObject &) {}), 0);
}

GALLERY_SCENE(props_mall, store_active, "Resource store: an open tier to claim, the fourth tier selected unbought")
{
    // Index 1 is the second tier, which is opened, while slot 3 selects the fourth, whose flags
    // stay as seeded.
    const QJsonObject menu = storeMenu([](int i, QJsonObject &tier) {
        if (i == 1)
            tier.insert("is_open", 1);
    });
    showStore(stage, menu, 3);
}

GALLERY_SCENE(props_mall, store_claimed, "Resource store: a bought tier claimed today, the daily gift taken")
{
    // The second tier gets all three flags and is also the one selected. The trailing 1 is
    // dayGiftGet, which goes on the menu itself and not on a tier.
    const QJsonObject menu = storeMenu(
        [](int i, QJsonObject &tier) {
            if (i == 1) {
                tier.insert("is_buy", 1);
                tier.insert("is_open", 1);
                tier.insert("prop_get", 1);
            }
        },
        1);
    showStore(stage, menu, 1);
}

GALLERY_SCENE(props_mall, store_ended, "Resource store: no tiers, the activity-ended line")
{
    // The whole menu_info is replaced, so whatever else the seed keeps there goes along with the
    // tiers.
    QJsonObject menu = storeMenu([](int, QJsonObject &) {});
    menu.insert("menu_info", QJsonObject{{"list", QJsonArray()}});
    showStore(stage, menu, 0);
}
