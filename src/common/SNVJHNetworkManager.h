#pragma once

#include "ServiceRequestLayer.h"

// The aggregation core's request layer. Its platformId header comes from the channel
// adapter, which installs it at set-up.
class SNVJHNetworkManager : public ServiceRequestTwin<SNVJHNetworkManager>
{
public:
    static ServiceRequestLayer &layer();
};
