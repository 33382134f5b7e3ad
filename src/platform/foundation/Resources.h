#pragma once

#include <QString>

// Where the application's bundles are found: H5HOST_RESOURCES, else "resources" next to
// the executable, else the source tree's resources folder.
namespace Resources {

QString root();
// A file of the application bundle (resources/app), e.g. "Info.plist".
QString appFile(const QString &name);
// A file inside a named resource bundle, e.g. ("NVFUNSDK.bundle", "MenuInfo.plist").
QString bundleFile(const QString &bundle, const QString &relative);
// The folder of a named resource bundle, e.g. "TJSDK.bundle"; "" when there is none.
QString bundlePath(const QString &bundle);
// Test hook: use another root (empty restores the default).
void setRootForTesting(const QString &path);

} // namespace Resources
