#pragma once

#include "ServiceRequestLayer.h"

// The aggregation core's request layer. Its platformId header comes from the channel
// adapter, which installs it at set-up; its devicesInfo header is the device identifier.
class SNVJHNetworkManager : public ServiceRequestTwin<SNVJHNetworkManager>
{
public:
    static ServiceRequestLayer &layer();
};
