/*
 * Writes bytes to a temporary file and moves it over the target in a fixed order: make the folder,
 * open, write, sync, close, rename, sync the folder. Each step but the close first asks the
 * installed fault for an errno, so a test can make it fail without a broken disk. Failures before
 * the rename remove the temporary file where one was made, and failures are reported through
 * failed().
 */
#include "DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DurableFile {

namespace {

Fault &fault()
{
    static Fault current;
    return current;
}

// The errno a stand-in disk gives for this step, else 0.
int injected(Step step, const QString &path)
{
    return fault() ? fault()(step, path) : 0;
}

bool failed(QString *error, const char *what, int code)
{
    // The error text is optional; the result is always false so that callers can return this call
    // directly.
    if (error)
        *error = QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(code)));
    return false;
}

int closeOnce(int fd)
{
    // close is not retried on EINTR: the descriptor is gone either way on Linux.
    return ::close(fd) == 0 ? 0 : errno;
}

} // namespace

void setFaultForTesting(Fault fault_)
{
    fault() = std::move(fault_);
}

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (const int code = injected(Step::MakeFolder, path))
        return failed(error, "the folder could not be made", code);
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder))
            return failed(error, "the folder could not be made", errno ? errno : EIO);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }

    const QByteArray target = QFile::encodeName(path);
    // Sits in the target's own folder because rename cannot cross file systems. The random suffix
    // keeps two writers apart, and O_EXCL refuses a name that already exists.
    const QByteArray temporary = target + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    if (const int code = injected(Step::Open, path))
        return failed(error, "the file could not be made", code);
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return failed(error, "the file could not be made", errno);
    // For failures while fd is open. The errno comes in by value, read before close and unlink can
    // change it.
    const auto giveUp = [&](const char *what, int code) {
        ::close(fd);
        ::unlink(temporary.constData());
        return failed(error, what, code);
    };

    if (const int code = injected(Step::Write, path))
        return giveUp("the file could not be written", code);
    qsizetype written = 0;
    // One write may take only part: if 4096 of 10000 bytes go through, the next call starts at
    // 4096 with 5904 left. Empty input skips the loop and gives an empty file.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return giveUp("the file could not be written", n < 0 ? errno : ENOSPC);
        written += n;
    }
    if (const int code = injected(Step::Sync, path))
        return giveUp("the file could not be synced", code);
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete content.
    if (::fsync(fd) != 0)
        return giveUp("the file could not be synced", errno);
    // From here on fd is spent, so failures unlink directly; giveUp would close it a second time.
    if (const int code = closeOnce(fd)) {
        ::unlink(temporary.constData());
        return failed(error, "the file could not be closed", code);
    }

    if (const int code = injected(Step::Rename, path)) {
        ::unlink(temporary.constData());
        return failed(error, "the file could not be replaced", code);
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        // Saved first, since unlink may overwrite errno.
        const int code = errno;
        ::unlink(temporary.constData());
        return failed(error, "the file could not be replaced", code);
    }

    // The new content is in place; until the folder is synced a power cut may still bring the
    // old one back, so the write counts only once it is.
    if (const int code = injected(Step::SyncFolder, path))
        return failed(error, "the folder could not be synced", code);
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return failed(error, "the folder could not be synced", errno);
    // Kept before the close below, which may set errno itself.
    const int synced = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    if (synced)
        return failed(error, "the folder could not be synced", synced);
    return true;
}

} // namespace DurableFile
