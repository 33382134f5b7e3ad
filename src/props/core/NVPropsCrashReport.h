#pragma once

#include "NVJSuperRoleModel.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// The props SDK's crash report: the fields sent to "/crash/index", and the report file that
// a fatal fault of this run leaves for the next launch.
namespace NVPropsCrashReport {

// The category code of a fatal fault (a signal or std::terminate): a bit outside the
// categories of the faults a call survives, so crashType is "201".
inline constexpr qint64 kFatalCategory = 1;

// The fields known before a fault: osType, osVersion, cpu, deviceName, channelId (the
// role's platform_id), gameId and HardwareInformation.
QJsonObject facts(const NVJSuperRoleModel &role);
// The eleven fields with time, crashLog, crashType (category + 200) and sign; nullopt
// when the game id or the channel id is blank (no role reported yet).
std::optional<QJsonObject> fields(const QJsonObject &facts, const QString &time, const QString &crashLog,
                                  qint64 category);

// The report file; a test may move it.
QString path();
void setPathForTesting(const QString &path);

// Starts catching fatal faults into the report file.
void start();
// A fatal fault from now on writes the facts of role (nothing while role has no channel id).
void setRole(const NVJSuperRoleModel &role);
// The fields of the report left in path by an earlier run, or nullopt.
std::optional<QJsonObject> readPending(const QString &path);

} // namespace NVPropsCrashReport
