#pragma once

#include "DetectParamChecks.h"

// The props SDK's field checks; messages go to the props SDK's status toast.
class NVDetectParam : public DetectParamChecks
{
public:
    NVDetectParam();
};
