#include "settings_store.h"

#include <QFile>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

#include "editor_texts.h"

namespace kletko {

namespace {

// Nothing can ever be created below a device, so a store at this path reads as empty and
// every write to it fails quietly, without touching the file system.
constexpr char kUnwritableStore[] = "/dev/null/kletkograf.conf";

}  // namespace

QString NativeStorePath(const QString& organization, const QString& application) {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
         organization + u'/' + application + QLatin1String(".conf");
}

bool IsUsableStoreFile(const QString& path) {
  std::error_code error;
  const auto status = std::filesystem::status(QFile::encodeName(path).toStdString(), error);
  return status.type() == std::filesystem::file_type::regular ||
         status.type() == std::filesystem::file_type::not_found;
}

SettingsStore::SettingsStore(const QString& organization, const QString& application) {
  const QString path = NativeStorePath(organization, application);
  if (IsUsableStoreFile(path)) {
    settings_ = std::make_unique<QSettings>(organization, application);
    return;
  }
  settings_ = std::make_unique<QSettings>(QLatin1String(kUnwritableStore), QSettings::IniFormat);
  warning_ = QString::fromUtf8(editor_texts::kUnusableStore).arg(path);
}

}  // namespace kletko
