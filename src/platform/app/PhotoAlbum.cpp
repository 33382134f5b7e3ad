#include "PhotoAlbum.h"

#include "Dispatch.h"
#include "Log.h"
#include "UserFiles.h"

#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

// A new file: never over a picture already in the album.
QString writeNew(const QImage &image, const QString &folder, const QString &stem, QString *error)
{
    if (image.isNull()) {
        *error = QStringLiteral("There is no picture to save.");
        return QString();
    }
    // The album is the user's: a folder made for it has the user's mode, not h5host's private one.
    if (!UserFiles::makeUsersFolder(folder)) {
        *error = QStringLiteral("The photo album cannot be written.");
        return QString();
    }
    for (int n = 0; n < 1000; ++n) {
        const QString name = n == 0 ? stem : QStringLiteral("%1_%2").arg(stem, QString::number(n));
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            break;
        }
        if (image.save(&file, "PNG")) {
            // A picture in the album is the user's to share: the mode the user's mask gives,
            // not the private one of h5host's own files.
            ::fchmod(file.handle(), 0666 & ~UserFiles::startingMask());
            return file.fileName();
        }
        file.remove();
        break;
    }
    *error = QStringLiteral("The photo album cannot be written.");
    return QString();
}

} // namespace

namespace PhotoAlbum {

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void saveImage(const QImage &image, std::function<void(const QString &path, const QString &error)> completion)
{
    const QString target = folder();
    const QString stem = Clock::current().currentDateTime().toString(QStringLiteral("'IMG_'yyyyMMdd_HHmmss"));
    Dispatch::globalAsync([image, target, stem, completion = std::move(completion)] {
        QString error;
        const QString path = writeNew(image, target, stem, &error);
        if (!error.isEmpty())
            qCWarning(lcPlatform) << "photo album:" << error;
        Dispatch::mainAsync([completion, path, error] {
            if (completion)
                completion(path, error);
        });
    });
}

} // namespace PhotoAlbum
