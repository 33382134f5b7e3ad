// The props pop-ups over the game: the reward pop-up with a short and a scrolling row of prop
// tiles, the limited-time offer, the lucky gift, the nothing-set-up notice and the level gift
// with a few items and with more than its strip shows. Prop pictures come from the sandbox.
#include "Gallery.h"
#include "PropsSceneItems.h"

#include "NVCommonGiftView.h"
#include "NVJHLimitBuyPopView.h"
#include "NVJHLimitTimePopView.h"
#include "NVJHLuckyGiftView.h"
#include "NVJHNoSetPopView.h"
#include "NVJHPropsButton.h"
#include "NVPropsPopUps.h"

namespace {

using PropsScenes::rewards;
using PropsScenes::waitForIcons;

void showRewards(GalleryStage &stage, int count)
{
    auto *view = new NVCommonGiftView;
    view->binData(rewards(count));
    view->show();
    waitForIcons(stage, view->tiles());
}

void showLevelGift(GalleryStage &stage, int count)
{
    NVJHLimitBuyPopView *view = NVPropsPopUps::showLimitBuyPop(rewards(count), {});
    waitForIcons(stage, view->tiles());
}

} // namespace

GALLERY_SCENE(props, reward_three, "Reward pop-up: three rewards")
{
    showRewards(stage, 3);
}

GALLERY_SCENE(props, reward_nine, "Reward pop-up: nine rewards, the row scrolls")
{
    showRewards(stage, 9);
}

GALLERY_SCENE(props, limit_time, "Limited-time offer")
{
    NVPropsPopUps::showLimitTimePop({});
}

GALLERY_SCENE(props, lucky_gift, "Lucky gift")
{
    NVPropsPopUps::showLuckyGift({});
}

GALLERY_SCENE(props, no_set, "Nothing set up")
{
    NVPropsPopUps::showNoSetPop();
}

GALLERY_SCENE(props, level_gift_three, "Level gift: three items from the right")
{
    showLevelGift(stage, 3);
}

GALLERY_SCENE(props, level_gift_eight, "Level gift: eight items, scrolled to the first")
{
    showLevelGift(stage, 8);
}
