// The online-time turntable pane in the mall window: its rules in every state next to the wheel
// of eight prizes, the mail bar sending after a prize pop-up was closed, and the notice of
// a menu without prizes. Prop pictures come from the sandbox.
#include "Gallery.h"
#include "PropsSceneItems.h"

#include "ImageView.h"
#include "Label.h"
#include "NVBugTurnTable.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVPieceTurnView.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPaneCell.h"
#include "UIViewExtension.h"

#include <QJsonArray>

namespace {

// One prize as the JSON object the menu carries, used for the wheel's prizes and the rare one
// alike.
QJsonObject item(const Items &prop)
{
    return QJsonObject{{"name", prop.name}, {"amount", prop.amount}, {"desc", prop.desc}, {"icon", prop.icon}};
}

// The menu_info list is a single object here, not an array of tiers as in the gift menus. With
// prizes at 0 only items is empty; the rules and the rare prize stay.
QJsonObject menu(int prizes)
{
    QJsonArray items;
    for (const Items &prop : PropsScenes::rewards(prizes))
        items.append(item(prop));
    // Two rules claimed, one open and unclaimed, two locked. The first has no online_times, unlike
    // the others.
    const QJsonArray rules{
        QJsonObject{{"id", "1"}, {"get_nums", 1}, {"is_open", 1}, {"is_get", 1}},
        QJsonObject{{"id", "2"}, {"online_times", "5"}, {"get_nums", 1}, {"is_open", 1}, {"is_get", 1}},
        QJsonObject{{"id", "3"}, {"online_times", "15"}, {"get_nums", 2}, {"is_open", 1}, {"is_get", 0}},
        QJsonObject{{"id", "4"}, {"online_times", "30"}, {"get_nums", 2}, {"is_open", 0}, {"is_get", 0}},
        QJsonObject{{"id", "5"}, {"online_times", "60"}, {"get_nums", 3}, {"is_open", 0}, {"is_get", 0}},
    };
    // The rare prize is the last of five rewards whatever the number of prizes, so last() is not
    // called on an empty list when prizes is 0.
    const QJsonObject list{{"title", "在线转盘"},
                           {"bugs_nums", 3},
                           {"items", items},
                           {"rare_items", item(PropsScenes::rewards(5).last())},
                           {"rules", rules}};
    return QJsonObject{{"menu_id", "15"},
                       {"rule_1", "在线时长每日0点重置。"},
                       {"rule_2", "领取的抽奖次数当日有效。"},
                       {"menu_info", QJsonObject{{"list", list}}}};
}

// The mall window on the online-time turntable, bound with the menu of prizes.
NVBugTurnTable *showPane(GalleryStage &stage, int prizes)
{
    // Null when the window does not open or its pane holds no turntable, so callers check before
    // using the result.
    NVPropsGiftWindow *window = PropsScenes::showMallMenu(stage, "15", menu(prizes));
    NVPropsPaneCell *pane = window ? window->content()->currentCell() : nullptr;
    NVBugTurnTable *turn = pane ? pane->findChild<NVBugTurnTable *>() : nullptr;
    if (!turn)
        return nullptr;
    // Skipped for an empty menu, which has no prize pictures to wait for.
    if (prizes > 0) {
        stage.waitFor([turn] {
            for (NVPieceTurnView *piece : turn->welfarecellArray()) {
                if (!piece->icon()->isShowingRemoteImage())
                    return false;
            }
            return turn->centerImg()->isShowingRemoteImage();
        });
        // Repaints each piece once all pictures are in, so the wheel is drawn with them.
        for (NVPieceTurnView *piece : turn->welfarecellArray())
            piece->update();
    }
    return turn;
}

} // namespace

GALLERY_SCENE(props, bug_turntable, "Online-time turntable: rules claimed, open and locked beside the wheel")
{
    showPane(stage, 8);
}

GALLERY_SCENE(props, bug_turntable_mail, "Online-time turntable: the mail bar sending after the prizes were closed")
{
    NVBugTurnTable *turn = showPane(stage, 8);
    if (!turn)
        return;
    // The bar is put up by hand, with no mail sent. Its progress is set to 60% of the background's
    // width: 120 for a background 200 wide.
    turn->mailBg()->show();
    turn->mailTips()->show();
    UIViewExtension::setWidth(turn->progressBg(), UIViewExtension::width(turn->mailBg()) * 0.6);
}

// With 0 prizes the pane returns without waiting for pictures.
GALLERY_SCENE(props, bug_turntable_ended, "Online-time turntable: a menu without prizes shows the ended notice")
{
    showPane(stage, 0);
}
