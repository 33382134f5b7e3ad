// The props pop-ups over the game: the reward pop-up with a short and a scrolling row of prop
// tiles, the limited-time offer, the lucky gift, the nothing-set-up notice and the level gift
// with a few items and with more than its strip shows. Prop pictures come from the sandbox.
#include "Gallery.h"
#include "GallerySandbox.h"

#include "ImageView.h"
#include "NVCommonGiftView.h"
#include "NVJHLimitBuyPopView.h"
#include "NVJHLimitTimePopView.h"
#include "NVJHLuckyGiftView.h"
#include "NVJHNoSetPopView.h"
#include "NVJHPropsButton.h"
#include "NVPropsPopUps.h"
#include "Sandbox.h"

namespace {

QList<Items> rewards(int count)
{
    struct Prop {
        const char *file;
        const char *name;
        qint64 amount;
    };
    static const Prop props[] = {
        {"yuanbao.svg", "元宝", 888},         {"coin.svg", "金币", 100000},
        {"enhance_stone.svg", "强化石", 20},  {"exp_pill.svg", "经验丹", 5},
        {"treasure_chest.svg", "至尊宝箱", 1}, {"stamina_potion.svg", "体力药水", 10},
        {"weapon_shard.svg", "神兵碎片", 66}, {"refine_stone.svg", "精炼石", 3},
        {"mount_pill.svg", "坐骑进阶丹·传说", 2},
    };
    Sandbox *services = Gallery::sandbox();
    QList<Items> items;
    for (int i = 0; i < count; ++i) {
        const Prop &prop = props[i % std::size(props)];
        Items item;
        item.name = QString::fromUtf8(prop.name);
        item.amount = prop.amount;
        if (services)
            item.icon = services->propsBase() + QStringLiteral("/images/") + QString::fromLatin1(prop.file);
        items << item;
    }
    return items;
}

void waitForIcons(GalleryStage &stage, const QList<NVJHPropsButton *> &tiles)
{
    stage.waitFor([tiles] {
        for (NVJHPropsButton *tile : tiles) {
            if (!tile->model().icon.isEmpty() && !tile->icon()->isShowingRemoteImage())
                return false;
        }
        return true;
    });
}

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
