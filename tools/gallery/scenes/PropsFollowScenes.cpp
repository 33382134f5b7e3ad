// Props screens as a player meets them after the desktop window changes size, and panes in
// the states that used to show something else: the gift window after the window has grown,
// after it has shrunk and after it was turned (drawn again at the new scale), a reward pop-up
// after it has grown and after it has shrunk, the daily welfare before its coins reply, a resource store listing more
// tiers than it has buttons, and a time-limited pack asking for more optional props than its
// pool holds.
#include "Gallery.h"

#include "Cover.h"
#include "NVCommonGiftView.h"
#include "NVGiftPanes.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVMallPanes.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsTabMenu.h"
#include "NVPropsWindows.h"
#include "NVWelfarePanes.h"
#include "PropsGiftSceneWindow.h"
#include "PropsSceneItems.h"
#include "Screen.h"
#include "Settings.h"

#include <QApplication>
#include <QJsonArray>
#include <QTcpServer>
#include <algorithm>
#include <memory>

namespace {

// The screen at size, held until every gift window has been drawn again at the new scale
// (when its cover's size has settled, which a slow, sanitized or busy build does seconds
// later) and has selected its tab again.
void resizeTo(GalleryStage &stage, QSize size)
{
    const auto settled = std::make_shared<int>(0);
    const QList<NVPropsGiftWindow *> windows = NVPropsGiftWindow::openWindows();
    for (NVPropsGiftWindow *window : windows) {
        if (window->coverView())
            QObject::connect(window->coverView(), &Cover::settled, window, [settled] { ++*settled; });
    }
    Screen::main().setSize(size);
    stage.settle(400);
    const auto tabsSelected = [] {
        for (NVPropsGiftWindow *window : NVPropsGiftWindow::openWindows()) {
            const QList<NVPropsTabMenu::ShownTab> tabs = window->menu()->shownTabs();
            if (std::none_of(tabs.begin(), tabs.end(), [](const NVPropsTabMenu::ShownTab &tab) { return tab.selected; }))
                return false;
        }
        return true;
    };
    for (int waited = 0; waited < 20000 && (*settled < windows.size() || !tabsSelected()); waited += 50)
        stage.settle(50);
}

// The screen of the stage's orientation at factor times its size.
void resizeScreen(GalleryStage &stage, double factor)
{
    resizeTo(stage, (QSizeF(stage.windowSize()) * factor).toSize());
}

void growScreen(GalleryStage &stage)
{
    resizeScreen(stage, 1.5);
}

QJsonObject withTiers(const QString &menuId, int count)
{
    QJsonObject menu = PropsScenes::servedMenu(menuId);
    QJsonObject info = menu.value("menu_info").toObject();
    const QJsonArray seeded = info.value("list").toArray();
    QJsonArray list;
    for (int i = 0; i < count && !seeded.isEmpty(); ++i) {
        QJsonObject tier = seeded.at(i % seeded.size()).toObject();
        tier["id"] = QString::number(1101 + i);
        list.append(tier);
    }
    info["list"] = list;
    menu["menu_info"] = info;
    return menu;
}

// The gift window on its time-limited packs bound with record, their prop pictures shown.
void showTimeLimitMenu(GalleryStage &stage, const QJsonObject &record)
{
    if (NVPropsGiftWindow *window = PropsScenes::showGiftMenu(stage, {"2", "8"}, {"限时礼包", "在线福利"}, "2", record))
        PropsGiftScenes::waitForPictures(stage, window);
}

} // namespace

GALLERY_SCENE(props_follow, window_grown, "Gift window after the desktop window has grown: covered to the edges")
{
    showTimeLimitMenu(stage, PropsScenes::servedMenu("2"));
    growScreen(stage);
}

GALLERY_SCENE(props_follow, window_shrunk,
              "Gift window after the desktop window has shrunk: drawn again smaller, inside the window")
{
    showTimeLimitMenu(stage, PropsScenes::servedMenu("2"));
    resizeScreen(stage, 0.75);
}

GALLERY_SCENE(props_follow, reward_grown, "Reward pop-up after the desktop window has grown: centred, covered")
{
    auto *view = new NVCommonGiftView;
    view->binData(PropsScenes::rewards(3));
    view->show();
    growScreen(stage);
}

