#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <sys/types.h>

class QFile;

// What h5host keeps under the user's folders (defaults, caches, web storage, unfinished
// orders) is the user's only, whoever made it: the application, Qt's caches or the web engine.
// Every file of ours there is opened one way: a link is never followed (checked on the
// descriptor), only a regular file is taken, a FIFO or a device never blocks the thread that
// opens it, and no more than a bound is read. What is found instead is set aside or skipped,
// with a log line.
namespace UserFiles {

// What stands at a path, as the one way of opening sees it.
enum class Found {
    Plain, // a regular file within the bound
    Missing,
    NotPlain, // a link, a FIFO, a device, a socket or a folder
    TooLarge,
    Unreadable, // a regular file that could not be opened or read
};

struct Read {
    Found found = Found::Missing;
    QByteArray bytes; // the whole file when found is Plain
    QString why; // for a log line when it is not: "is a link", "is a FIFO", ...
    bool ok() const { return found == Found::Plain; }
};

// Opens the regular file at path for reading, one way (see above), when it holds at most
// maxBytes; nullptr otherwise, with what was found and why.
std::unique_ptr<QFile> openPlain(const QString &path, qint64 maxBytes, Found *found = nullptr, QString *why = nullptr);

// Reads the regular file at path whole, one way, when it holds at most maxBytes. What is not
// such a file is not read (a missing one silently, anything else with a log line).
Read readPlain(const QString &path, qint64 maxBytes);

// Renames what stands at path (a link itself, never what it names) to
// "<path>.set-aside-<ms since the epoch>", for a person to look at, and logs it with why.
// False when it could not.
bool setAside(const QString &path, const QString &why);

enum class Otherwise { SetAside, Remove };
// Makes path fit for a regular file of at most maxBytes of ours: what stands there and is not
// one is set aside, or removed (a link goes, never what it names; a folder is set aside all
// the same), with a log line. True when the path is then free or holds such a file.
bool clearForPlain(const QString &path, qint64 maxBytes, Otherwise otherwise = Otherwise::SetAside);

// Whether path is a folder of the user's own, itself and not a link to one.
bool isOwnFolder(const QString &path);

// Makes path a folder of ours, 0700, its missing parents made as well: a link or anything
// else that stands there is set aside and a folder made in its place. False when there is none.
bool ownFolder(const QString &path);

// Makes path and its missing parents as folders of the user's to share (the mode the starting
// mask gives), for what h5host saves for the user (the photo album). True when it is a folder.
bool makeUsersFolder(const QString &path);

// From now on everything this process makes is the user's only (the creation mask 077); what
// an earlier run left in the bundle's config, cache and data folders is tightened to the same:
// folders 0700, files 0600. A bundle folder that is a link is set aside and made again, and no
// link inside is followed. Called once, as the application starts.
void makePrivate();

// The creation mask the process started with: what programs h5host starts get, and what is
// made for the user to share (a picture saved to the photo album).
mode_t startingMask();

} // namespace UserFiles
