/*
 * Turns an address into a decoded picture in stages: load() looks in the memory cache, then joins
 * or opens a Pending entry, and fetch() tries the disk copy before the network. Bytes from either
 * go through decodeAsync() and decodeAll() on worker threads, and the result returns to the main
 * queue, where deliver() caches it and answers the waiters. The maps m_memory and m_pending belong
 * to the main thread; workers get copies of what they need and touch the byte counts only through
 * atomics. Bytes counted by take() must each be given back once by release(), whether the load
 * succeeds, fails or is dropped.
 */
#include "RemoteImageLoader.h"

#include "Dispatch.h"
#include "Log.h"
#include "PropertyList.h"
#include "TestHooks.h"
#include "UserFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <limits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 DiskCapBytes = 100 * 1024 * 1024;
constexpr qint64 TimeoutMs = 30000;

// A disk copy's name: the MD5 of its address, in hex.
bool isCopyName(const char *name)
{
    // An MD5 is 16 bytes, so 32 hex digits. A longer name, such as a copy's name with a suffix, is
    // no copy and is left alone by trim().
    if (std::strlen(name) != 32)
        return false;
    for (const char *c = name; *c; ++c) {
        if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'f')))
            return false;
    }
    return true;
}

// Drops the oldest disk copies until they fit the cap again. Only the loader's own files go:
// regular files named as a copy, in the folder itself, never through a link.
void trim(const QString &folder)
{
    // O_NOFOLLOW makes the open fail if the folder itself is a link. Everything after works
    // relative to this descriptor, so it stays in the folder opened here even if the path comes to
    // name another one.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct Copy {
        QByteArray name;
        struct timespec modified;
        qint64 size;
    };
    QList<Copy> copies;
    qint64 total = 0;
    // The listing takes over the descriptor it is given and closedir() closes it, hence the
    // duplicate: fd is still needed for unlinkat() below.
    if (DIR *listing = ::fdopendir(::dup(fd))) {
        while (const dirent *entry = ::readdir(listing)) {
            struct stat status {};
            // Without AT_SYMLINK_NOFOLLOW a link would be judged by its target; with it, a link is
            // seen as a link and fails S_ISREG.
            if (isCopyName(entry->d_name) && ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
                && S_ISREG(status.st_mode)) {
                copies.append({QByteArray(entry->d_name), status.st_mtim, qint64(status.st_size)});
                total += status.st_size;
            }
        }
        ::closedir(listing);
    }
    // Oldest first, with the nanoseconds deciding between copies written in the same second.
    std::sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) {
        return a.modified.tv_sec != b.modified.tv_sec ? a.modified.tv_sec < b.modified.tv_sec
                                                      : a.modified.tv_nsec < b.modified.tv_nsec;
    });
    // With copies of 30, 40 and 50 MiB, oldest first, the total of 120 is over the cap of 100: the
    // first goes, 90 is left and the loop stops. A copy that cannot be removed still counts, so
    // the next oldest is tried.
    for (const Copy &copy : std::as_const(copies)) {
        if (total <= DiskCapBytes)
            break;
        if (::unlinkat(fd, copy.name.constData(), 0) == 0)
            total -= copy.size;
    }
    ::close(fd);
}

} // namespace

// Shared by the caller's Handle, the Pending entry and an answer already queued, so that a cancel
// through the handle is seen by whichever of them comes next.
struct RemoteImageLoader::Handle::Waiter {
    QString key;
    QSize bound;
    Completion completion;
    // Set by an answer as well as by a cancel: either way the wait is over, and a later cancel()
    // does nothing.
    bool cancelled = false;

    // Once; the completion may cancel other waits or start new loads.
    void answer(const QImage &image)
    {
        if (cancelled)
            return;
        cancelled = true;
        // Moved out before the call, so that the function being run is not destroyed under itself
        // if the completion leads back to this waiter.
        const Completion call = std::exchange(completion, nullptr);
        if (call)
            call(image);
    }
};

// One address being fetched, for every view waiting for it at whatever bound.
struct RemoteImageLoader::Pending {
    QList<std::shared_ptr<Handle::Waiter>> waiters;
    UrlSessionTask task;

    // Each bound once, however many waiters share it: waiters at 128, 256 and 128 give two
    // decodes, not three.
    QList<QSize> bounds() const
    {
        QList<QSize> out;
        for (const auto &waiter : waiters) {
            if (!out.contains(waiter->bound))
                out << waiter->bound;
        }
        return out;
    }
};

