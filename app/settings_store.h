#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace kletko {

// The file where QSettings keeps the native store of `organization`/`application` for the
// user: "<XDG config folder>/<organization>/<application>.conf".
QString NativeStorePath(const QString& organization, const QString& application);

// Whether a store file at `path` can be read and replaced safely: it is missing, or it is a
// regular file once symbolic links are followed. A FIFO would block the reading at start-up,
// and a link to a device would have the device replaced at closing.
bool IsUsableStoreFile(const QString& path);

// The per-user settings store, opened only when its file is usable. Otherwise the editor gets
// an empty store that can never be written, so it starts with the defaults and leaves the
// file alone at closing.
class SettingsStore {
 public:
  SettingsStore(const QString& organization, const QString& application);

  QSettings& Settings() { return *settings_; }
  // The one line to tell the user when the real store was left alone; empty when it is used.
  const QString& Warning() const { return warning_; }

 private:
  std::unique_ptr<QSettings> settings_;
  QString warning_;
};

}  // namespace kletko
