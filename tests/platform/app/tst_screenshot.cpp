/*
 * Checks what a widget capture contains and how pictures are saved to the album. The capture test
 * nests a small red widget in a window on a green backdrop and reads single pixels to tell the
 * three apart. The album test works on the real file system under the temporary folder, and a
 * callback gathers each save's path and error in two lists that are checked side by side.
 */
#include "PhotoAlbum.h"
#include "Screenshot.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "UserFiles.h"

#include <QDir>
#include <QTest>
#include <QWidget>
#include <sys/stat.h>

class ScreenshotTest : public QObject
{
    Q_OBJECT
private slots:
    void capturesTheViewOpaqueAtTheGivenScale()
    {
        QWidget backdrop;
        backdrop.setAutoFillBackground(true);
        backdrop.setPalette(QPalette(Qt::green));
        backdrop.resize(100, 100);
        auto *window = new QWidget(&backdrop);
        window->setGeometry(10, 10, 40, 30);
        auto *badge = new QWidget(window);
        badge->setAutoFillBackground(true);
        badge->setPalette(QPalette(Qt::red));
        badge->setGeometry(5, 5, 10, 10);
        backdrop.show();

        const QImage shot = Screenshot::capture(window, 2);
        // The window is 40 by 30, so scale 2 gives 80 by 60 pixels.
        QCOMPARE(shot.size(), QSize(80, 60));
        QCOMPARE(shot.devicePixelRatio(), 2.0);
        QVERIFY(!shot.hasAlphaChannel());
        // The badge covers 5 to 14 in window coordinates, thus pixels 10 to 29 at scale 2, and 12
        // falls inside it. Pixel (70, 50) below is point (35, 25), outside the badge.
        QCOMPARE(shot.pixelColor(12, 12), QColor(Qt::red));
        // What lies under the window is not part of it.
        QCOMPARE(shot.pixelColor(70, 50), QColor(Qt::black));
        // Its own background is.
        window->setAutoFillBackground(true);
        window->setPalette(QPalette(Qt::yellow));
        QCOMPARE(Screenshot::capture(window, 2).pixelColor(70, 50), QColor(Qt::yellow));

        // With no scale given, the window's own device pixel ratio is used.
        QCOMPARE(Screenshot::capture(window).size(), QSize(40, 30) * window->devicePixelRatioF());
    }

    void savesNewFilesInThePicturesFolder()
    {
        const QString folder = PhotoAlbum::folder();
        // This check has to come before the recursive removal below, since a failure here returns
        // from the test.
        QVERIFY2(folder.startsWith(QDir::tempPath()), qPrintable(folder)); // never the tester's own album
        // h5host's own files are private from its start on; the album and its pictures are the
        // user's, made with the user's mask, even where the album was missing.
        UserFiles::makePrivate();
        QDir(folder).removeRecursively();
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);

        QStringList paths;
        QStringList errors;
        const auto record = [&](const QString &path, const QString &error) {
            paths << path;
            errors << error;
        };
        // The clock stands still, so the time alone can't tell the two file names apart.
        TestSupport::ManualClockScope time; // both in the same second
        PhotoAlbum::saveImage(picture, record);
        PhotoAlbum::saveImage(picture, record);
        QVERIFY(TestSupport::waitFor([&] { return paths.size() == 2; }));
        QCOMPARE(errors, (QStringList{QString(), QString()}));
        QVERIFY(paths[0] != paths[1]);
        const auto modeOf = [](const QString &path) {
            struct stat status {};
            ::stat(QFile::encodeName(path).constData(), &status);
            // Drops the file type bits and keeps only the permission bits.
            return status.st_mode & 07777;
        };
        // With a starting mask of 022, for example, the folder gets 0755 and the pictures below
        // get 0644.
        QCOMPARE(modeOf(folder), 0777 & ~UserFiles::startingMask());
        for (const QString &path : paths) {
            QCOMPARE(QFileInfo(path).absolutePath(), QDir(folder).absolutePath());
            QCOMPARE(QImage(path).pixelColor(3, 3), QColor(Qt::blue));
            QCOMPARE(modeOf(path), 0666 & ~UserFiles::startingMask());
        }

        // The warning is expected: the test also fails if it does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("photo album"));
        // A null image still reaches the callback, with an empty path and an error text.
        PhotoAlbum::saveImage(QImage(), record);
        QVERIFY(TestSupport::waitFor([&] { return paths.size() == 3; }));
        QVERIFY(paths[2].isEmpty());
        QVERIFY(!errors[2].isEmpty());
    }
};

H5HOST_TEST(ScreenshotTest)
#include "tst_screenshot.moc"
