/*
 * Dispatches the tool's command line. Raw arguments must survive decoding to file names and
 * encoding back. RunCli then handles a leading --help, --version or dash option, hands "rules" to
 * RunRulesCommand, and looks up every other command in a fixed table of entries. Each entry states
 * whether three dimensions come first, how many paths it takes, which path it writes and which
 * options it accepts. RunCli checks options, path count, dimensions, given names and the written
 * path, in that order, before calling the entry's run function. Each outcome becomes an exit code:
 * bad usage with the usage text, a file failure as one line, or success.
 */
#include "run_cli.h"

#include <QFile>
#include <array>
#include <functional>
#include <optional>

#include "capacity.h"
#include "cli_commands.h"
#include "cli_files.h"
#include "cli_names.h"
#include "cli_options.h"
#include "cli_same_file.h"
#include "cli_texts.h"
#include "message_value.h"
#include "picture_commands.h"
#include "rules_commands.h"
#include "text_commands.h"

namespace kletko::cli {
using interop::ValueForMessage;
namespace {

// The operands of a command: the dimensions (for commands that take them), the paths and the
// options.
struct Operands {
  // Filled only for entries that take dimensions; other commands get the default-constructed
  // value.
  CliDimensions dims;
  // The arguments left after options and the three dimensions, in command-line order; min_paths,
  // max_paths and out_index all count within this list.
  QStringList paths;
  QIODevice& out;
  CliOptions options;
  SourceNames given;  // the values of --define and --defines
};

struct CommandEntry {
  const char* name;
  bool takes_dimensions;  // the first three arguments are W, H and L
  // min_paths and max_paths bound the paths after the dimensions, so run may index paths below
  // min_paths directly; a path between them is optional.
  int min_paths;
  int max_paths;
  int out_index;  // the path that is written, or -1; every other path is read
  int options;    // CliOptionFlag values
  // Why the path written cannot serve as this command's OUT (bad usage), or nullptr for any.
  std::optional<QString> (*out_problem)(const QString& out_path);
  // Called only after every check in RunCli has passed; its outcome goes through Finish.
  std::function<CliOutcome(const Operands&)> run;
};

// into-text replaces its SOURCE, which standard output cannot stand for.
std::optional<QString> IntoTextOutProblem(const QString& source_path) {
  // Only the exact text of the standard-output path is refused here; clashes with files read are
  // left to RefuseOutputOverInput.
  if (source_path == QLatin1String(texts::kStandardOutputPath))
    return QString::fromUtf8(texts::kTextNotToStandardOutput);
  return std::nullopt;
}

// Built once, on the first call, and shared by every lookup; the size written in the type must
// equal the number of entries listed.
const std::array<CommandEntry, 13>& Commands() {
  static const std::array<CommandEntry, 13> commands{{
      {"info", false, 1, 1, -1, kNoOptions, nullptr,
       [](const Operands& o) { return InfoCommand(o.paths[0], o.out); }},
      {"stats", false, 1, 1, -1, kTakesLayer, nullptr,
       [](const Operands& o) { return StatsCommand(o.paths[0], o.options.layer, o.out); }},
      {"code", false, 1, 1, -1, kNoOptions, nullptr,
       [](const Operands& o) { return CodeCommand(o.paths[0], o.out); }},
      {"bin", false, 2, 2, 1, kNoOptions, nullptr,
       [](const Operands& o) { return BinCommand(o.paths[0], o.paths[1], o.out); }},
      {"tls", false, 2, 2, 1, kNoOptions, nullptr,
       [](const Operands& o) { return TlsCommand(o.paths[0], o.paths[1], o.out); }},
      {"new", true, 1, 1, 0, kNoOptions, nullptr,
       [](const Operands& o) { return NewCommand(o.dims, o.paths[0], o.out); }},
      {"import", true, 2, 3, 1, kNoOptions, nullptr,
       [](const Operands& o) {
         // QStringList::value gives an empty string when the optional third path was not given,
         // which the command takes as "none".
         return ImportCommand(o.dims, o.paths[0], o.paths[1], o.paths.value(2), o.out);
       }},
      {"png", false, 2, 2, 1, kTakesLayer | kTakesCell, nullptr,
       [](const Operands& o) { return PngCommand(o.paths[0], o.paths[1], o.options, o.out); }},
      // A map comes with its tileset picture, two files, so it never goes to standard output.
      {"tmx", false, 2, 2, 1, kTakesCell, TmxOutProblem,
       [](const Operands& o) { return TmxCommand(o.paths[0], o.paths[1], o.options); }},
      {"from-tmx", false, 2, 3, 1, kNoOptions, nullptr,
       [](const Operands& o) {
         // Same empty-string convention for the optional third path as import.
         return FromTmxCommand(o.paths[0], o.paths[1], o.paths.value(2), o.out);
       }},
      {"from-text", false, 2, 3, 1, kTakesNames | kTakesWidth, nullptr,
       [](const Operands& o) {
         // given and width come from options already checked by TakeOptions and GatherGivenNames.
         return FromTextCommand(o.paths[0], o.paths[1], o.paths.value(2), o.out, o.given,
                                o.options.width);
       }},
      // SOURCE is both read and written: the matrix must not be it.
      {"into-text", false, 2, 2, 1, kTakesNames, IntoTextOutProblem,
       [](const Operands& o) { return IntoTextCommand(o.paths[0], o.paths[1], o.given); }},
      {"to-text", false, 2, 2, 1, kNoOptions, nullptr,
       [](const Operands& o) { return ToTextCommand(o.paths[0], o.paths[1], o.out); }},
  }};
  return commands;
}

// Exact, case-sensitive match on the name; a name not in the table gives nullptr, which RunCli
// reports as an unknown command.
const CommandEntry* FindCommand(const QString& name) {
  for (const CommandEntry& entry : Commands()) {
    if (name == QLatin1String(entry.name))
      return &entry;
  }
  return nullptr;
}

// Writes the one-line problem, then the whole usage text, and returns kExitBadUsage so callers can
// return it directly.
int BadUsage(QIODevice& err, const QString& problem) {
  err.write(QString::fromUtf8(texts::kUsageProblemLine)
                .arg(QString::fromUtf8(texts::kProgramName), problem)
                .toUtf8());
  err.write(texts::kUsage);
  return kExitBadUsage;
}

// Parses W, H and L; on a bad number returns the problem to report.
std::optional<QString> ParseDimensions(const QStringList& numbers, CliDimensions& dims) {
  // A small table lets one loop parse W, H and L in that order, each against its own maximum,
  // writing through its pointer into dims.
  const struct {
    const char* name;
    int maximum;
    int* value;
  } fields[] = {{texts::kWidthName, kMaxColumns, &dims.width},
                {texts::kHeightName, kMaxRows, &dims.height},
                {texts::kLayerCountName, kMaxLayers, &dims.layer_count}};
  for (int i = 0; i < 3; ++i) {
    // At the first refused value the loop returns; fields parsed before it are already written to
    // dims, but the caller then reports bad usage and does not use dims.
    const std::optional<int> value = ParseCount(numbers[i], fields[i].maximum);
    if (!value) {
      return QString::fromUtf8(texts::kBadNumber)
          .arg(QString::fromUtf8(fields[i].name), ValueForMessage(numbers[i]))
          .arg(fields[i].maximum);
    }
    *fields[i].value = *value;
  }
  return std::nullopt;
}

// One line names the file and the reason; the result is kExitFileFailure.
int FileFailure(QIODevice& err, const CliFailure& failure) {
  err.write(QString::fromUtf8(texts::kFailureLine)
                .arg(QString::fromUtf8(texts::kProgramName), failure.file, failure.reason)
                .toUtf8());
  return kExitFileFailure;
}

// An empty outcome means the command succeeded.
int Finish(QIODevice& err, const CliOutcome& outcome) {
  return outcome ? FileFailure(err, *outcome) : kExitSuccess;
}

// --help and --version print their text; any other argument in the command's place that
// starts with "-" is an unknown option. Returns the exit code when the argument was an option.
std::optional<int> RunOption(const QString& arg, QIODevice& out, QIODevice& err) {
  const QString program = QString::fromUtf8(texts::kProgramName);
  // Options are recognised only in the command's place, args[0]; a failure to write the help or
  // version text to out is reported as a file failure.
  if (arg == QLatin1String("--help"))
    return Finish(err, WriteToStandardOutput(out, QByteArray(texts::kHelpIntro) + texts::kUsage));
  if (arg == QLatin1String("--version")) {
    const QString line =
        QString::fromUtf8(texts::kVersionLine).arg(program, QString::fromUtf8(KLETKO_VERSION));
    return Finish(err, WriteToStandardOutput(out, line.toUtf8()));
  }
  // The standard-output path is excluded even if it begins with "-", so it falls through and is
  // reported as an unknown command, not an unknown option.
  if (arg.startsWith(QLatin1Char('-')) && arg != QLatin1String(texts::kStandardOutputPath))
    return BadUsage(err, QString::fromUtf8(texts::kUnknownOption).arg(ValueForMessage(arg)));
  return std::nullopt;
}

// The paths that a command reads: all but the one it writes.
QStringList InputPaths(const CommandEntry& entry, const QStringList& paths) {
  // For example, bin with paths [A, B] and out_index 1 gives inputs [A]; with out_index -1 every
  // path is an input.
  QStringList inputs = paths;
  if (entry.out_index >= 0)
    inputs.removeAt(entry.out_index);
  return inputs;
}

}  // namespace

int RunCliOnRawArguments(const QByteArrayList& raw_args, QIODevice& out, QIODevice& err) {
  QStringList args;
  for (const QByteArray& raw : raw_args) {
    const QString arg = QFile::decodeName(raw);
    // Round trip: an argument whose decoded name encodes to other bytes is refused, numbered from
    // 1 among the arguments, so a bad third argument (args holding two) is reported as 3.
    if (QFile::encodeName(arg) != raw) {
      return BadUsage(err, QString::fromUtf8(texts::kNotUtf8)
                               .arg(QString::number(args.size() + 1), ValueForMessage(arg)));
    }
    args << arg;
  }
  return RunCli(args, out, err);
}

int RunCli(const QStringList& args, QIODevice& out, QIODevice& err) {
  if (args.isEmpty())
    return BadUsage(err, QString::fromUtf8(texts::kNoCommand));
  // Only args[0] is tested as an option; dash arguments after the command are left to TakeOptions.
  if (const std::optional<int> exit_code = RunOption(args[0], out, err))
    return *exit_code;
  // "rules" bypasses the table; its result separates bad usage, file failure and its own exit
  // code, which can be 1 for a stale level or a lint finding.
  if (args[0] == QLatin1String("rules")) {
    const RulesCommandResult result = RunRulesCommand(args.mid(1), out);
    if (result.usage_problem)
      return BadUsage(err, *result.usage_problem);
    if (result.failure)
      return FileFailure(err, *result.failure);
    return result.exit_code;
  }
  const CommandEntry* entry = FindCommand(args[0]);
  if (entry == nullptr)
    return BadUsage(err, QString::fromUtf8(texts::kUnknownCommand).arg(ValueForMessage(args[0])));

  QStringList rest = args.mid(1);
  CliOptions options;
  // TakeOptions works on rest and accepts only the options in the entry's flags; whatever is left
  // in rest is then counted as dimensions and paths.
  if (std::optional<QString> problem = TakeOptions(args[0], entry->options, rest, options))
    return BadUsage(err, *problem);

  const int dimension_count = entry->takes_dimensions ? 3 : 0;
  // For example, "import 10 8 2 a.png m.kletko" leaves five arguments, so two paths, within 2..3;
  // "new 10" gives -2, below the minimum, and is refused as the wrong argument count.
  const qsizetype path_count = rest.size() - dimension_count;
  if (path_count < entry->min_paths || path_count > entry->max_paths)
    return BadUsage(err, QString::fromUtf8(texts::kWrongArgumentCount).arg(args[0]));

  Operands operands{{}, rest.mid(dimension_count), out, options, {}};
  if (entry->takes_dimensions) {
    // Safe to take three here because the count check above guarantees at least three arguments
    // before the paths.
    if (std::optional<QString> problem = ParseDimensions(rest.mid(0, 3), operands.dims))
      return BadUsage(err, *problem);
  }
  // Names are gathered only when --define or --defines were given; a problem in them stops the run
  // before any command file is touched.
  if (!options.names.empty()) {
    GivenNames given = GatherGivenNames(options.names);
    if (given.usage_problem)
      return BadUsage(err, *given.usage_problem);
    if (given.failure)
      return FileFailure(err, *given.failure);
    operands.given = std::move(given.names);
  }

  // Checks on the written path come last, after all usage checks, so a usage problem is reported
  // before any file is examined.
  if (entry->out_index >= 0) {
    const QString& out_path = operands.paths[entry->out_index];
    if (entry->out_problem != nullptr) {
      if (std::optional<QString> problem = entry->out_problem(out_path))
        return BadUsage(err, *problem);
    }
    // The written path is compared with every path the command reads, so a command never
    // overwrites one of its own inputs.
    if (CliOutcome clash = RefuseOutputOverInput(out_path, InputPaths(*entry, operands.paths)))
      return FileFailure(err, *clash);
  }
  return Finish(err, entry->run(operands));
}

}  // namespace kletko::cli
