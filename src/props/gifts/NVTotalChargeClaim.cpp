/*
 * Sends a reward row's claim and settles m_claiming by the reply: taken before the request, then
 * marked answered or refused.
 */
#include "NVTotalChargeClaim.h"

#include "NVJHPropsGiftsViewModel.h"
#include "StatusToast.h"

#include <QPointer>

NVTotalChargeClaim::NVTotalChargeClaim(QObject *owner)
    : QObject(owner)
{
}

void NVTotalChargeClaim::claim(NVJHPropsGiftsViewModel *viewModel, const QString &menuId, const QString &fullId,
                               const QString &remark, const NVJSuperRoleModel &userInfo,
                               std::function<void(const QString &menuId)> claimed)
{
    // The view model is tested first: taking the guard without sending a request would leave it
    // held with no reply to free it.
    if (!viewModel || !m_claiming.take())
        return;
    QPointer<NVTotalChargeClaim> self(this);
    viewModel->getpropWithMenuID(
        menuId, fullId, remark, userInfo, QStringLiteral("/getprop/cumulative"),
        [self, menuId, claimed](const QJsonObject &) {
            if (!self)
                return;
            // Settled before claimed runs, since that callback may lead to a new bind, whose
            // bound() has to follow the answer.
            self->m_claiming.answered();
            StatusToast::props().show(QStringLiteral("领取成功"));
            if (claimed)
                claimed(menuId);
        },
        [self](const QString &) {
            if (self)
                self->m_claiming.refused();
        });
}