// The pictures of one address decoded at each bound.
struct RemoteImageLoader::Decode {
    QHash<QString, QImage> images; // under their memory keys; null where not decoded
    qint64 counted = 0; // their bytes in the decoded bytes, given back once they are kept
    bool refused = false; // not a picture that shows, whatever the room left

    bool any() const
    {
        return std::any_of(images.cbegin(), images.cend(), [](const QImage &image) { return !image.isNull(); });
    }
};

void RemoteImageLoader::Handle::cancel()
{
    if (m_waiter && !m_waiter->cancelled)
        RemoteImageLoader::shared().drop(m_waiter);
}

// Made at the first call and never deleted, so worker closures that captured this stay valid. The
// initializer runs once, which also registers the test hook and the quit handler once.
RemoteImageLoader &RemoteImageLoader::shared()
{
    static RemoteImageLoader *loader = [] {
        TestHooks::onReset([] { RemoteImageLoader::resetForTesting(); });
        auto *made = new RemoteImageLoader;
        // The loader lives on, but its decodes end with the application, while its image
        // readers are still there.
        if (auto *application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, application, [made] { made->shutDown(); });
        return made;
    }();
    return *loader;
}

RemoteImageLoader::RemoteImageLoader()
{
    m_readers.setMaxThreadCount(DecodeThreads);
    m_decoders.setMaxThreadCount(DecodeThreads);
    m_large.setMaxThreadCount(1);
}

void RemoteImageLoader::shutDown()
{
    // Closed before anything is cancelled or drained, so that callbacks run meanwhile cannot queue
    // new reads or decodes.
    m_closed = true;
    // The map is emptied before the tasks are cancelled: a result that still arrives finds no
    // entry under its key, and deliver() then only gives its bytes back.
    const auto pending = std::exchange(m_pending, {});
    for (const auto &entry : pending)
        entry->task.cancel();
    // The readers first: a read that runs may still hand a decode over, which is then dropped.
    for (QThreadPool *pool : {&m_readers, &m_decoders, &m_large}) {
        // clear() drops what is queued and waitForDone() waits for what runs. In the other order
        // every queued decode would run first.
        pool->clear();
        pool->waitForDone();
    }
}

void RemoteImageLoader::readDiskCopy(const QString &path, std::function<void(const QByteArray &bytes)> then)
{
    if (m_closed)
        return;
    // The cap is a plain field of the main thread, so its value is copied here instead of being
    // read by the worker.
    const qint64 cap = m_maxDownloadBytes;
    const QString folder = diskFolder();
    m_readers.start([path, folder, cap, then = std::move(then)] {
        // Not through a link in the folder's place, nor from anything but a plain file: what
        // is not one is loaded again, and the new copy takes its place.
        then(UserFiles::isOwnFolder(folder) ? UserFiles::readPlain(path, cap).bytes : QByteArray());
    });
}

void RemoteImageLoader::decodeAsync(const QByteArray &bytes, std::function<void()> work)
{
    if (m_closed)
        return;
    // Which threads, from the header: a quick read, on the readers' threads.
    m_readers.start([this, bytes, work = std::move(work)] {
        if (m_closed)
            return;
        // The test is on total pixels, not sides: 2048x2048 is exactly the threshold and stays
        // with the ordinary decoders, 2049x2048 goes to the single large thread. Bytes that are no
        // allowed picture give 0 and are refused quickly on an ordinary one.
        QThreadPool &pool = RasterPicture::headerPixels(bytes) > LargeDecodePixels ? m_large : m_decoders;
        pool.start(work);
    });
}

bool RemoteImageLoader::take(qint64 bytes)
{
    // Several decoders may reserve at once, so the check and the addition must succeed as one
    // step. When another thread changed m_held in between, the exchange reloads held and the check
    // is made again. With a cap of 64 MiB, 40 shown and 20 held, a frame of 5 is refused and one
    // of 4 fits. Cached pictures no view shows are left out of the sum, since keep() can drop them
    // to make room.
    qint64 held = m_held;
    do {
        if (m_shownBytes + held + bytes > m_maxDecodedBytes)
            return false;
    } while (!m_held.compare_exchange_weak(held, held + bytes));
    notePeak(m_cacheBytes + held + bytes);
    return true;
}

void RemoteImageLoader::release(qint64 bytes)
{
    m_held -= bytes;
}

