/*
 * Passes a row's events to the block its owner has set.
 */
#include "NVPorPrivilegeDetailCell.h"

void NVPorPrivilegeDetailCell::sendEvent(qint64 kind, const QVariant &payload)
{
    const NVPaneEventBlock block = m_eventHandlerBlock;
    if (block)
        block(kind, payload);
}
