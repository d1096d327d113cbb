/*
 * Classifies paths with stat() without opening them. It also tells whether a path, or any symlink
 * on its way, lies in the kernel's process file system, judged by the file-system type of the
 * folder that holds each hop.
 */
#include "file_kind.h"

#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace kletko {
namespace {

// The kernel gives up after 40 links; so does this walk.
constexpr int kMaxLinks = 40;

bool FolderIsProcFs(const QString& path) {
  struct statfs info {};
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  // A folder that statfs cannot examine counts as outside the process file system.
  return statfs(folder.constData(), &info) == 0 && info.f_type == PROC_SUPER_MAGIC;
}

}  // namespace

FileStatus StatusOf(const QString& path) {
  FileStatus status;
  if (stat(QFile::encodeName(path).constData(), &status.info) != 0)
    return status;
  status.kind = S_ISREG(status.info.st_mode) ? FileKind::Regular : FileKind::Other;
  return status;
}

bool LeadsThroughProcFs(const QString& path) {
  QString hop = path;
  // At most kMaxLinks + 1 hops are checked; a longer chain gives false.
  for (int links = 0; links <= kMaxLinks; ++links) {
    if (FolderIsProcFs(hop))
      return true;
    const QFileInfo info(hop);
    if (!info.isSymLink())
      return false;
    hop = info.symLinkTarget();
  }
  return false;
}

}  // namespace kletko