void RemoteImageLoader::notePeak(qint64 bytes)
{
    // A failed exchange reloads peak, so the loop ends as soon as this value is stored or another
    // thread has stored one at least as high.
    qint64 peak = m_peak;
    while (bytes > peak && !m_peak.compare_exchange_weak(peak, bytes)) {
    }
}

void RemoteImageLoader::countCache()
{
    qint64 total = 0;
    qint64 shown = 0;
    // Entries must be visited by reference. QImage shares its pixels by reference count, and an
    // image that is not detached has another holder, which is how a shown picture is told from one
    // only the cache holds; a copy made here would make every entry look shown.
    for (const Decoded &entry : std::as_const(m_memory)) {
        total += entry.image.sizeInBytes();
        if (!entry.image.isDetached())
            shown += entry.image.sizeInBytes();
    }
    m_cacheBytes = total;
    m_shownBytes = shown;
    notePeak(total + m_held);
}

RemoteImageLoader::Decode RemoteImageLoader::decodeAll(const QString &key, const QByteArray &bytes, qint64 maxPixels,
                                                       const QList<QSize> &bounds)
{
    Decode decoded;
    bool overBudget = false;
    for (const QSize &bound : bounds) {
        // The callback reserves each frame before it is kept and remembers the sum in counted, so
        // that whoever receives the Decode can give back exactly what was taken.
        RasterPicture::Limits limits{maxPixels, bound, 1, [this, &decoded, &overBudget](qint64 frameBytes) {
                                         overBudget = !take(frameBytes);
                                         if (!overBudget)
                                             decoded.counted += frameBytes;
                                         return !overBudget;
                                     }};
        const RasterPicture::Frames frames = RasterPicture::decodeFrames(bytes, limits);
        decoded.images.insert(memoryKey(key, bound), frames.isNull() ? QImage() : frames.images.first());
    }
    // Lack of room is no refusal: it may pass once views let pictures go, whereas a refusal makes
    // fetch() delete the disk copy.
    decoded.refused = !decoded.any() && !overBudget;
    return decoded;
}

bool RemoteImageLoader::isLoadable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Doubles from 64 until the longer side fits, up to 8192: 100x40 gives 128x128, 65x10 gives
// 128x128, and 10000x10 stops at 8192x8192. A result put through again comes out unchanged, which
// load() relies on when it passes a rounded bound to cachedImage().
QSize RemoteImageLoader::decodeBound(const QSize &pixels)
{
    if (pixels.isEmpty())
        return QSize(DefaultDecodeSide, DefaultDecodeSide);
    int side = 64;
    while (side < qMax(pixels.width(), pixels.height()) && side < 8192)
        side *= 2;
    return QSize(side, side);
}

QString RemoteImageLoader::memoryKey(const QString &key, const QSize &bound)
{
    return key + QStringLiteral("@%1x%2").arg(bound.width()).arg(bound.height());
}

QString RemoteImageLoader::diskFolder() const
{
    return Bundle::cachesDirectory() + QStringLiteral("/images");
}

// The hash gives a name of fixed length without slashes whatever the address holds, and its
// lowercase hex is the form isCopyName() accepts. Change one and trim() no longer finds the
// copies.
QString RemoteImageLoader::diskPath(const QString &key) const
{
    return diskFolder() + QLatin1Char('/')
        + QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex());
}

QImage RemoteImageLoader::cachedImage(const QUrl &url, const QSize &bound) const
{
    const auto it = m_memory.find(memoryKey(url.toString(QUrl::FullyEncoded), decodeBound(bound)));
    if (it == m_memory.end())
        return QImage();
    // A lookup counts as a use, which moves the picture to the back of the line when keep() drops
    // the least recently used.
    it->lastUse = ++m_uses;
    return it->image;
}

QImage RemoteImageLoader::cachedImageAtAnySize(const QUrl &url) const
{
    // memoryKey's form: the address, then "@" and the bound. An address may hold "@" itself
    // ("/icon.png@100w_100h.png"): the rest must be a bound and nothing more.
    static const QRegularExpression bound(QStringLiteral("^\\d+x\\d+$"));
    const QString prefix = url.toString(QUrl::FullyEncoded) + QLatin1Char('@');
    Decoded *largest = nullptr;
    for (auto it = m_memory.begin(); it != m_memory.end(); ++it) {
        if (it.key().startsWith(prefix) && bound.match(it.key().mid(prefix.size())).hasMatch()
            && !it->image.isNull()
            && (!largest || it->image.width() * it->image.height() > largest->image.width() * largest->image.height()))
            largest = &it.value();
    }
    if (!largest)
        return QImage();
    largest->lastUse = ++m_uses;
    return largest->image;
}

