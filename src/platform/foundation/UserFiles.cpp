#include "UserFiles.h"

#include "Log.h"
#include "PropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kPrivateMask = 077;
// Folders deeper than this in a bundle folder are left as they are: nothing of ours goes so
// deep, and each level holds a descriptor open.
constexpr int kMaxDepth = 64;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return QStringLiteral("is a link");
    if (S_ISFIFO(mode))
        return QStringLiteral("is a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("is a device");
    if (S_ISSOCK(mode))
        return QStringLiteral("is a socket");
    if (S_ISDIR(mode))
        return QStringLiteral("is a folder");
    return QStringLiteral("is not a plain file");
}

QString tooLarge(qint64 size, qint64 maxBytes)
{
    return QStringLiteral("holds %1 bytes, over %2").arg(size).arg(maxBytes);
}

// The descriptor of the regular file at path, opened for reading without following a link or
// waiting on a FIFO or a device; -1 with what was found otherwise.
int openDescriptor(const QString &path, qint64 maxBytes, UserFiles::Found *found, QString *why, struct stat *status)
{
    const QByteArray name = encoded(path);
    // A device is not even opened, as far as the path tells; the descriptor has the last word.
    struct stat named {};
    if (::lstat(name.constData(), &named) == 0 && !S_ISREG(named.st_mode)) {
        *found = UserFiles::Found::NotPlain;
        *why = kindOf(named.st_mode);
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (error == ENOENT) {
            *found = UserFiles::Found::Missing;
        } else if (::lstat(name.constData(), &link) == 0 && !S_ISREG(link.st_mode)) {
            // ELOOP for a link swapped in since the look.
            *found = UserFiles::Found::NotPlain;
            *why = kindOf(link.st_mode);
        } else {
            *found = UserFiles::Found::Unreadable;
            *why = qt_error_string(error);
        }
        return -1;
    }
    // What was opened, not what the path names now.
    if (::fstat(fd, status) != 0 || !S_ISREG(status->st_mode)) {
        *found = UserFiles::Found::NotPlain;
        *why = kindOf(status->st_mode);
        ::close(fd);
        return -1;
    }
    if (status->st_size > maxBytes) {
        *found = UserFiles::Found::TooLarge;
        *why = tooLarge(status->st_size, maxBytes);
        ::close(fd);
        return -1;
    }
    // A regular file: reads block as they should.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    *found = UserFiles::Found::Plain;
    return fd;
}

// Tightens the folder open at fd and everything under it, never through a link: each entry
// is reached from its folder's descriptor, so a link swapped in for a name on the way is met
// as the link it is. Answers how many entries could not be changed.
int tightenTree(int fd, int depth)
{
    int refused = 0;
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return 1;
    if ((status.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)
        ++refused;
    if (depth >= kMaxDepth)
        return refused;
    const int listed = ::dup(fd);
    DIR *folder = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!folder) {
        if (listed >= 0)
            ::close(listed);
        return refused + 1;
    }
    while (const dirent *entry = ::readdir(folder)) {
        const char *name = entry->d_name;
        if (!std::strcmp(name, ".") || !std::strcmp(name, ".."))
            continue;
        struct stat child {};
        if (::fstatat(fd, name, &child, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(child.st_mode)) {
            int sub = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0 && errno == EACCES && ::fchmodat(fd, name, 0700, AT_SYMLINK_NOFOLLOW) == 0)
                sub = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0) {
                // A link swapped in since is not walked into.
                refused += errno == ELOOP || errno == ENOTDIR ? 0 : 1;
                continue;
            }
            refused += tightenTree(sub, depth + 1);
            ::close(sub);
        } else if (S_ISREG(child.st_mode) && (child.st_mode & 07777) != 0600) {
            // Refused for a link swapped in since: what it names stays as it is.
            if (::fchmodat(fd, name, 0600, AT_SYMLINK_NOFOLLOW) != 0 && errno != EOPNOTSUPP && errno != ENOENT)
                ++refused;
        }
    }
    ::closedir(folder);
    return refused;
}

} // namespace

namespace UserFiles {

std::unique_ptr<QFile> openPlain(const QString &path, qint64 maxBytes, Found *found, QString *why)
{
    Found seen = Found::Missing;
    QString reason;
    struct stat status {};
    const int fd = openDescriptor(path, maxBytes, &seen, &reason, &status);
    if (found)
        *found = seen;
    if (why)
        *why = reason;
    if (fd < 0)
        return nullptr;
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (found)
            *found = Found::Unreadable;
        if (why)
            *why = file->errorString();
        return nullptr;
    }
    return file;
}

