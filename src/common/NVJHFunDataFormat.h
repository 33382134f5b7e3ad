#pragma once

#include "NVJHDataFormat.h"

// The aggregation core's name for the data helpers; same behaviour.
class NVJHFunDataFormat : public NVJHDataFormat
{
};
