#pragma once

#include "NVJFunPayModel.h"

// An order record of the same fields as NVJFunPayModel, kept beside it for callers that name it.
struct NVJSuperPayModel : NVJFunPayModel {
};
