/*
 * A plain record of a role's name and id, filled from JSON.
 */
#pragma once

#include "Record.h"

struct NVJHVoucherRoleModel {
    QString roleName;
    QString ID; // key "id"
    H5HOST_RECORD(roleName, ID)
    H5HOST_RECORD_KEYS({"ID", "id"})
};
