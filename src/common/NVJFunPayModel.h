/*
 * Holds one order entirely as text, the amount included, and hands its fields to the record macro.
 */
#pragma once

#include "Record.h"

#include <QString>

// One order as the aggregation core registers it.
struct NVJFunPayModel {
    QString good_id;
    QString good_name;
    QString role_id;
    QString superrole_id;
    QString game_order_sn;
    QString package;
    QString money;
    QString service_id;
    QString service_name;
    QString role_name;
    QString role_level;
    QString platform_id;
    QString super_user_id;
    QString remark;
    QString superOrderID;

    // Names every field above once; a new field has to be added here too for the macro to see it.
    H5HOST_RECORD(good_id, good_name, role_id, superrole_id, game_order_sn, package, money, service_id, service_name,
                  role_name, role_level, platform_id, super_user_id, remark, superOrderID)
};
