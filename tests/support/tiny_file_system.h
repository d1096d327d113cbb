#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kletko::testing {

// A file system of a few hundred KiB that a test can fill up and free again: a tmpfs mounted in
// a user and mount namespace of its own, which a holder process (util-linux's unshare, then
// sleep) keeps alive. This process reaches it through /proc/<holder>/root, so no root rights
// are needed where the system allows user namespaces.
class TinyFileSystem {
 public:
  explicit TinyFileSystem(int kib);
  ~TinyFileSystem();
  TinyFileSystem(const TinyFileSystem&) = delete;
  TinyFileSystem& operator=(const TinyFileSystem&) = delete;

  // The file system's root folder; empty when it could not be made here, and then Why() says.
  const QString& Path() const { return path_; }
  const QString& Why() const { return why_; }

  // Takes all free space with a file of its own; Free() gives it back.
  bool Fill();
  void Free();

 private:
  QTemporaryDir mount_point_;
  QProcess holder_;
  QString path_;
  QString why_;
};

}  // namespace kletko::testing
