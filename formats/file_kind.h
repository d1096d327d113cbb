#pragma once

#include <sys/stat.h>
#include <QString>

namespace kletko {

// What a path names once its symlinks are followed.
enum class FileKind {
  Missing,  // nothing there, or it cannot be looked at
  Regular,
  Other,  // a folder, FIFO, device or socket: nothing the editor may read or replace
};

struct FileStatus {
  FileKind kind = FileKind::Missing;
  struct stat info {};  // valid unless kind is Missing
};

// Looks at `path` with stat(), symlinks followed, without opening it: opening a FIFO blocks.
FileStatus StatusOf(const QString& path);

// Whether `path`, or a symlink on the way to its target, lies in the kernel's process file
// system. /dev/stdout and /dev/fd/N lead through it to whatever a descriptor holds, such as a
// log opened for appending; that is a stream, not a file in a folder to be replaced.
bool LeadsThroughProcFs(const QString& path);

}  // namespace kletko
