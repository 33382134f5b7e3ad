/*
 * Binds the shared checks to the toast given by StatusToast::props().
 */
#include "NVDetectParam.h"

#include "StatusToast.h"

NVDetectParam::NVDetectParam()
    : DetectParamChecks(StatusToast::props())
{
}
