#pragma once

#include <QImage>
#include <QString>
#include <functional>

// The photo album: the user's Pictures folder.
namespace PhotoAlbum {

// The folder pictures are saved to.
QString folder();

// Saves image there as a new PNG file, off the main thread. completion runs once on the main
// queue with the path written, or with an error text and an empty path.
void saveImage(const QImage &image, std::function<void(const QString &path, const QString &error)> completion);

} // namespace PhotoAlbum
