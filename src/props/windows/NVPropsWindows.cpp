#include "NVPropsWindows.h"

#include "Log.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHPropsGiftsView.h"
#include "NVPropsPopUps.h"
#include "Screen.h"

namespace {
const QString kGift = QStringLiteral("1");

QList<NVPropsGiftWindow *> windowsOf(const QString &group)
{
    return group == kGift ? NVPropsGiftWindow::openWindows() : QList<NVPropsGiftWindow *>();
}
} // namespace

NVPropsWindows &NVPropsWindows::shared()
{
    static NVPropsWindows link;
    return link;
}

void NVPropsWindows::showWindow(const QString &group, const NVJSuperRoleModel &role, const QList<NVJHMenuItem> &menus,
                                int index, CloseBlock close)
{
    if (group != kGift) {
        qCWarning(lcProps) << "no props window for menu group" << group;
        if (close)
            close(0);
        return;
    }
    NVPropsGiftWindow *window = nullptr;
    if (Screen::main().isLandscape())
        window = new NVJHPropsGiftsView;
    else
        window = new NVJHPorPropsGiftsView;
    window->setUserInfo(role);
    window->setMenuGiftsInfo(menus);
    window->setPropsCloseBlock(std::move(close));
    window->show();
    (void)index; // the gift window always opens on its first entry
}

bool NVPropsWindows::hasOpenWindow(const QString &group) const
{
    return !windowsOf(group).isEmpty();
}

void NVPropsWindows::dismissWindows(const QString &group)
{
    for (NVPropsGiftWindow *window : windowsOf(group))
        window->dissmiss();
}

void NVPropsWindows::dismissAllWindows()
{
    for (NVPropsGiftWindow *window : NVPropsGiftWindow::openWindows())
        window->dissmiss();
}

void NVPropsWindows::showNoSetPop()
{
    NVPropsPopUps::showNoSetPop();
}

void NVPropsWindows::showLuckyGift(Block get)
{
    NVPropsPopUps::showLuckyGift(std::move(get));
}

void NVPropsWindows::showLimitTimePop(Block go)
{
    NVPropsPopUps::showLimitTimePop(std::move(go));
}

void NVPropsWindows::showLimitBuyPop(const QList<NVJHTLFitems> &items, Block go)
{
    NVPropsPopUps::showLimitBuyPop(items, std::move(go));
}

void NVPropsWindows::dismissPopUps()
{
    NVPropsPopUps::dismissPopUps();
}
