/*
 * Builds the request layer on first use; nullptr means no default devicesInfo.
 */
#include "NVJHNetworkManager.h"

#include "StatusToast.h"

ServiceRequestLayer &NVJHNetworkManager::layer()
{
    static ServiceRequestLayer instance(StatusToast::props(), nullptr);
    return instance;
}
