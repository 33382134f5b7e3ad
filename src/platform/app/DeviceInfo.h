#pragma once

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <optional>

// Facts about the device, read from Linux sources in place of the mobile platform's
// system queries. Every fact has a defined value when its source fails.
namespace DeviceInfo {

// Machine identifier (uname's machine field, e.g. "x86_64"); "" when unknown.
QString machine();
// Hardware model text (the DMI product name, or "" when unknown).
QString model();
// Operating system version text: VERSION_ID of os-release, refined by /etc/debian_version
// where that names a point release (e.g. "12.11"); "" when unknown.
QString systemVersion();
// The name the user gave the device (the host name); "" when unknown.
QString deviceName();
// Physical memory in bytes; 0 when unknown.
qint64 physicalMemory();
// Boot time in seconds since 1970; nullopt when unknown.
std::optional<qint64> bootTimeSeconds();
// Total size in bytes of the file system holding path; 0 when unknown.
qint64 diskTotalBytes(const QString &path);
// Creation (birth, else status change) and modification dates of a path; invalid when unknown.
QDateTime pathCreationDate(const QString &path);
QDateTime pathModificationDate(const QString &path);
// Size of the primary display in device-independent pixels; empty without a display.
QSizeF screenSize();
// Processor family: "x86_64", "x86", "arm64", "arm", or "unkown".
QString cpuType();

// The advertising identifier: none on this platform, so all zeros with tracking off.
QString advertisingIdentifier();
bool advertisingTrackingEnabled();

// Test hook: read /proc, /sys, /etc and /usr files under root instead, with no system-call
// fall-backs, so a test can show each fact's value when its source fails. Empty restores.
void setFileRootForTesting(const QString &root);

} // namespace DeviceInfo
