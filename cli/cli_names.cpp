#include "cli_names.h"

#include <QFile>

#include "cli_files.h"
#include "cli_texts.h"
#include "file_io.h"
#include "message_value.h"

namespace kletko::cli {

using interop::ValueForMessage;

namespace {

// A file of definitions is read whole, as a source text is.
constexpr qint64 kMaxDefinitionsBytes = qint64{64} * 1024 * 1024;

CliOutcome ReadDefinitions(const QString& path, QByteArray& text) {
  QFile file(path);
  if (CliOutcome failure = OpenInputFile(file))
    return failure;
  const qint64 size = file.size();
  if (size > kMaxDefinitionsBytes)
    return CliFailure{path, QString::fromUtf8(texts::kTextTooLarge)};
  if (!ReadExactly(file, size, text))
    return CliFailure{path, QString::fromUtf8(texts::kCannotRead)};
  return std::nullopt;
}

std::string_view View(const QByteArray& text) {
  return {text.constData(), static_cast<size_t>(text.size())};
}

}  // namespace

GivenNames GatherGivenNames(const std::vector<NameOption>& options) {
  GivenNames given;
  struct File {
    QString path;
    QByteArray text;
    int taken = 0;
  };
  std::vector<File> files;
  for (const NameOption& option : options) {
    if (option.from_file) {
      File file{option.text, {}, 0};
      given.failure = ReadDefinitions(file.path, file.text);
      if (given.failure)
        return given;
      file.taken = AddNamesOfText(View(file.text), given.names);
      files.push_back(std::move(file));
    } else if (std::optional<QString> problem = AddDefineArgument(option.text, given.names)) {
      given.usage_problem =
          QString::fromUtf8(texts::kBadDefine).arg(ValueForMessage(option.text), *problem);
      return given;
    }
  }
  // A file's definition may use a name given after it, as a #define uses names defined later:
  // what had no value in its turn gets one now, without changing any name that has one.
  for (File& file : files) {
    SourceNames all = given.names;
    AddNamesOfText(View(file.text), all);
    for (const auto& [name, value] : all.All()) {
      if (!given.names.ValueOf(name.toStdString())) {
        given.names.Set(name, value);
        ++file.taken;
      }
    }
    if (file.taken == 0) {
      given.failure = CliFailure{file.path, QString::fromUtf8(texts::kNoDefinitions)};
      return given;
    }
  }
  return given;
}

}  // namespace kletko::cli