QString RemoteImageLoader::cachedFilePath(const QUrl &url) const
{
    return diskPath(url.toString(QUrl::FullyEncoded));
}

void RemoteImageLoader::clearMemory()
{
    m_memory.clear();
    countCache();
}

qint64 RemoteImageLoader::decodedBytes() const
{
    // m_held and the cache do not overlap, because deliver() releases a picture's bytes before
    // keep() puts it in the map.
    qint64 total = m_held;
    for (const Decoded &entry : std::as_const(m_memory))
        total += entry.image.sizeInBytes();
    return total;
}

bool RemoteImageLoader::keep(const QString &key, const QImage &image)
{
    // Inserted first so that the total includes it; if room cannot be made it is taken out again
    // below.
    m_memory.insert(key, Decoded{image, ++m_uses});
    qint64 total = decodedBytes();
    if (total <= m_maxDecodedBytes) {
        countCache();
        return true;
    }
    // A picture only the cache holds goes; one a view shows stays, and still counts.
    QList<QString> keys = m_memory.keys();
    std::sort(keys.begin(), keys.end(),
              [this](const QString &a, const QString &b) { return m_memory[a].lastUse < m_memory[b].lastUse; });
    // The keys are a copy of the list, so entries can be removed while going through it. The size
    // is subtracted before the removal, which ends the entry's life.
    for (const QString &old : std::as_const(keys)) {
        if (total <= m_maxDecodedBytes)
            break;
        Decoded &entry = m_memory[old];
        if (old == key || !entry.image.isDetached())
            continue;
        total -= entry.image.sizeInBytes();
        m_memory.remove(old);
    }
    // With a cap of 64 MiB and 60 in pictures that views show, a new one of 8 makes 68 and nothing
    // else can go: the new one is removed, and the caller must not hand it to a view.
    if (total > m_maxDecodedBytes)
        m_memory.remove(key);
    countCache();
    if (total <= m_maxDecodedBytes)
        return true;
    qCInfo(lcPlatform) << "image not shown: the pictures shown already take" << total - image.sizeInBytes() << "bytes";
    return false;
}

RemoteImageLoader::Handle RemoteImageLoader::load(const QUrl &url, const QSize &bound, Completion completion)
{
    auto waiter = std::make_shared<Handle::Waiter>();
    waiter->key = url.toString(QUrl::FullyEncoded);
    waiter->bound = decodeBound(bound);
    waiter->completion = std::move(completion);
    // Even a picture at hand is answered through the main queue, so the caller has its Handle
    // before the completion runs and can still cancel it.
    const auto answer = [waiter](const QImage &image) { Dispatch::mainAsync([waiter, image] { waiter->answer(image); }); };

    // After shutDown() the completion is not run at all; the handle returned is still valid to
    // cancel.
    if (m_closed)
        return Handle(waiter);
    if (!isLoadable(url)) {
        qCInfo(lcPlatform) << "image address refused:" << url.scheme();
        answer(QImage());
        return Handle(waiter);
    }
    if (const QImage image = cachedImage(url, waiter->bound); !image.isNull()) {
        answer(image);
        return Handle(waiter);
    }
    // A waiter may join with a bound that the running decode does not cover; deliver() notices and
    // decodes the same bytes again for it.
    if (auto pending = m_pending.value(waiter->key)) {
        pending->waiters.append(waiter);
        return Handle(waiter);
    }
    auto pending = std::make_shared<Pending>();
    pending->waiters.append(waiter);
    // The entry must be in the map before fetch(), which looks it up by key and uses it without a
    // check.
    m_pending.insert(waiter->key, pending);
    fetch(waiter->key, url);
    return Handle(waiter);
}

