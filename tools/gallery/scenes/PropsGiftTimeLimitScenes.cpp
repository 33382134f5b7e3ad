// The time-limited gifts in the gift window: the sandbox's seeded packs (all given, two to
// choose with one chosen, and a bought one), the optional-prop chooser, and the
// activity-ended line when the menu has no packs.
#include "Gallery.h"

#include "NVJHFixButton.h"
#include "NVJHOptionalGiftView.h"
#include "NVPropsPaneCell.h"
#include "NVTimeLimitChildCell.h"
#include "PropsGiftSceneWindow.h"
#include "TableView.h"
#include "Window.h"

#include <QJsonArray>

namespace {

// The seed with its last pack bought.
QJsonObject timeLimitMenu(bool withPacks)
{
    QJsonObject menu = PropsGiftScenes::seedMenu(QStringLiteral("2"));
    QJsonObject info = menu.value(QStringLiteral("menu_info")).toObject();
    QJsonArray list = withPacks ? info.value(QStringLiteral("list")).toArray() : QJsonArray();
    if (!list.isEmpty()) {
        // The first pack gives an optional prop outright beside its fixed ones, as packs that
        // choose nothing may: the plus after its fixed props joins the two.
        QJsonObject first = list.first().toObject();
        const QJsonArray pool = list.size() > 1 ? list.at(1).toObject().value(QStringLiteral("optional_gift")).toArray()
                                                : QJsonArray();
        if (first.value(QStringLiteral("optional_gift")).toArray().isEmpty() && !pool.isEmpty()) {
            first.insert(QStringLiteral("optional_gift"), QJsonArray{pool.first()});
            list[0] = first;
        }
        QJsonObject last = list.last().toObject();
        last.insert(QStringLiteral("is_buy"), 1);
        list[list.size() - 1] = last;
    }
    info.insert(QStringLiteral("list"), list);
    menu.insert(QStringLiteral("menu_info"), info);
    return menu;
}

// The first pack with a choice, its first empty slot tapped.
void openChooserOfSecondPack(NVPropsPaneCell *pane)
{
    TableView *table = pane ? pane->findChild<TableView *>() : nullptr;
    if (!table)
        return;
    for (TableViewCell *cell : table->visibleCells()) {
        auto *row = static_cast<NVTimeLimitChildCell *>(cell);
        for (NVJHFixButton *tile : row->tiles())
            if (tile->tag() >= 100 && tile->model() && tile->model()->state == 3) {
                row->clickFixedBtn(tile);
                return;
            }
    }
}

} // namespace

GALLERY_SCENE(props, time_limit_gifts, "Time-limited gifts: given props, a chosen optional prop, a bought pack")
{
    NVPropsPaneCell *pane = PropsGiftScenes::showGiftPane(stage, QStringLiteral("2"), timeLimitMenu(true));
    openChooserOfSecondPack(pane);
    stage.settle(50);
    for (NVJHOptionalGiftView *chooser : Window::keyWindow()->findChildren<NVJHOptionalGiftView *>())
        if (!chooser->tiles().isEmpty())
            chooser->ClickFixView(chooser->tiles().first());
    stage.settle(50);
    if (pane) {
        for (TableView *table : pane->findChildren<TableView *>())
            table->layoutIfNeeded();
        PropsGiftScenes::waitForPictures(stage, pane);
    }
}

GALLERY_SCENE(props, time_limit_chooser, "Time-limited gifts: the optional-prop chooser over the pane")
{
    NVPropsPaneCell *pane = PropsGiftScenes::showGiftPane(stage, QStringLiteral("2"), timeLimitMenu(true));
    openChooserOfSecondPack(pane);
    stage.settle(50);
    for (NVJHOptionalGiftView *chooser : Window::keyWindow()->findChildren<NVJHOptionalGiftView *>())
        PropsGiftScenes::waitForPictures(stage, chooser);
}

GALLERY_SCENE(props, time_limit_none, "Time-limited gifts: a menu without packs shows the activity-ended line")
{
    PropsGiftScenes::showGiftPane(stage, QStringLiteral("2"), timeLimitMenu(false));
}
