#include "Application.h"
#include "FakeService.h"
#include "InstanceChannel.h"
#include "PropertyList.h"
#include "RemoteImageLoader.h"
#include "TestRegistry.h"
#include "TestSupport.h"
#include "UserDefaults.h"
#include "UserFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Every entry under a folder, links not followed: its type and mode, size, time and, for a
// small file, its bytes. Two equal pictures mean nothing there changed.
QStringList picture(const QString &folder)
{
    QStringList out;
    const auto add = [&out](const QString &path) {
        struct stat status {};
        if (::lstat(encoded(path).constData(), &status) != 0)
            return;
        QString line = QStringLiteral("%1 %2 %3 %4.%5").arg(path, QString::number(status.st_mode, 8)).arg(status.st_size)
                           .arg(status.st_mtim.tv_sec).arg(status.st_mtim.tv_nsec);
        if (S_ISREG(status.st_mode) && status.st_size < 4096) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                line += QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
        }
        out << line;
    };
    add(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        add(it.next());
    out.sort();
    return out;
}

void writeFile(const QString &path, const QByteArray &bytes, mode_t mode)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(::chmod(encoded(path).constData(), mode), 0);
}

// Frees a thread that a FIFO holds in open() when a road has not come back in time, so the
// test fails instead of hanging; says whether it had to (a FIFO had a reader waiting on it: a
// road merely slow, as under a sanitizer on a busy machine, is not held).
class Watchdog
{
public:
    Watchdog(const QStringList &fifos, int ms)
        : m_thread([this, fifos, ms] {
            std::unique_lock lock(m_mutex);
            if (m_ended.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_done; }))
                return;
            while (!m_done) {
                for (const QString &fifo : fifos) {
                    // Opens only while a reader has the FIFO open, that is, waits on it.
                    const int fd = ::open(encoded(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        m_blocked = true;
                        ::close(fd);
                    }
                }
                m_ended.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; });
            }
        })
    {
    }
    ~Watchdog() { end(); }
    // Whether the road was held.
    bool end()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_blocked;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::atomic<bool> m_blocked = false;
    std::thread m_thread;
};

long peakKiB()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

