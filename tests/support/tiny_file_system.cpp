/*
 * Mounts a tmpfs of `kib` KiB in a private namespace through unshare, waits for its shell to print
 * "ready", and reaches the mount through the holder's /proc root; Fill() and Free() grow and
 * delete one filler file there, and the destructor kills the holder.
 */
#include "tiny_file_system.h"

#include <QFile>

namespace kletko::testing {

namespace {

constexpr int kStartMs = 10000;

QString FillerPath(const QString& root) {
  return root + QLatin1String("/filler");
}

}  // namespace

TinyFileSystem::TinyFileSystem(int kib) {
  // sh -c takes the argument after the script as $0, here the mount point; exec leaves sleep as
  // the holder's process, and a failed mount stops the && chain before "ready" is printed.
  const QString script = QStringLiteral(
                             "mount -t tmpfs -o size=%1k tmpfs \"$0\" && echo ready && "
                             "exec sleep 100000")
                             .arg(kib);
  holder_.setProgram(QStringLiteral("unshare"));
  holder_.setArguments({"--user", "--map-root-user", "--mount", "--propagation", "private", "sh",
                        "-c", script, mount_point_.path()});
  holder_.start();
  if (!holder_.waitForStarted(kStartMs)) {
    why_ = QStringLiteral("unshare cannot be started");
    return;
  }
  while (!holder_.canReadLine() && holder_.state() == QProcess::Running)
    holder_.waitForReadyRead(kStartMs);
  if (holder_.readLine().trimmed() != "ready") {
    why_ = QStringLiteral("no tmpfs in a user namespace here: ") +
           QString::fromLocal8Bit(holder_.readAllStandardError()).trimmed();
    return;
  }
  path_ = QStringLiteral("/proc/%1/root%2").arg(holder_.processId()).arg(mount_point_.path());
}

TinyFileSystem::~TinyFileSystem() {
  holder_.kill();
  holder_.waitForFinished();
}

bool TinyFileSystem::Fill() {
  QFile filler(FillerPath(path_));
  if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
    return false;
  const QByteArray block(4096, 'x');
  // A full tmpfs makes a write short or -1, which ends the loop; Unbuffered makes each block reach
  // the file system at once.
  while (filler.write(block) == block.size()) {
  }
  return true;
}

void TinyFileSystem::Free() {
  QFile::remove(FillerPath(path_));
}

}  // namespace kletko::testing
