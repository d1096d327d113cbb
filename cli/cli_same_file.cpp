/*
 * Detects an output path that resolves to one of the inputs by comparing the device and inode that
 * stat reports. A path stat cannot read counts as different, so an output that does not exist yet
 * is never refused.
 */
#include "cli_same_file.h"

#include <sys/stat.h>

#include <QFile>

#include "cli_texts.h"

namespace kletko::cli {

bool IsSameFile(const QString& first, const QString& second) {
  struct stat a {};
  struct stat b {};
  return stat(QFile::encodeName(first).constData(), &a) == 0 &&
         stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

CliOutcome RefuseOutputOverInput(const QString& out_path, const QStringList& input_paths) {
  if (out_path == QLatin1String(texts::kStandardOutputPath))
    return std::nullopt;
  for (const QString& input : input_paths) {
    if (IsSameFile(out_path, input))
      return CliFailure{out_path, QString::fromUtf8(texts::kSameFile).arg(input)};
  }
  return std::nullopt;
}

}  // namespace kletko::cli
