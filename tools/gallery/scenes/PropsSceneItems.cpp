#include "PropsSceneItems.h"

#include "GallerySandbox.h"
#include "ImageView.h"
#include "NVJHPropsButton.h"
#include "Sandbox.h"

namespace PropsScenes {

QList<Items> rewards(int count)
{
    struct Prop {
        const char *file;
        const char *name;
        qint64 amount;
        const char *desc;
    };
    static const Prop props[] = {
        {"yuanbao.svg", "元宝", 888, "可在商城购买道具"},
        {"coin.svg", "金币", 100000, "通用货币"},
        {"enhance_stone.svg", "强化石", 20, "用于强化装备的珍贵材料，强化等级越高成功率越低，失败时不会损坏装备。"},
        {"exp_pill.svg", "经验丹", 5, "使用后获得大量经验"},
        {"treasure_chest.svg", "至尊宝箱", 1, "打开后随机获得以下奖励之一：神兵碎片、坐骑进阶丹、大量元宝或稀有时装，"
                                                "开启需要角色等级达到三十级。"},
        {"stamina_potion.svg", "体力药水", 10, "恢复60点体力"},
        {"weapon_shard.svg", "神兵碎片", 66, "集齐碎片可合成神兵"},
        {"refine_stone.svg", "精炼石", 3, "用于精炼装备"},
        {"mount_pill.svg", "坐骑进阶丹·传说", 2, "坐骑进阶必备"},
    };
    Sandbox *services = Gallery::sandbox();
    QList<Items> items;
    for (int i = 0; i < count; ++i) {
        const Prop &prop = props[i % std::size(props)];
        Items item;
        item.name = QString::fromUtf8(prop.name);
        item.amount = prop.amount;
        item.desc = QString::fromUtf8(prop.desc);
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

} // namespace PropsScenes