Read readPlain(const QString &path, qint64 maxBytes)
{
    Read read;
    const std::unique_ptr<QFile> file = openPlain(path, maxBytes, &read.found, &read.why);
    if (file) {
        read.bytes = file->read(maxBytes + 1);
        // It grew since it was opened.
        if (read.bytes.size() > maxBytes) {
            read.found = Found::TooLarge;
            read.why = tooLarge(read.bytes.size(), maxBytes);
            read.bytes.clear();
        } else if (file->error() != QFileDevice::NoError) {
            read.found = Found::Unreadable;
            read.why = file->errorString();
            read.bytes.clear();
        }
    }
    if (read.found != Found::Plain && read.found != Found::Missing)
        qCWarning(lcPlatform).noquote() << path << read.why << "- not read";
    return read;
}

bool setAside(const QString &path, const QString &why)
{
    const QString aside = path + QStringLiteral(".set-aside-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    if (::rename(encoded(path).constData(), encoded(aside).constData()) == 0) {
        qCWarning(lcPlatform).noquote() << path << why << "- set aside as" << aside;
        return true;
    }
    qCWarning(lcPlatform).noquote() << path << why << "- could not be set aside:" << qt_error_string(errno);
    return false;
}

bool clearForPlain(const QString &path, qint64 maxBytes, Otherwise otherwise)
{
    Found found = Found::Missing;
    QString why;
    struct stat status {};
    const int fd = openDescriptor(path, maxBytes, &found, &why, &status);
    if (fd >= 0)
        ::close(fd);
    if (found == Found::Plain || found == Found::Missing)
        return true;
    if (found == Found::Unreadable)
        return false;
    struct stat link {};
    const bool folder = ::lstat(encoded(path).constData(), &link) == 0 && S_ISDIR(link.st_mode);
    if (otherwise == Otherwise::Remove && !folder) {
        if (::unlink(encoded(path).constData()) == 0 || errno == ENOENT) {
            qCWarning(lcPlatform).noquote() << path << why << "- removed";
            return true;
        }
    }
    return setAside(path, why);
}

bool isOwnFolder(const QString &path)
{
    struct stat status {};
    return ::lstat(encoded(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid();
}

bool ownFolder(const QString &path)
{
    const QByteArray name = encoded(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode) && status.st_uid == ::getuid()) {
            if ((status.st_mode & 07777) != 0700)
                ::chmod(name.constData(), 0700);
            return true;
        }
        if (!setAside(path, S_ISDIR(status.st_mode) ? QStringLiteral("is another user's folder") : kindOf(status.st_mode)))
            return false;
    }
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // Whatever the creation mask, and never a link that took the name meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool owned = ::fstat(fd, &status) == 0 && status.st_uid == ::getuid() && ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return owned;
}

bool makeUsersFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(clean).isDir())
        return true;
    const QString parent = QFileInfo(clean).absolutePath();
    if (parent != clean && !makeUsersFolder(parent))
        return false;
    const QByteArray name = encoded(clean);
    if (::mkdir(name.constData(), 0777) != 0)
        return errno == EEXIST && QFileInfo(clean).isDir();
    // mkdir takes the process's private mask; the user's own is what a folder of theirs gets.
    ::chmod(name.constData(), 0777 & ~startingMask());
    return true;
}

mode_t startingMask()
{
    static const mode_t mask = [] {
        const mode_t current = ::umask(kPrivateMask);
        ::umask(current);
        return current;
    }();
    return mask;
}

void makePrivate()
{
    startingMask();
    ::umask(kPrivateMask);
    int refused = 0;
    for (const QString &folder : {Bundle::configDirectory(), Bundle::cachesDirectory(), Bundle::dataDirectory()}) {
        struct stat status {};
        if (::lstat(encoded(folder).constData(), &status) != 0)
            continue;
        // A link is never walked into: it goes aside, and a folder of ours takes its place.
        if (!S_ISDIR(status.st_mode) && !ownFolder(folder)) {
            ++refused;
            continue;
        }
        const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            ++refused;
            continue;
        }
        refused += tightenTree(fd, 0);
        ::close(fd);
    }
    if (refused > 0)
        qCWarning(lcPlatform) << refused << "of the user's files or folders could not be made private";
}

} // namespace UserFiles
