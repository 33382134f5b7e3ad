/*
 * Posts a row's claim and holds its key in m_claiming from the tap until a failure or reset(), so
 * repeated taps send nothing.
 */
#include "NVWelfareClaim.h"

#include "Dispatch.h"
#include "NVJHPropsGiftsViewModel.h"
#include "NVPropsPaneCell.h"
#include "StatusToast.h"

#include <QPointer>

NVWelfareClaim::NVWelfareClaim(NVPropsPaneCell *pane)
    : QObject(pane)
    , m_pane(pane)
{
}

void NVWelfareClaim::claim(const QString &row, const QString &menuId, const QString &goodId, const QString &remark,
                           const QString &path)
{
    if (m_claiming.contains(row))
        return;
    // Inserted before the request goes out, so that a second tap while waiting is already turned
    // away above.
    m_claiming.insert(row);
    QPointer<NVWelfareClaim> self(this);
    // Replies come on the request layer's queue: the toast and the event go on the main one.
    m_pane->viewModel()->getpropWithMenuID(
        menuId, goodId, remark, m_pane->userInfo(), path,
        [self, menuId](const QJsonObject &) {
            Dispatch::mainAsync([self, menuId] {
                // The toast comes before the check on self, so a success is announced even if the
                // pane has gone. The row's key is left in the set.
                StatusToast::props().show(QStringLiteral("领取成功"));
                if (!self)
                    return;
                const NVPaneEventBlock block = self->m_pane->eventHandlerBlock();
                if (block)
                    block(1, menuId);
            });
        },
        [self, row](const QString &) {
            Dispatch::mainAsync([self, row] {
                if (self)
                    self->m_claiming.remove(row);
            });
        });
}
