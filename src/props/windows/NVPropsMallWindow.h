#pragma once

#include "NVPropsGiftWindow.h"

// What the mall window does in either form beyond the props window it is: it opens at any
// entry of menu group "2", shows the art of the bound menu, and orders the tiers of the
// resource store and the sponsor tiers (kind 7). Buys, privilege buys and recharges are not
// the mall's and are ignored, so it closes only with 0.
class NVPropsMallWindow : public NVPropsGiftWindow
{
    Q_OBJECT
public:
    QString menuGroup() const override { return QStringLiteral("2"); }
    void setMenuHallInfo(const QList<NVJHMenuItem> &menus) { setMenuGiftsInfo(menus); }
    const QList<NVJHMenuItem> &menuHallInfo() const { return menuGiftsInfo(); }

    void handleSubviewEvenType(qint64 kind, const QVariant &payload) override;

protected:
    explicit NVPropsMallWindow(bool landscape);

    void bindViewWithItem(const NVJHMenuItem &item, const NVMenuTable &data, qint64 subViewIndex) override;
    // Shows the art and texts of the menu of item, whose data are in data.
    virtual void showMenuArt(const NVJHMenuItem &item, const NVMenuTable &data) = 0;
};
