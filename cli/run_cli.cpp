#include "run_cli.h"

#include <array>
#include <functional>
#include <optional>

#include "capacity.h"
#include "cli_commands.h"
#include "cli_texts.h"

namespace kletko::cli {
namespace {

// The operands of a command: the dimensions (for commands that take them) and the paths.
struct Operands {
  CliDimensions dims;
  QStringList paths;
  QIODevice& out;
};

struct CommandEntry {
  const char* name;
  bool takes_dimensions;  // the first three arguments are W, H and L
  int min_paths;
  int max_paths;
  std::function<CliOutcome(const Operands&)> run;
};

const std::array<CommandEntry, 6>& Commands() {
  static const std::array<CommandEntry, 6> commands{{
      {"info", false, 1, 1, [](const Operands& o) { return InfoCommand(o.paths[0], o.out); }},
      {"code", false, 1, 1, [](const Operands& o) { return CodeCommand(o.paths[0], o.out); }},
      {"bin", false, 2, 2, [](const Operands& o) { return BinCommand(o.paths[0], o.paths[1]); }},
      {"tls", false, 2, 2, [](const Operands& o) { return TlsCommand(o.paths[0], o.paths[1]); }},
      {"new", true, 1, 1, [](const Operands& o) { return NewCommand(o.dims, o.paths[0]); }},
      {"import", true, 2, 3,
       [](const Operands& o) {
         return ImportCommand(o.dims, o.paths[0], o.paths[1], o.paths.value(2));
       }},
  }};
  return commands;
}

const CommandEntry* FindCommand(const QString& name) {
  for (const CommandEntry& entry : Commands()) {
    if (name == QLatin1String(entry.name))
      return &entry;
  }
  return nullptr;
}

int BadUsage(QIODevice& err, const QString& problem) {
  err.write(QString::fromUtf8(texts::kUsageProblemLine)
                .arg(QString::fromUtf8(texts::kProgramName), problem)
                .toUtf8());
  err.write(texts::kUsage);
  return kExitBadUsage;
}

// Parses W, H and L; on a bad number returns the problem to report.
std::optional<QString> ParseDimensions(const QStringList& numbers, CliDimensions& dims) {
  const struct {
    const char* name;
    int maximum;
    int* value;
  } fields[] = {{texts::kWidthName, kMaxColumns, &dims.width},
                {texts::kHeightName, kMaxRows, &dims.height},
                {texts::kLayerCountName, kMaxLayers, &dims.layer_count}};
  for (int i = 0; i < 3; ++i) {
    const std::optional<int> value = ParseCount(numbers[i], fields[i].maximum);
    if (!value) {
      return QString::fromUtf8(texts::kBadNumber)
          .arg(QString::fromUtf8(fields[i].name), numbers[i])
          .arg(fields[i].maximum);
    }
    *fields[i].value = *value;
  }
  return std::nullopt;
}

}  // namespace

int RunCli(const QStringList& args, QIODevice& out, QIODevice& err) {
  if (args.isEmpty())
    return BadUsage(err, QString::fromUtf8(texts::kNoCommand));
  const CommandEntry* entry = FindCommand(args[0]);
  if (entry == nullptr)
    return BadUsage(err, QString::fromUtf8(texts::kUnknownCommand).arg(args[0]));

  const int dimension_count = entry->takes_dimensions ? 3 : 0;
  const qsizetype path_count = args.size() - 1 - dimension_count;
  if (path_count < entry->min_paths || path_count > entry->max_paths)
    return BadUsage(err, QString::fromUtf8(texts::kWrongArgumentCount).arg(args[0]));

  Operands operands{{}, args.mid(1 + dimension_count), out};
  if (entry->takes_dimensions) {
    if (std::optional<QString> problem = ParseDimensions(args.mid(1, 3), operands.dims))
      return BadUsage(err, *problem);
  }

  const CliOutcome failure = entry->run(operands);
  if (!failure)
    return kExitSuccess;
  err.write(QString::fromUtf8(texts::kFailureLine)
                .arg(QString::fromUtf8(texts::kProgramName), failure->file, failure->reason)
                .toUtf8());
  return kExitFileFailure;
}

}  // namespace kletko::cli
