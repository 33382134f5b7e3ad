#pragma once

#include "Items.h"
#include "NVJHMenuItem.h"
#include "NVJSuperRoleModel.h"

#include <QList>
#include <QString>
#include <functional>

// The props windows and pop-ups as the facade and the boot engine open them. The windows
// library implements it and the aggregation core's set-up registers it with setShared();
// until then nothing opens (the facade and the engine log that once).
//
// Groups are the menu group texts: "1" gift window, "2" mall window, "3" super-discount
// window. Windows take the form of the orientation of the moment they are made; "open"
// below means shown on the application window or under its root view controller's view,
// in the form of the current orientation.
class NVPropsWindowLink
{
public:
    // Runs once when the window closes: 1 when the gift window closed to go to the
    // game's recharge page, else 0.
    using CloseBlock = std::function<void(int)>;
    using Block = std::function<void()>;

    virtual ~NVPropsWindowLink() = default;

    // Makes and shows the window of group for role with its menus, on the menu at index.
    // close may be empty (windows the engine opens).
    virtual void showWindow(const QString &group, const NVJSuperRoleModel &role, const QList<NVJHMenuItem> &menus,
                            int index, CloseBlock close) = 0;
    virtual bool hasOpenWindow(const QString &group) const = 0;
    // Dismisses every open window of group; each runs its close block.
    virtual void dismissWindows(const QString &group) = 0;
    // Dismisses every props window of either orientation.
    virtual void dismissAllWindows() = 0;

    // The nothing-set-up pop-up; one shown earlier is dismissed first.
    virtual void showNoSetPop() = 0;
    // The lucky-gift pop-up (one shown earlier is dismissed first); its get button runs get.
    virtual void showLuckyGift(Block get) = 0;
    // The limited-time shop offer; its go button runs go, its own 5 s countdown closes it.
    virtual void showLimitTimePop(Block go) = 0;
    // The limit-buy pop-up of a level gift; its go button runs go.
    virtual void showLimitBuyPop(const QList<NVJHTLFitems> &items, Block go) = 0;
    // Dismisses the engine's pop-ups (lucky gift, limited time, limit buy, nothing set up).
    virtual void dismissPopUps() = 0;

    static NVPropsWindowLink *shared() { return s_shared; }
    // The registered link, or nullptr after logging (once a process) that nothing opens.
    static NVPropsWindowLink *present();
    // Not owned; nullptr when the windows library goes.
    static void setShared(NVPropsWindowLink *link) { s_shared = link; }

private:
    inline static NVPropsWindowLink *s_shared = nullptr;
};
