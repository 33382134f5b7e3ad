#pragma once

#include "NVPropsWindowLink.h"

// The props windows as the facade and the boot engine open them: the gift, mall and
// super-discount windows in the form of the current orientation, the engine's pop-ups, and
// dismissing them.
class NVPropsWindows : public NVPropsWindowLink
{
public:
    static NVPropsWindows &shared();

    void showWindow(const QString &group, const NVJSuperRoleModel &role, const QList<NVJHMenuItem> &menus, int index,
                    CloseBlock close) override;
    bool hasOpenWindow(const QString &group) const override;
    void dismissWindows(const QString &group) override;
    void dismissAllWindows() override;

    void showNoSetPop() override;
    void showLuckyGift(Block get) override;
    void showLimitTimePop(Block go) override;
    void showLimitBuyPop(const QList<NVJHTLFitems> &items, Block go) override;
    void dismissPopUps() override;
};
