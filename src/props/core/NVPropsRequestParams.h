#pragma once

#include "NVJSuperRoleModel.h"

#include <QJsonObject>
#include <QString>
#include <functional>

// What every props-service request is built from: the service's base address, the
// signing key (both settings) and the parameter sets of the role record.
class NVPropsRequestParams
{
public:
    // The props service base address followed by path.
    static QString url(const QString &path);
    static QString signKey();

    // The twelve signed fields of a claim, draw or order: sign = MD5 of menu_id, good_id,
    // platform_id, super_user_id, superrole_id, role_id, service_id, game id, remarks,
    // random and the key, joined with nothing between. role_name is sent, not signed.
    static QJsonObject signedSet(const NVJSuperRoleModel &role, const QString &menuId, const QString &goodId,
                                 const QString &remarks);
    // The ten signed fields of the shop calls: the same without menu_id and good_id,
    // remarks "1".
    static QJsonObject shopSet(const NVJSuperRoleModel &role);
    // The unsigned role query of the boot calls: game_id, role_id (superrole_id),
    // server_id (service_id), player_id (role_id).
    static QJsonObject roleQuery(const NVJSuperRoleModel &role);

    // A new five-digit random of a signed request.
    static QString random();

    // Test hook: the random of the next requests (nullptr draws them again).
    static void setRandomSourceForTesting(std::function<QString()> source);
};
