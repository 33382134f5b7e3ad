#include "NVPropsWindows.h"

#include "Log.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHPropsGiftsView.h"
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
    qCInfo(lcProps) << "nothing set up for this menu group";
}

void NVPropsWindows::showLuckyGift(Block)
{
    qCInfo(lcProps) << "lucky gift pop-up not available";
}

void NVPropsWindows::showLimitTimePop(Block)
{
    qCInfo(lcProps) << "limited-time pop-up not available";
}

void NVPropsWindows::showLimitBuyPop(const QList<NVJHTLFitems> &, Block)
{
    qCInfo(lcProps) << "limit-buy pop-up not available";
}

void NVPropsWindows::dismissPopUps() {}
