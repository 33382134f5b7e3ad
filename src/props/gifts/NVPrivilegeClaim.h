#pragma once

#include "NVJHPropsModel.h"
#include "NVJSuperRoleModel.h"
#include "NVPropsPaneEvent.h"
#include "NVTapGuard.h"

#include <QObject>

class NVJHPropsGiftsViewModel;

// The claim of a privilege tier, one at a time: the tier's ID goes as good id and remarks
// to the claim path of its menu. Success shows "领取成功" and asks the window to reload the
// menu (kind 1 with the menu id), and the next claim waits until the pane is bound again; a
// refusal or failure changes nothing and frees the claim.
class NVPrivilegeClaim : public QObject
{
    Q_OBJECT
public:
    explicit NVPrivilegeClaim(QObject *parent);

    // Sends the claim unless one is on its way or the menu has no claim path.
    void claim(NVJHPropsGiftsViewModel *viewModel, const QString &menuId, const List &tier,
               const NVJSuperRoleModel &userInfo, const NVPaneEventBlock &events);
    bool isClaiming() const { return m_claiming.isHeld(); }
    // The pane has been bound again: after an accepted claim, the next may go.
    void bound() { m_claiming.bound(); }

private:
    NVTapGuard m_claiming;
};
