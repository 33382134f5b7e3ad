/*
 * Sends a tier's claim under a guard that lets one through at a time, then routes the reply:
 * success raises a toast and an event, failure just releases the guard.
 */
#include "NVPrivilegeClaim.h"

#include "NVJHPropsGiftsViewModel.h"
#include "NVPrivilegeTier.h"
#include "StatusToast.h"

#include <QPointer>

NVPrivilegeClaim::NVPrivilegeClaim(QObject *parent)
    : QObject(parent)
{
}

void NVPrivilegeClaim::claim(NVJHPropsGiftsViewModel *viewModel, const QString &menuId, const List &tier,
                             const NVJSuperRoleModel &userInfo, const NVPaneEventBlock &events)
{
    const QString path = NVPrivilegeTier::claimPath(menuId);
    // The path is tested first, so a menu without one never takes the guard, which no reply would
    // then release.
    if (path.isEmpty() || !m_claiming.take())
        return;
    QPointer<NVPrivilegeClaim> self(this);
    viewModel->getpropWithMenuID(
        menuId, tier.ID, tier.ID, userInfo, path,
        [self, menuId, events](const QJsonObject &) {
            if (self)
                self->m_claiming.answered();
            StatusToast::props().show(QStringLiteral("领取成功"));
            // The pane that asked may have gone with its window; so has the window then.
            if (self && events)
                events(1, menuId);
        },
        [self](const QString &) {
            if (self)
                self->m_claiming.refused();
        });
}
