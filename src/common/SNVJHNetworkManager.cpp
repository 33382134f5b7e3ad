#include "SNVJHNetworkManager.h"

#include "StatusToast.h"

ServiceRequestLayer &SNVJHNetworkManager::layer()
{
    static ServiceRequestLayer instance(StatusToast::core(), nullptr);
    return instance;
}