// The disk first (read on the readers' threads, decoded on the decoders'); the network when the
// disk has nothing usable. Every step carries its pending entry, so a step of a dropped load
// never answers a newer one.
void RemoteImageLoader::fetch(const QString &key, const QUrl &url)
{
    const std::shared_ptr<Pending> pending = m_pending.value(key);
    const QString path = diskPath(key);
    const QString folder = diskFolder();
    const qint64 maxPixels = m_maxPixels;
    const QList<QSize> bounds = pending->bounds();
    const auto download = [this, pending, key, url, path, folder, maxPixels] {
        // The load may have been dropped during the disk step, and a newer one may be under the
        // same key. Comparing the entries, not just the key, tells them apart.
        if (m_pending.value(key) != pending)
            return;
        UrlRequest request;
        request.url = url;
        request.timeoutMs = TimeoutMs;
        request.maxBodyBytes = m_maxDownloadBytes;
        request.useURLCache = false; // kept on disk here, once
        pending->task = UrlSession::shared().dataTask(request, [this, pending, key, path, folder, maxPixels](const UrlResponse &response) {
            // Empty bytes tell deliver() that there is nothing to decode for anyone, so every
            // waiter gets a null image, those that joined later included.
            if (response.isTransportError() || response.statusCode < 200 || response.statusCode >= 300) {
                if (response.errorCode != UrlSession::Cancelled)
                    qCInfo(lcPlatform) << "image load failed:" << response.statusCode << response.errorCode;
                deliver(pending, key, {}, {});
                return;
            }
            const QByteArray body = response.body;
            // Taken again, since views may have joined with other bounds since the fetch began.
            const QList<QSize> bounds = pending->bounds();
            countCache();
            decodeAsync(body, [this, pending, key, path, folder, maxPixels, body, bounds] {
                const Decode decoded = decodeAll(key, body, maxPixels, bounds);
                if (decoded.refused) {
                    qCInfo(lcPlatform) << "image refused: not a picture, too many pixels or too long to decode";
                } else if (decoded.any() && UserFiles::ownFolder(folder)
                           && UserFiles::clearForPlain(path, std::numeric_limits<qint64>::max(), UserFiles::Otherwise::Remove)) {
                    // QSaveFile would write into what a link at the path names.
                    QSaveFile out(path);
                    // The mode is narrowed to the owner before any byte is written. QSaveFile
                    // writes to a temporary file and commit() puts it in place whole; after a
                    // short write it is never committed and the old name is untouched. The bytes
                    // saved are those downloaded, so any bound can be decoded from them later.
                    if (out.open(QIODevice::WriteOnly) && ::fchmod(out.handle(), 0600) == 0
                        && out.write(body) == body.size())
                        out.commit();
                    trim(folder);
                }
                Dispatch::mainAsync([this, pending, key, body, decoded] {
                    deliver(pending, key, decoded, decoded.any() ? body : QByteArray());
                });
            });
        });
    };
    // Views may have let go of pictures since the last count, and take() learns of it only through
    // this recount.
    countCache();
    readDiskCopy(path, [this, pending, key, path, maxPixels, bounds, download](const QByteArray &bytes) {
        if (bytes.isEmpty()) {
            // Back to the main queue first, as the download step reads m_pending.
            Dispatch::mainAsync(download);
            return;
        }
        decodeAsync(bytes, [this, pending, key, path, maxPixels, bounds, bytes, download] {
            const Decode decoded = decodeAll(key, bytes, maxPixels, bounds);
            // Refused now, the copy would be refused at every start.
            if (decoded.refused && QFile::remove(path))
                qCInfo(lcPlatform) << "image refused: its disk copy is removed";
            Dispatch::mainAsync([this, pending, key, bytes, decoded, download] {
                if (decoded.any())
                    deliver(pending, key, decoded, bytes);
                else {
                    // This result never reaches deliver(), which would otherwise give its bytes
                    // back.
                    release(decoded.counted);
                    download();
                }
            });
        });
    });
}

// Answers the waiters whose bound was decoded; views that asked for another bound meanwhile
// get theirs from the same bytes next.
void RemoteImageLoader::deliver(const std::shared_ptr<Pending> &pending, const QString &key, const Decode &decoded,
                                const QByteArray &bytes)
{
    // Kept in the cache or dropped, the pictures count there from now on.
    release(decoded.counted);
    // Checked only after the release above, so that a dropped load returns its bytes too.
    if (m_pending.value(key) != pending)
        return;
    QHash<QString, QImage> shown;
    // A bound that failed, or whose picture keep() had no room for, is entered with a null image:
    // its waiters are answered with null instead of waiting for another round.
    for (auto it = decoded.images.cbegin(); it != decoded.images.cend(); ++it)
        shown.insert(it.key(), !it->isNull() && keep(it.key(), *it) ? *it : QImage());
    QList<std::shared_ptr<Handle::Waiter>> answered;
    QList<std::shared_ptr<Handle::Waiter>> waiting;
    // If 128 was decoded and a view joined at 256 meanwhile, the first waiter is answered and the
    // second waits. Without bytes there is no further round, so all are answered.
    for (const auto &waiter : std::as_const(pending->waiters)) {
        const QString at = memoryKey(key, waiter->bound);
        if (bytes.isEmpty() || shown.contains(at))
            answered << waiter;
        else
            waiting << waiter;
    }
    // The entry and the map are brought up to date before any completion runs, because a
    // completion may call load() or cancel() for this same address.
    pending->waiters = waiting;
    if (waiting.isEmpty()) {
        m_pending.remove(key);
    } else {
        const qint64 maxPixels = m_maxPixels;
        const QList<QSize> bounds = pending->bounds();
        // The new round covers the bound of everyone still waiting, so a waiter left over here is
        // answered by the next deliver(), without another request.
        decodeAsync(bytes, [this, pending, key, bytes, maxPixels, bounds] {
            const Decode more = decodeAll(key, bytes, maxPixels, bounds);
            Dispatch::mainAsync([this, pending, key, bytes, more] { deliver(pending, key, more, bytes); });
        });
    }
    for (const auto &waiter : std::as_const(answered))
        waiter->answer(shown.value(memoryKey(key, waiter->bound)));
    // The views hold their pictures now: the room left for decodes is reckoned with them.
    countCache();
}

