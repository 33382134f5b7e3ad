/*
 * Chooses the resources folder and builds paths below it. The choice is made anew on each call, so
 * a changed test root or environment variable shows at the next lookup.
 */
#include "Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString &testRoot()
{
    static QString root;
    return root;
}
} // namespace

namespace Resources {

QString root()
{
    if (!testRoot().isEmpty())
        return testRoot();
    const QString env = qEnvironmentVariable("H5HOST_RESOURCES");
    // An empty variable counts as unset; any other value is taken without checking that the folder
    // exists.
    if (!env.isEmpty())
        return env;
    // Before the application object too (what is set up before it names the bundle's folders).
    const QString executableFolder = QCoreApplication::instance()
        ? QCoreApplication::applicationDirPath()
        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
    // Without an application object, "/opt/x/host" was cut to "/opt/x". If the link cannot be
    // resolved the folder is empty, and the check below then rules out "/resources".
    const QString beside = executableFolder + QStringLiteral("/resources");
    if (!executableFolder.isEmpty() && QFileInfo(beside).isDir())
        return beside;
    return QStringLiteral(H5HOST_SOURCE_RESOURCES);
}

QString appFile(const QString &name)
{
    return root() + QStringLiteral("/app/") + name;
}

QString bundleFile(const QString &bundle, const QString &relative)
{
    return root() + QLatin1Char('/') + bundle + QLatin1Char('/') + relative;
}

QString bundlePath(const QString &bundle)
{
    const QString path = root() + QLatin1Char('/') + bundle;
    // An empty name would otherwise match the root folder itself.
    return !bundle.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}

void setRootForTesting(const QString &path)
{
    testRoot() = path;
}

} // namespace Resources
