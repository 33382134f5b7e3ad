#pragma once

#include "NVJSuperRoleModel.h"
#include "NVTapGuard.h"

#include <QObject>
#include <functional>

class NVJHPropsGiftsViewModel;

// The claim of a cumulative-charge reward row ("/getprop/cumulative"), one at a time: taps
// while a claim is asked for are dropped; a refusal or failure lets the next one through,
// an accepted claim only once the pane is bound again.
class NVTotalChargeClaim : public QObject
{
    Q_OBJECT
public:
    explicit NVTotalChargeClaim(QObject *owner);

    bool isClaiming() const { return m_claiming.isHeld(); }
    // The pane has been bound again: after an accepted claim, the next may go.
    void bound() { m_claiming.bound(); }
    // Claims row fullId of tier remark. Accepted: "领取成功" in the status toast, then claimed
    // with the menu id; refused or failed: nothing beyond the request layer's own toast.
    void claim(NVJHPropsGiftsViewModel *viewModel, const QString &menuId, const QString &fullId,
               const QString &remark, const NVJSuperRoleModel &userInfo,
               std::function<void(const QString &menuId)> claimed);

private:
    NVTapGuard m_claiming;
};