// Reads only the disk copy and never fetches: without one the bytes are empty, isAnimated() is
// false and the completion gets no frames. The bound is used as given, not rounded, since these
// frames are not shared through the memory cache.
void RemoteImageLoader::loadAnimation(const QUrl &url, const QSize &bound, int maxFrames, AnimationCompletion completion)
{
    const qint64 maxPixels = m_maxPixels;
    // One animation takes at most a quarter of the budget: the other pictures always decode.
    const qint64 share = m_maxDecodedBytes / 4;
    countCache();
    readDiskCopy(cachedFilePath(url), [this, bound, maxFrames, maxPixels, share, completion](const QByteArray &bytes) {
        decodeAsync(bytes, [this, bytes, bound, maxFrames, maxPixels, share, completion] {
            Animation animation;
            if (RasterPicture::isAnimated(bytes)) {
                // Shared by the budget callback, which adds each accepted frame, and the deleter
                // below, which returns the sum. The bytes stay in m_held until then, so they leave
                // less room for decodes and for keep(). The deleter runs although the pointer it
                // guards is null.
                auto counted = std::make_shared<qint64>(0);
                const RasterPicture::Frames frames = RasterPicture::decodeFrames(
                    bytes, RasterPicture::Limits{maxPixels, bound, maxFrames, [this, counted](qint64 frameBytes) {
                                                     if (!take(frameBytes))
                                                         return false;
                                                     *counted += frameBytes;
                                                     return true;
                                                 },
                                                 share});
                animation.images = frames.images;
                animation.delaysMs = frames.delaysMs;
                // The frames' bytes go back when the last copy of the animation does.
                animation.counted = std::shared_ptr<void>(nullptr, [this, counted](void *) { release(*counted); });
            }
            Dispatch::mainAsync([completion, animation] { completion(animation); });
        });
    });
}

void RemoteImageLoader::drop(const std::shared_ptr<Handle::Waiter> &waiter)
{
    // Marked first, since an answer may already be queued on the main queue; it will find the flag
    // and do nothing.
    waiter->cancelled = true;
    waiter->completion = nullptr;
    const auto pending = m_pending.value(waiter->key);
    if (!pending)
        return;
    // The entry under this key may be a newer load that this waiter never joined. Nothing is
    // removed from it then, and as it has waiters of its own, it goes on.
    pending->waiters.removeAll(waiter);
    if (!pending->waiters.isEmpty())
        return;
    // Removed before the cancel, so that a late result finds no entry and a new load() of the
    // address starts afresh.
    m_pending.remove(waiter->key);
    pending->task.cancel();
}

void RemoteImageLoader::resetForTesting()
{
    RemoteImageLoader &loader = shared();
    loader.m_memory.clear();
    const auto pending = std::exchange(loader.m_pending, {});
    for (const auto &entry : pending)
        entry->task.cancel();
    loader.m_maxDownloadBytes = DefaultMaxDownloadBytes;
    loader.m_maxPixels = DefaultMaxPixels;
    loader.m_maxDecodedBytes = MaxDecodedBytes;
    loader.m_closed = false;
    loader.countCache();
    // Set outright, because notePeak() can only raise it. m_held is not zeroed: animations still
    // alive will give their bytes back later, and the count would fall below zero.
    loader.m_peak = loader.m_cacheBytes + loader.m_held;
}
