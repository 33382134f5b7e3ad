#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Replaces a file of ours so that whatever happens on the way (a full disk, an I/O error, a
// kill, a power cut) the path holds either its old content or the new one whole, never a cut
// or empty file: a private temporary file beside it is written, synced and renamed over the
// path, and the folder is synced so the rename itself survives a power cut.
namespace DurableFile {

// The steps of a write, in order.
enum class Step { MakeFolder, Open, Write, Sync, Rename, SyncFolder };

// Writes bytes to path (0600, its folder made 0700 when missing). False, with a reason, when
// any step failed: the file at path is then as it was before.
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Tests stand in for the disk: before each step the fault is asked, and an errno it returns
// (ENOSPC, EIO, EROFS, ...) fails that step as the disk would. nullptr: the real disk only.
using Fault = std::function<int(Step step, const QString &path)>;
void setFaultForTesting(Fault fault);

} // namespace DurableFile
