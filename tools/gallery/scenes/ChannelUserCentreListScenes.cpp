// The user centre's lists as a player opens them over the sandbox as demo001: messages and
// game reservations from the mine page's shortcuts, my reservations from the reservations,
// and activities, gift packs and server openings on the welfare tab.
#include "Gallery.h"
#include "UserCentreScenes.h"

#include "Animator.h"
#include "Button.h"
#include "TJActivityVC.h"
#include "TJGiftVC.h"
#include "TJServerVC.h"
#include "TJSuMyOrderVC.h"
#include "TJSuOrderVC.h"
#include "TJSuTabBarVC.h"
#include "TJSuWelfareVC.h"
#include "TJUserMsgVC.h"

namespace {

// The mine page's shortcut tags.
constexpr int kMessages = 11;
constexpr int kReservations = 13;

template <class Page>
Page *ready(GalleryStage &stage, Page *page)
{
    Animator::shared().finishAll();
    if (!page)
        return nullptr;
    stage.waitFor([page] { return !page->dataSource().isEmpty(); });
    // Row pictures come from the sandbox after the rows.
    stage.settle(400);
    return page;
}

template <class Page>
Page *fromShortcut(GalleryStage &stage, int tag)
{
    TJSuUserVC *mine = UserCentreScenes::openMinePage(stage, QStringLiteral("demo001"));
    mine->shortcut(tag)->click();
    return ready(stage, UserCentreScenes::topPage<Page>(mine));
}

template <class Page>
void onWelfareTab(GalleryStage &stage, int index)
{
    auto *welfare = UserCentreScenes::openPagerTab<TJSuWelfareVC>(stage, TJSuTabBarVC::Welfare);
    ready(stage, qobject_cast<Page *>(UserCentreScenes::showPagerPage(stage, welfare, index)));
}

} // namespace

GALLERY_SCENE(channelUserCentreLists, messages, "Message centre: unread messages with their dot")
{
    fromShortcut<TJUserMsgVC>(stage, kMessages);
}

GALLERY_SCENE(channelUserCentreLists, reservations, "Game reservations with welfare tags and discounts")
{
    fromShortcut<TJSuOrderVC>(stage, kReservations);
}

GALLERY_SCENE(channelUserCentreLists, my_reservations, "My reservations")
{
    if (TJSuOrderVC *reservations = fromShortcut<TJSuOrderVC>(stage, kReservations)) {
        reservations->goToMyOrderVc();
        ready(stage, qobject_cast<TJSuMyOrderVC *>(reservations->navigationController()->topViewController()));
    }
}

GALLERY_SCENE(channelUserCentreLists, activities, "Activities of the demo game")
{
    onWelfareTab<TJActivityVC>(stage, 1);
}

GALLERY_SCENE(channelUserCentreLists, gift_packs, "Gift packs: one received with its code, the rest to receive")
{
    onWelfareTab<TJGiftVC>(stage, 2);
}

GALLERY_SCENE(channelUserCentreLists, servers, "Server openings under the dynamic-opening note")
{
    onWelfareTab<TJServerVC>(stage, 3);
}