GALLERY_SCENE(props_follow, window_turned,
              "Gift window after the desktop window was turned: its own form at the new scale, packs whole")
{
    const QJsonObject record = PropsScenes::servedMenu("2");
    showTimeLimitMenu(stage, record);
    resizeTo(stage, stage.windowSize().transposed());
    // The window of the other form reloads its menu, which the props service refuses for the
    // scene's role: it is given the scene's record, as the service would give it, and its
    // packs' pictures come again at the new scale.
    for (NVPropsGiftWindow *window : NVPropsGiftWindow::openWindows()) {
        window->viewModel()->setEventDataModelWithID(QStringLiteral("2"), record);
        window->bindViewWithItem({QStringLiteral("2"), QStringLiteral("限时礼包")}, window->viewModel()->mDict(), 0);
        stage.settle(50);
        PropsGiftScenes::waitForPictures(stage, window);
    }
}

GALLERY_SCENE(props_follow, reward_shrunk, "Reward pop-up after the desktop window has shrunk: drawn again smaller")
{
    auto *view = new NVCommonGiftView;
    view->binData(PropsScenes::rewards(3));
    view->show();
    resizeScreen(stage, 0.6);
}

GALLERY_SCENE(props_follow, prizes_resized,
              "Turntable prize pop-up after the window has shrunk, been turned and come back: drawn again, centred")
{
    PropsScenes::showPrizes(stage, 15, PropsScenes::rewards(1));
    resizeScreen(stage, 0.6);
    resizeTo(stage, stage.landscape() ? QSize(600, 900) : QSize(900, 600));
    resizeTo(stage, stage.windowSize());
}

GALLERY_SCENE(props_follow, daily_before_reply, "Daily welfare before its coins reply: an empty track")
{
    NVWelfarePanes::registerPanes();
    const QJsonObject record = PropsScenes::servedMenu("9");
    // The pane's requests reach a server that takes them and never answers: the coins reply
    // is still to come when the picture is taken.
    static auto *silent = new QTcpServer(qApp);
    if (!silent->isListening())
        silent->listen(QHostAddress::LocalHost);
    Settings::setOverride("services", "props_base", QStringLiteral("http://127.0.0.1:%1").arg(silent->serverPort()));
    PropsScenes::showGiftMenu(stage, {"8", "9", "10"}, {"在线福利", "每日福利", "节日福利"}, "9", record);
}

// Five tiers do not fit the store's four tier buttons: the store shows the ended line, as for a
// menu without tiers. The scene's name says so, lest the picture be read as a store that failed.
GALLERY_SCENE(props_follow, store_five_tiers_ended,
              "Resource store given five tiers for its four buttons: the ended line in place of the store")
{
    NVMallPanes::registerPanes();
    NVJSuperRoleModel role;
    role.role_name = "勇者";
    NVPropsWindows::shared().showWindow("2", role, {{"11", "资源商城"}, {"12", "福利转盘"}}, 0, {});
    stage.settle(50);
    if (NVPropsGiftWindow *window = NVPropsGiftWindow::openWindows("2").value(0)) {
        NVJHPropsGiftsViewModel model;
        model.setEventDataModelWithID("11", withTiers("11", 5));
        window->bindViewWithItem(window->menuGiftsInfo().first(), model.mDict(), 0);
        PropsGiftScenes::waitForPictures(stage, window);
    }
}

GALLERY_SCENE(props_follow, optional_capped, "Time-limited pack asking for 1000 optional props from a pool of two")
{
    NVGiftPanes::registerPanes();
    QJsonObject menu = PropsScenes::servedMenu("2");
    QJsonObject info = menu.value("menu_info").toObject();
    QJsonArray list = info.value("list").toArray();
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject pack = list.at(i).toObject();
        if (pack.value("is_all_fixed").toInt() != 1)
            continue;
        QJsonArray pool = pack.value("optional_gift").toArray();
        while (pool.size() > 2)
            pool.removeLast();
        pack["optional_gift"] = pool;
        pack["optional_num"] = 1000;
        list[i] = pack;
    }
    info["list"] = list;
    menu["menu_info"] = info;
    showTimeLimitMenu(stage, menu);
}
