#include "UserFiles.h"

#include "Log.h"
#include "PropertyList.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

constexpr mode_t kPrivateMask = 077;

// What an entry should be: folders 0700, files 0600; anything else (a socket, a link) is left.
// Returns false when it could not be changed.
bool tighten(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::lstat(name.constData(), &status) != 0)
        return true;
    mode_t wanted;
    if (S_ISDIR(status.st_mode))
        wanted = 0700;
    else if (S_ISREG(status.st_mode))
        wanted = 0600;
    else
        return true;
    if ((status.st_mode & 07777) == wanted)
        return true;
    return ::chmod(name.constData(), wanted) == 0;
}

} // namespace

namespace UserFiles {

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
        if (!QFileInfo::exists(folder))
            continue;
        refused += tighten(folder) ? 0 : 1;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            refused += tighten(it.next()) ? 0 : 1;
    }
    if (refused > 0)
        qCWarning(lcPlatform) << refused << "of the user's files or folders could not be made private";
}

} // namespace UserFiles
