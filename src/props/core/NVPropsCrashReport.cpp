/*
 * Gathers the facts of device and role ahead of a fault and hands them, with the report path, to
 * CrashGuard. A later launch reads the file back and turns its first line, time and log into the
 * signed fields. Writer and reader meet through path() and through the facts being one line of
 * JSON.
 */
#include "NVPropsCrashReport.h"

#include "CrashGuard.h"
#include "DeviceInfo.h"
#include "NVJHDataFormat.h"
#include "NVPropsRequestParams.h"
#include "PropertyList.h"
#include "PropsSignature.h"
#include "TestHooks.h"
#include "Value.h"

#include <QDir>
#include <QJsonDocument>
#include <QMutex>

namespace {
QMutex pathLock;
QString testPath;

QString hardwareInformation()
{
    // A blank model falls back to the machine name. Memory is given in MiB, so 4294967296 bytes
    // read as 4096.
    return QStringLiteral("model %1, memory %2 MiB")
        .arg(Value::isBlank(DeviceInfo::model()) ? DeviceInfo::machine() : DeviceInfo::model(),
             QString::number(DeviceInfo::physicalMemory() / (1024 * 1024)));
}
} // namespace

namespace NVPropsCrashReport {

QJsonObject facts(const NVJSuperRoleModel &role)
{
    // A null platform_id stays in the object as JSON null; whether the facts can be reported is
    // decided in fields() and setRole().
    return QJsonObject{{QStringLiteral("osType"), QStringLiteral("2")},
                       {QStringLiteral("osVersion"), NVJHDataFormat::getDeviceSystemVersion()},
                       {QStringLiteral("cpu"), NVJHDataFormat::deviceCPUType()},
                       {QStringLiteral("deviceName"), NVJHDataFormat::getCurrentDeviceModel()},
                       {QStringLiteral("channelId"), role.platform_id.isNull() ? QJsonValue() : role.platform_id},
                       {QStringLiteral("gameId"), NVJHDataFormat::NVJHGetGameID()},
                       {QStringLiteral("HardwareInformation"), hardwareInformation()}};
}

std::optional<QJsonObject> fields(const QJsonObject &facts, const QString &time, const QString &crashLog,
                                  qint64 category)
{
    const QJsonValue gameId = facts.value(QStringLiteral("gameId"));
    const QJsonValue channelId = facts.value(QStringLiteral("channelId"));
    if (Value::isBlank(gameId) || Value::isBlank(channelId))
        return std::nullopt;
    QJsonObject out = facts;
    out.insert(QStringLiteral("time"), time);
    out.insert(QStringLiteral("crashLog"), crashLog);
    // Category 1 gives "201".
    out.insert(QStringLiteral("crashType"), QString::number(category + 200));
    // The sign covers the same game id, channel id, time and system version that are sent, so
    // changing one of them afterwards would make it stale.
    out.insert(QStringLiteral("sign"),
               PropsSignature::crashSign(Value::text(gameId), Value::text(channelId), time,
                                         Value::text(facts.value(QStringLiteral("osVersion"))),
                                         NVPropsRequestParams::signKey()));
    return out;
}

QString path()
{
    {
        // The lock ends with this block, before the default path is built.
        QMutexLocker locker(&pathLock);
        if (!testPath.isEmpty())
            return testPath;
    }
    return Bundle::cachesDirectory() + QStringLiteral("/props-crash-report");
}

void setPathForTesting(const QString &path)
{
    // The static makes the reset hook register once, however often a test moves the path. The hook
    // passes an empty path, which brings the default back.
    static const bool hooked = [] {
        TestHooks::onReset([] { NVPropsCrashReport::setPathForTesting(QString()); });
        return true;
    }();
    Q_UNUSED(hooked);
    QMutexLocker locker(&pathLock);
    testPath = path;
}

void start()
{
    // The report's folder must exist before a fault needs to write there.
    QDir().mkpath(QFileInfo(path()).absolutePath());
    CrashGuard::start();
}

void setRole(const NVJSuperRoleModel &role)
{
    const QJsonObject known = facts(role);
    const bool reportable = !Value::isBlank(known.value(QStringLiteral("gameId")))
        && !Value::isBlank(known.value(QStringLiteral("channelId")));
    // Compact JSON has no line breaks, so the facts fit the first line that readPending parses. A
    // role without the ids replaces earlier facts with empty bytes.
    CrashGuard::setReport(path(), reportable ? QJsonDocument(known).toJson(QJsonDocument::Compact) : QByteArray());
}

std::optional<QJsonObject> readPending(const QString &path)
{
    const std::optional<CrashGuard::Report> report = CrashGuard::read(path);
    if (!report)
        return std::nullopt;
    const QJsonDocument first = QJsonDocument::fromJson(report->firstLine);
    // A line that fails to parse gives a null document, so this check covers damaged text as well
    // as JSON of another kind.
    if (!first.isObject())
        return std::nullopt;
    // The time is the one stored in the report, not that of this launch.
    return fields(first.object(), QString::number(report->time), report->log, kFatalCategory);
}

} // namespace NVPropsCrashReport
