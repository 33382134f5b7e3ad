#pragma once

#include "Record.h"

#include <QString>

// The player's role as the aggregation core reports it and the props SDK reads it.
struct NVJSuperRoleModel {
    QString power_value;
    QString super_user_id;
    QString role_id;
    QString superrole_id;
    QString game_id;
    QString service_id;
    QString service_name;
    QString role_name;
    QString role_level;
    QString describe;
    QString money;
    QString experience;
    QString platform_id;

    H5HOST_RECORD(power_value, super_user_id, role_id, superrole_id, game_id, service_id, service_name, role_name,
                  role_level, describe, money, experience, platform_id)
};
