/*
 * Adds no checks of its own; it only hands DetectParamChecks its toast.
 */
#include "SNVDetectParam.h"

#include "StatusToast.h"

SNVDetectParam::SNVDetectParam()
    : DetectParamChecks(StatusToast::core())
{
}
