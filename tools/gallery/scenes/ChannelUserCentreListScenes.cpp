// The user centre's lists, each opened alone in its navigation controller over the sandbox as
// demo001: messages, game reservations and my reservations, activities, gift packs and
// server openings.
#include "Gallery.h"
#include "GallerySandbox.h"

#include "Animator.h"
#include "ShareVale.h"
#include "TJActivityVC.h"
#include "TJGiftVC.h"
#include "TJNavigationController.h"
#include "TJServerVC.h"
#include "TJSuMyOrderVC.h"
#include "TJSuOrderVC.h"
#include "TJUserMsgVC.h"
#include "Window.h"

namespace {

template <class Page>
Page *present(GalleryStage &stage, Page *page)
{
    Gallery::sandbox();
    ShareVale::sharedInstance()->setUserName(QStringLiteral("demo001"));
    TJNavigationController::presentAlone(page, Window::applicationWindow()->rootViewController(), false);
    Animator::shared().finishAll();
    stage.waitFor([page] { return !page->dataSource().isEmpty(); });
    // Row pictures come from the sandbox after the rows.
    stage.settle(400);
    return page;
}

} // namespace

GALLERY_SCENE(channelUserCentreLists, messages, "Message centre: unread messages with their dot")
{
    present(stage, new TJUserMsgVC);
}

GALLERY_SCENE(channelUserCentreLists, reservations, "Game reservations with welfare tags and discounts")
{
    present(stage, new TJSuOrderVC);
}

GALLERY_SCENE(channelUserCentreLists, my_reservations, "My reservations")
{
    present(stage, new TJSuMyOrderVC);
}

GALLERY_SCENE(channelUserCentreLists, activities, "Activities of the demo game")
{
    present(stage, new TJActivityVC);
}

GALLERY_SCENE(channelUserCentreLists, gift_packs, "Gift packs: one received with its code, the rest to receive")
{
    present(stage, new TJGiftVC);
}

GALLERY_SCENE(channelUserCentreLists, servers, "Server openings under the dynamic-opening note")
{
    present(stage, new TJServerVC);
}
