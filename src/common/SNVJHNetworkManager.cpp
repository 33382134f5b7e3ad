#include "SNVJHNetworkManager.h"

#include "NVJHUUID.h"
#include "StatusToast.h"

ServiceRequestLayer &SNVJHNetworkManager::layer()
{
    // The device identifier is computed afresh for every request.
    static ServiceRequestLayer instance(StatusToast::core(), [] { return NVJHUUID::uuidForDevice(); });
    return instance;
}
