#pragma once

#include "ServiceRequestLayer.h"

// The props SDK's request layer. Its platformId and devicesInfo headers come from the
// props facade, which installs them at set-up.
class NVJHNetworkManager : public ServiceRequestTwin<NVJHNetworkManager>
{
public:
    static ServiceRequestLayer &layer();
};
