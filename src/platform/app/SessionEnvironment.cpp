#include "SessionEnvironment.h"

#include "Log.h"
#include "PropertyList.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SessionEnvironment {

void withoutAutolaunchedBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The user's bus the clients find by themselves.
    if (!runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists())
        return;
    // An address of no transport: every client fails to connect, and none autolaunches.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qCInfo(lcPlatform) << "no session bus: the keyring and accessibility are not used in this run";
}

void keepGraphicsCachesInBundle()
{
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    // A folder given by the user stays theirs.
    if (qEnvironmentVariableIsSet("MESA_SHADER_CACHE_DIR"))
        return;
    // The driver makes only its own folder in it ("mesa_shader_cache"), with its own modes,
    // before the launch makes the user's folders private.
    const QString folder = Bundle::cachesDirectory();
    if (!QDir().mkpath(folder))
        return;
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("MESA_SHADER_CACHE_DIR", QFile::encodeName(folder));
}

} // namespace SessionEnvironment