// Whatever stands where h5host keeps a file under the user's folders (a FIFO, a link to a file
// or folder elsewhere, a huge file, a device), every road that opens one goes on: nothing
// blocks, nothing read grows the memory, nothing outside the bundle's folders changes, and the
// road works as on a clean start.
class FileRoadsTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        for (const QString &folder : {Bundle::configDirectory(), Bundle::cachesDirectory()}) {
            QFile::remove(folder); // a link a row left
            QDir(folder).removeRecursively();
        }
        QVERIFY(m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    }
    void cleanup()
    {
        qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
        RemoteImageLoader::resetForTesting();
        UserDefaults::reloadForTesting();
    }

    void whatStandsInAFilesPlaceNeverHoldsARoad_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("planted");
        for (const char *road : {"defaults", "picture cache", "private start", "instance path"}) {
            for (const char *planted : {"fifo", "link to a file", "link to a folder", "huge file", "device",
                                        "link to a device"})
                QTest::addRow("%s: %s", road, planted) << road << planted;
        }
        // The bundle folders themselves.
        QTest::addRow("defaults: config folder a link") << "defaults" << "folder link";
        QTest::addRow("picture cache: images folder a link") << "picture cache" << "folder link";
        QTest::addRow("private start: config folder a link") << "private start" << "folder link";
        QTest::addRow("private start: link swapped in") << "private start" << "swap race";
    }

    void whatStandsInAFilesPlaceNeverHoldsARoad()
    {
        QFETCH(QString, road);
        QFETCH(QString, planted);

        // The user's own files elsewhere, and the cache's cap in a folder of theirs.
        QTemporaryDir outsideDir;
        const QString outside = outsideDir.path();
        QVERIFY(QDir().mkpath(outside + "/docs"));
        QCOMPARE(::chmod(encoded(outside + "/docs").constData(), 0755), 0);
        writeFile(outside + "/script.sh", "#!/bin/sh\necho mine\n", 0755);
        writeFile(outside + "/docs/notes.txt", "mine", 0644);
        {
            QFile big(outside + "/docs/film.bin");
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(150LL * 1024 * 1024)); // sparse
        }
        QCOMPARE(::chmod(encoded(outside + "/docs/film.bin").constData(), 0644), 0);
        const QStringList before = picture(outside);

        const QString config = Bundle::configDirectory();
        const QString images = RemoteImageLoader::shared().diskFolder();
        FakeService service;
        service.route("/icon.png", 200, TestSupport::pngBytes(QSize(8, 6), Qt::red), "image/png");
        const QUrl pictureUrl(service.url("/icon.png"));

        // Where the road keeps its file (or, for a folder row, the folder).
        QString path;
        if (road == "defaults")
            path = planted == "folder link" ? config : config + "/defaults.ini";
        else if (road == "picture cache")
            path = planted == "folder link" ? images : RemoteImageLoader::shared().cachedFilePath(pictureUrl);
        else if (road == "private start")
            path = planted == "folder link" ? config : config + "/kept";
        else
            path = Application::instanceChannelName();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));

        QStringList fifos;
        const QByteArray name = encoded(path);
        if (planted == "fifo") {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
            fifos << path;
        } else if (planted == "link to a file") {
            QCOMPARE(::symlink(encoded(outside + "/script.sh").constData(), name.constData()), 0);
        } else if (planted == "link to a folder" || planted == "folder link") {
            QCOMPARE(::symlink(encoded(outside + "/docs").constData(), name.constData()), 0);
        } else if (planted == "huge file") {
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(2LL * 1024 * 1024 * 1024)); // sparse: 2 GB to read, none on disk
            huge.close();
            QCOMPARE(::chmod(name.constData(), 0644), 0);
        } else if (planted == "device") {
            if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 5)) != 0) // what /dev/zero is
                QSKIP("no device can be made here");
        } else if (planted == "link to a device") {
            QCOMPARE(::symlink("/dev/zero", name.constData()), 0);
        }

        // A name of the bundle folder swapped to and fro between a file of ours and a link to
        // the user's script, as makePrivate works on it.
        std::atomic<bool> swapping = planted == "swap race";
        std::thread swapper;
        if (swapping) {
            const QByteArray ownFile = encoded(config + "/own"), link = encoded(config + "/link");
            writeFile(config + "/own", "ours", 0644);
            QCOMPARE(::symlink(encoded(outside + "/script.sh").constData(), link.constData()), 0);
            swapper = std::thread([&swapping, ownFile, link, name] {
                while (swapping) {
                    ::chmod(ownFile.constData(), 0644);
                    ::rename(ownFile.constData(), name.constData());
                    ::rename(name.constData(), ownFile.constData());
                    ::rename(link.constData(), name.constData());
                    ::rename(name.constData(), link.constData());
                }
            });
        }
        const long peakBefore = peakKiB();

        Watchdog watchdog(fifos, 8000);
        bool worked = false;
        QString what;
        if (road == "defaults") {
            // A new start reads the defaults, and the first sign-in writes them.
            UserDefaults::reloadForTesting();
            UserDefaults &defaults = UserDefaults::standard();
            QVERIFY(defaults.string("TJ_username").isNull());
            defaults.setValue("TJ_username", QStringLiteral("demo001"));
            UserDefaults::reloadForTesting();
            worked = defaults.string("TJ_username") == "demo001";
            what = "the defaults were not kept";
        } else if (road == "picture cache") {
            std::optional<QImage> answer;
            auto handle = RemoteImageLoader::shared().load(pictureUrl, [&answer](const QImage &image) { answer = image; });
            TestSupport::waitFor([&answer] { return answer.has_value(); }, 10000);
            worked = answer && answer->size() == QSize(8, 6);
            // Kept on disk again, as a file of ours in a folder of ours.
            worked = worked && TestSupport::waitFor([&] {
                return QFileInfo(RemoteImageLoader::shared().cachedFilePath(pictureUrl)).isFile()
                    && !QFileInfo(RemoteImageLoader::shared().cachedFilePath(pictureUrl)).isSymLink();
            });
            worked = worked && !QFileInfo(images).isSymLink();
            what = "the picture did not load and was not kept";
        } else if (road == "private start") {
            for (int i = 0; i < (swapping ? 2000 : 1); ++i)
                UserFiles::makePrivate();
            swapping = false;
            if (swapper.joinable())
                swapper.join();
            struct stat status {};
            worked = ::lstat(encoded(config).constData(), &status) == 0 && S_ISDIR(status.st_mode)
                && (status.st_mode & 07777) == 0700;
            what = "the config folder is not a private folder of ours";
        } else {
            // This start listens, and a later launch (a payment's return) hands its URL over.
            QStringList heard;
            InstanceChannel first(path);
            QVERIFY(!first.sendToRunningInstance({}));
            const bool listens = first.listen([&heard](const QString &url) { heard << url; });
            InstanceChannel second(path);
            worked = listens && second.sendToRunningInstance({"h5host://back?result=ok"})
                && TestSupport::waitFor([&heard] { return !heard.isEmpty(); }) && heard == QStringList{"h5host://back?result=ok"};
            what = "a later launch could not hand over to this one";
        }
        const bool blocked = watchdog.end();
        const long grewKiB = peakKiB() - peakBefore;

        QVERIFY2(!blocked, "a road was held in open()");
        QVERIFY2(worked, qPrintable(what));
        QVERIFY2(grewKiB < 256 * 1024, qPrintable(QStringLiteral("the peak memory grew by %1 KiB").arg(grewKiB)));
        const QStringList after = picture(outside);
        QCOMPARE(after, before);
    }

private:
    QTemporaryDir m_runtime;
    QByteArray m_savedRuntime;
};

H5HOST_TEST(FileRoadsTest)
#include "tst_fileroads.moc"
