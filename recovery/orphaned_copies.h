#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace kletko {

// A copy in the recovery folder whose editor no longer runs.
struct OrphanedCopy {
  QString path;
  QDateTime written;  // the file's modification time
};

// Whether the editor that owns `copy_path` may still run: its lock file is there and locked,
// or something other than a regular file stands in its place, which is then left alone.
bool OwnerRunning(const QString& copy_path);

// The copies in `folder` whose editors no longer run, the most recently written first; only
// regular files count, never links or FIFOs. Lock files left without a copy by ended editors
// are removed on the way.
QList<OrphanedCopy> FindOrphanedCopies(const QString& folder);

// Removes an orphaned copy's lock file; its owner is gone.
void RemoveOrphanedLock(const QString& copy_path);

// Renames a copy that cannot be read to "<name_base>.broken" (with a number when that exists),
// so it is kept for the user but never offered again. Returns the new path, empty on failure.
QString MoveAside(const QString& copy_path, const QString& name_base);

}  // namespace kletko
