#include "NVPropsWindows.h"

#include "Log.h"
#include "NVJHPorPropsGiftsView.h"
#include "NVJHPropsDiscountView.h"
#include "NVJHPropsGiftsView.h"
#include "NVJHPropsMallView.h"
#include "NVPorPropsDiscountView.h"
#include "NVPorPropsMallView.h"
#include "NVPropsPopUps.h"
#include "Screen.h"

namespace {
const QString kGift = QStringLiteral("1");
const QString kMall = QStringLiteral("2");
const QString kDiscount = QStringLiteral("3");

// The window of group in the form of the current orientation, or nullptr for another group.
NVPropsGiftWindow *makeWindow(const QString &group)
{
    const bool landscape = Screen::main().isLandscape();
    if (group == kGift)
        return landscape ? static_cast<NVPropsGiftWindow *>(new NVJHPropsGiftsView) : new NVJHPorPropsGiftsView;
    if (group == kMall)
        return landscape ? static_cast<NVPropsGiftWindow *>(new NVJHPropsMallView) : new NVPorPropsMallView;
    if (group == kDiscount)
        return landscape ? static_cast<NVPropsGiftWindow *>(new NVJHPropsDiscountView) : new NVPorPropsDiscountView;
    return nullptr;
}

// A window that turns with the host window is replaced by its other form, which turns in its
// turn.
void turnWithHost(NVPropsGiftWindow *window)
{
    QObject::connect(window, &NVPropsGiftWindow::turned, window, [window] {
        NVPropsGiftWindow *turned = makeWindow(window->menuGroup());
        turnWithHost(turned);
        turned->takeOver(window);
    });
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
    // One window a group; the openers ask first, this keeps a second one from stacking up.
    // The refused opener hears a close, so it does not wait for a window that never shows.
    if (hasOpenWindow(group)) {
        qCWarning(lcProps) << "props window of menu group" << group << "is open already";
        if (close)
            close(0);
        return;
    }
    NVPropsGiftWindow *window = menus.isEmpty() ? nullptr : makeWindow(group);
    if (!window) {
        qCWarning(lcProps) << "no props window for menu group" << group << "with" << menus.size() << "entries";
        if (close)
            close(0);
        return;
    }
    window->setUserInfo(role);
    window->setMenuGiftsInfo(menus);
    window->setPropsCloseBlock(std::move(close));
    turnWithHost(window);
    // The gift window always opens on its first entry.
    window->showWithIndex(group == kGift ? 0 : index);
}

bool NVPropsWindows::hasOpenWindow(const QString &group) const
{
    return !NVPropsGiftWindow::openWindows(group).isEmpty();
}

void NVPropsWindows::dismissWindows(const QString &group)
{
    for (NVPropsGiftWindow *window : NVPropsGiftWindow::openWindows(group))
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
