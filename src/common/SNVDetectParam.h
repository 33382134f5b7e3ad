#pragma once

#include "DetectParamChecks.h"

// The aggregation core's field checks; messages go to the core's status toast.
class SNVDetectParam : public DetectParamChecks
{
public:
    SNVDetectParam();
};
