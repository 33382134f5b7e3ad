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

} // namespace PropsScenes
