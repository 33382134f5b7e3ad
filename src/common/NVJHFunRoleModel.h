#pragma once

#include "NVJSuperRoleModel.h"

// A role record of the same fields as NVJSuperRoleModel, kept beside it for callers that name it.
struct NVJHFunRoleModel : NVJSuperRoleModel {
};
