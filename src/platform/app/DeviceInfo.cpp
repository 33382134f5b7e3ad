/*
 * Reports facts about the machine, its files and its screen, from system files and system calls.
 * System files are read through readSystemFile, below a root that setFileRootForTesting can move;
 * while one is set, the calls that stand in for those files are skipped, so a test sees only its
 * own data. The kernel name, disk size, path dates and screen are asked of the real system
 * whatever the root. A fact that cannot be found comes back as an empty value, a zero or nullopt,
 * so callers must check for these.
 */
#include "DeviceInfo.h"
#include "TestHooks.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QMutex>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <ctime>

namespace {

struct Root {
    QMutex mutex;
    QString path;
};

Root &fileRoot()
{
    static Root r;
    return r;
}

QString rootPath()
{
    // The lock covers just the copy of the path, so no file is read while it is held.
    QMutexLocker lock(&fileRoot().mutex);
    return fileRoot().path;
}

// System calls stand behind the files only on the real system.
bool useSystemCalls()
{
    return rootPath().isEmpty();
}

QByteArray readSystemFile(const QString &path)
{
    // A missing file and an empty one look the same to callers: both give no bytes.
    QFile file(rootPath() + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The value of "key" in a "key<separator>value" line of a system file.
QString fieldOf(const QByteArray &contents, const QString &key, QChar separator)
{
    for (const QByteArray &raw : contents.split('\n')) {
        const QString line = QString::fromUtf8(raw);
        // Only the first separator splits the line, so a value may contain more of them. The whole
        // key must match, and the first matching line wins.
        const int at = line.indexOf(separator);
        if (at > 0 && line.left(at).trimmed() == key)
            return line.mid(at + 1).trimmed();
    }
    return QString();
}

// Never null: a fact that is unknown is the empty text.
QString defined(const QString &text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QString unquoted(QString value)
{
    // Turns "12" in quotes into 12. The size check keeps a single quote character from counting as
    // both ends.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

QDateTime fromTimestamp(const struct statx_timestamp &t)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000, Qt::UTC);
}

std::optional<struct statx> statPath(const QString &path)
{
    struct statx info {};
    const QByteArray native = QFile::encodeName(path);
    // The mask only requests these times. The file system may not supply them all, so callers test
    // stx_mask before using one. With no flags given, a symbolic link is followed to its target.
    if (native.isEmpty() || statx(AT_FDCWD, native.constData(), 0, STATX_BTIME | STATX_CTIME | STATX_MTIME, &info) != 0)
        return std::nullopt;
    return info;
}

} // namespace

namespace DeviceInfo {

QString machine()
{
    struct utsname name {};
    if (uname(&name) != 0)
        return defined(QString());
    return defined(QString::fromUtf8(name.machine));
}

QString model()
{
    return defined(QString::fromUtf8(readSystemFile(QStringLiteral("/sys/class/dmi/id/product_name"))).trimmed());
}

QString systemVersion()
{
    QByteArray release = readSystemFile(QStringLiteral("/etc/os-release"));
    if (release.isEmpty())
        release = readSystemFile(QStringLiteral("/usr/lib/os-release"));
    const QString id = unquoted(fieldOf(release, QStringLiteral("VERSION_ID"), QLatin1Char('=')));
    if (id.isEmpty())
        return defined(id);
    // os-release may give just the major version where debian_version has the point release: 12
    // and 12.5 give 12.5. The dot in the test keeps 120.1 from passing for 12, and a text such as
    // trixie/sid leaves the plain id.
    const QString point = QString::fromUtf8(readSystemFile(QStringLiteral("/etc/debian_version"))).trimmed();
    return point.startsWith(id + QLatin1Char('.')) ? point : id;
}

QString deviceName()
{
    // Under a test root the name comes from that root's file, never from the real host.
    if (!useSystemCalls())
        return defined(QString::fromUtf8(readSystemFile(QStringLiteral("/etc/hostname"))).trimmed());
    return defined(QSysInfo::machineHostName());
}

qint64 physicalMemory()
{
    // "MemTotal:       16318480 kB"
    const QString total = fieldOf(readSystemFile(QStringLiteral("/proc/meminfo")), QStringLiteral("MemTotal"),
                                  QLatin1Char(':'));
    bool ok = false;
    // Takes the number before the unit: 16318480 kB becomes 16318480 * 1024 = 16710123520 bytes.
    const qint64 kib = total.section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
    if (ok && kib > 0)
        return kib * 1024;
    struct sysinfo info {};
    if (useSystemCalls() && sysinfo(&info) == 0)
        return qint64(info.totalram) * info.mem_unit;
    return 0;
}

std::optional<qint64> bootTimeSeconds()
{
    const QString btime = fieldOf(readSystemFile(QStringLiteral("/proc/stat")), QStringLiteral("btime"),
                                  QLatin1Char(' '));
    bool ok = false;
    const qint64 seconds = btime.toLongLong(&ok);
    if (ok && seconds > 0)
        return seconds;
    struct sysinfo info {};
    if (useSystemCalls() && sysinfo(&info) == 0)
        return qint64(std::time(nullptr)) - info.uptime;
    return std::nullopt;
}

qint64 diskTotalBytes(const QString &path)
{
    struct statvfs info {};
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty() || statvfs(native.constData(), &info) != 0)
        return 0;
    // f_blocks is counted in f_frsize units, not in f_bsize. Both are widened before multiplying.
    return qint64(info.f_blocks) * qint64(info.f_frsize);
}

QDateTime pathCreationDate(const QString &path)
{
    const auto info = statPath(path);
    if (!info)
        return QDateTime();
    // Some file systems report a zero birth time rather than none.
    if ((info->stx_mask & STATX_BTIME) && info->stx_btime.tv_sec > 0)
        return fromTimestamp(info->stx_btime);
    // The change time stands in for a missing birth time. It moves when the file's contents or
    // attributes change, so this date can be later than the real creation.
    return (info->stx_mask & STATX_CTIME) ? fromTimestamp(info->stx_ctime) : QDateTime();
}

QDateTime pathModificationDate(const QString &path)
{
    const auto info = statPath(path);
    return info && (info->stx_mask & STATX_MTIME) ? fromTimestamp(info->stx_mtime) : QDateTime();
}

QString cpuType()
{
    const QString m = machine();
    if (m == QLatin1String("x86_64") || m == QLatin1String("amd64"))
        return QStringLiteral("x86_64");
    // Matches i386 to i686.
    if (m.size() == 4 && m.startsWith(QLatin1Char('i')) && m.endsWith(QLatin1String("86")))
        return QStringLiteral("x86");
    // Must come before the plain arm test, which arm64 would also match.
    if (m == QLatin1String("aarch64") || m.startsWith(QLatin1String("arm64")))
        return QStringLiteral("arm64");
    if (m.startsWith(QLatin1String("arm")))
        return QStringLiteral("arm");
    return QStringLiteral("unkown");
}

QString advertisingIdentifier()
{
    return QStringLiteral("00000000-0000-0000-0000-000000000000");
}

bool advertisingTrackingEnabled()
{
    return false;
}

void setFileRootForTesting(const QString &root)
{
    // The initialiser runs once, so repeated calls register a single reset hook. The hook calls
    // back in here with an empty root, which restores the real files and system calls.
    // Registration is done before the mutex is taken.
    static const bool registered = (TestHooks::onReset([] { setFileRootForTesting(QString()); }), true);
    Q_UNUSED(registered);
    QMutexLocker lock(&fileRoot().mutex);
    fileRoot().path = root;
}

} // namespace DeviceInfo

QSizeF DeviceInfo::screenSize()
{
    // The cast fails without an application object or with a console-only one, and a GUI
    // application may have no screen; each gives an invalid size.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()) || !QGuiApplication::primaryScreen())
        return {};
    return QGuiApplication::primaryScreen()->geometry().size();
}
