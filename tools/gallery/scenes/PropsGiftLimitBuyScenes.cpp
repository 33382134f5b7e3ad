// The limit-buy packs in the gift window: the sandbox's seeded offers counting down, one of
// them bought, and the notice for a level that unlocks no pack yet.
#include "Gallery.h"

#include "PropsGiftSceneWindow.h"

#include <QJsonArray>

namespace {

QJsonObject limitBuyMenu(bool withPacks)
{
    QJsonObject menu = PropsGiftScenes::seedMenu(QStringLiteral("7"));
    QJsonObject info = menu.value(QStringLiteral("menu_info")).toObject();
    QJsonArray list = withPacks ? info.value(QStringLiteral("list")).toArray() : QJsonArray();
    if (list.size() > 1) {
        QJsonObject bought = list.at(1).toObject();
        bought.insert(QStringLiteral("is_buy"), 1);
        list[1] = bought;
    }
    info.insert(QStringLiteral("list"), list);
    menu.insert(QStringLiteral("menu_info"), info);
    return menu;
}

} // namespace

GALLERY_SCENE(props, limit_buy, "Limit-buy packs: offers counting down, one bought")
{
    PropsGiftScenes::showGiftPane(stage, QStringLiteral("7"), limitBuyMenu(true));
}

GALLERY_SCENE(props, limit_buy_none, "Limit-buy packs: no pack for the player's level")
{
    PropsGiftScenes::showGiftPane(stage, QStringLiteral("7"), limitBuyMenu(false));
}
