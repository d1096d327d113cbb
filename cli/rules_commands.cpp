/*
 * Runs "rules apply", "rules check" and "rules lint". RunRulesCommand checks the subcommand and
 * its arguments, reporting any mistake as a usage problem, then hands the single operand to Apply,
 * Check or Lint. apply and check load the matrix and a rules file, NAME.rules beside the matrix
 * unless --rules names one, and run the rules on the loaded document. apply writes the result;
 * check compares the cells before and after and lists the changed ones. lint reads only a rules
 * file and prints its findings.
 */
#include "rules_commands.h"

#include <QFileInfo>
#include <vector>

#include "cli_files.h"
#include "cli_same_file.h"
#include "cli_texts.h"
#include "document.h"
#include "matrix_file.h"
#include "message_value.h"
#include "rules_apply.h"
#include "rules_cli_texts.h"
#include "rules_lint.h"
#include "rules_reader.h"

namespace kletko::cli {
using interop::ValueForMessage;
namespace {

namespace rt = rules_texts;

// Exit code for check when cells would change and for lint when there are findings.
constexpr int kExitStale = 1;
// check lists this many of the cells that would change.
constexpr int kStaleCellsShown = 10;

QString Text(const char* text) {
  return QString::fromUtf8(text);
}

// A value outside the listed problems falls back to the cannot-read text.
const char* ReasonTemplate(RulesProblem problem) {
  switch (problem) {
    case RulesProblem::CannotRead:
      return rt::kCannotRead;
    case RulesProblem::FileTooLarge:
      return rt::kFileTooLarge;
    case RulesProblem::NotUtf8:
      return rt::kNotUtf8;
    case RulesProblem::UnknownWord:
      return rt::kUnknownWord;
    case RulesProblem::BadNumber:
      return rt::kBadNumber;
    case RulesProblem::CodeTooLarge:
      return rt::kCodeTooLarge;
    case RulesProblem::BadRange:
      return rt::kBadRange;
    case RulesProblem::UnknownName:
      return rt::kUnknownName;
    case RulesProblem::NameTwice:
      return rt::kNameTwice;
    case RulesProblem::BadName:
      return rt::kBadName;
    case RulesProblem::CircularSets:
      return rt::kCircularSets;
    case RulesProblem::SetTooLarge:
      return rt::kSetTooLarge;
    case RulesProblem::EmptySet:
      return rt::kEmptySet;
    case RulesProblem::TooManyRules:
      return rt::kTooManyRules;
    case RulesProblem::TooManyPasses:
      return rt::kTooManyPasses;
    case RulesProblem::TooManySets:
      return rt::kTooManySets;
    case RulesProblem::BadLayer:
      return rt::kBadLayer;
    case RulesProblem::EvenPattern:
      return rt::kEvenPattern;
    case RulesProblem::LargePattern:
      return rt::kLargePattern;
    case RulesProblem::RowWidths:
      return rt::kRowWidths;
    case RulesProblem::NoPattern:
      return rt::kNoPattern;
    case RulesProblem::NoOutput:
      return rt::kNoOutput;
    case RulesProblem::MissingOutput:
      return rt::kMissingOutput;
    case RulesProblem::BadWeight:
      return rt::kBadWeight;
    case RulesProblem::BadChance:
      return rt::kBadChance;
    case RulesProblem::ExtraWords:
      return rt::kExtraWords;
    case RulesProblem::MissingWords:
      return rt::kMissingWords;
    case RulesProblem::FormsPastLastCode:
      return rt::kFormsPastLastCode;
    case RulesProblem::BadPatternCell:
      return rt::kBadPatternCell;
    case RulesProblem::StrayOutput:
      return rt::kStrayOutput;
  }
  return rt::kCannotRead;
}

QString EnglishReason(const RulesError& error) {
  QString reason = Text(ReasonTemplate(error.problem));
  // Each arg fills the lowest-numbered placeholder left, so values fill placeholders in order:
  // kEvenPattern with "4" then "3" gives "a pattern of 4 x 3: ...".
  for (const QString& value : error.values)
    reason = reason.arg(ValueForMessage(value));
  // A line of 0 or less marks a problem of the whole file, shown without the line prefix.
  if (error.line <= 0)
    return reason;
  return Text(rt::kRulesLine).arg(error.line).arg(reason);
}

// The rules of a command: the file given, or NAME.rules beside the matrix.
CliOutcome LoadRules(const QString& path, RuleSet& rules) {
  // Asked first, so a missing file gets the no-such-file text rather than the reader's own.
  if (!QFileInfo::exists(path))
    return CliFailure{path, Text(texts::kNoSuchFile)};
  RulesRead read = ReadRulesFile(path);
  if (read.error)
    return CliFailure{path, EnglishReason(*read.error)};
  rules = std::move(*read.rules);
  return std::nullopt;
}

// A null path means the option was not given; an empty but non-null path means it was given an
// empty value.
struct RulesArguments {
  QStringList operands;
  QString rules_path;
  QString out_path;
};

// Takes "--rules FILE" and "-o OUT" out of the arguments, wherever they stand.
std::optional<QString> TakeRulesOptions(const QString& command, QStringList args, bool takes_out,
                                        RulesArguments& taken) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const bool rules_option = args[i] == QLatin1String(rt::kRulesOption);
    const bool out_option = args[i] == QLatin1String(rt::kOutOption);
    if (!rules_option && !out_option) {
      taken.operands << args[i];
      continue;
    }
    const QString name = args[i];
    // Only apply takes -o; check given -o gets a usage problem naming "rules check".
    if (out_option && !takes_out)
      return Text(texts::kOptionNotTaken).arg(QStringLiteral("rules ") + command, name);
    if (i + 1 >= args.size())
      return Text(texts::kOptionWithoutValue).arg(name);
    QString& slot = rules_option ? taken.rules_path : taken.out_path;
    // isNull rather than isEmpty, so a second occurrence is refused even when the first had an
    // empty value.
    if (!slot.isNull())
      return Text(texts::kOptionTwice).arg(name);
    // The next argument is taken as the value as it stands, even if it is "-o" or "--rules".
    slot = args[++i];
  }
  return std::nullopt;
}

// The cells of every layer inside the dimensions, layer by layer, row by row.
std::vector<uint8_t> LevelBytes(const Document& document) {
  const MatrixGeometry& geometry = document.Geometry();
  std::vector<uint8_t> bytes;
  for (int layer = 1; layer <= geometry.LayerCount(); ++layer) {
    for (int row = 1; row <= geometry.Height(); ++row) {
      const uint8_t* cells = document.Cells().Row(row, layer);
      bytes.insert(bytes.end(), cells, cells + geometry.Width());
    }
  }
  return bytes;
}

RulesCommandResult Apply(const RulesArguments& a, QIODevice& out) {
  RulesCommandResult result;
  const QString& matrix_path = a.operands[0];
  const QString rules_path = a.rules_path.isNull() ? RulesPathFor(matrix_path) : a.rules_path;
  const QString out_path = a.out_path.isNull() ? matrix_path : a.out_path;
  // Only an explicit -o is checked against the rules file; without it the matrix is rewritten in
  // place after being read in full.
  if (!a.out_path.isNull()) {
    if ((result.failure = RefuseOutputOverInput(out_path, {rules_path})))
      return result;
  }
  Document document;
  if ((result.failure = LoadMatrix(matrix_path, document)))
    return result;
  RuleSet rules;
  if ((result.failure = LoadRules(rules_path, rules)))
    return result;
  ApplyRulesToLevel(document, rules);
  result.failure = WriteOutput(out_path, out,
                               [&](QIODevice& device) { return WriteMatrixTo(device, document); });
  return result;
}

RulesCommandResult Check(const RulesArguments& a, QIODevice& out) {
  RulesCommandResult result;
  const QString& matrix_path = a.operands[0];
  const QString rules_path = a.rules_path.isNull() ? RulesPathFor(matrix_path) : a.rules_path;
  Document document;
  if ((result.failure = LoadMatrix(matrix_path, document)))
    return result;
  RuleSet rules;
  if ((result.failure = LoadRules(rules_path, rules)))
    return result;
  // Snapshots of the same document before and after; check never writes the matrix.
  const std::vector<uint8_t> before = LevelBytes(document);
  ApplyRulesToLevel(document, rules);
  const std::vector<uint8_t> after = LevelBytes(document);
  const MatrixGeometry& geometry = document.Geometry();
  long long changed = 0;
  QString cells;
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i])
      continue;
    // Counting goes on past the listed cells, so the total in the heading is exact.
    if (++changed > kStaleCellsShown)
      continue;
    const long long index = static_cast<long long>(i);
    const long long layer_size = static_cast<long long>(geometry.Width()) * geometry.Height();
    // Index i maps back by the layer-major order of LevelBytes: with width 4 and height 3,
    // layer_size is 12 and i = 17 gives column 2, row 2, layer 2.
    cells += Text(rt::kStaleCell)
                 .arg(index % geometry.Width() + 1)
                 .arg(index % layer_size / geometry.Width() + 1)
                 .arg(index / layer_size + 1)
                 .arg(before[i])
                 .arg(after[i]);
  }
  // No change: nothing is printed and the exit code stays 0.
  if (changed == 0)
    return result;
  if (changed > kStaleCellsShown)
    cells += Text(rt::kStaleMore);
  result.failure = WriteToStandardOutput(
      out, (Text(rt::kStaleLine).arg(matrix_path).arg(changed) + cells).toUtf8());
  result.exit_code = kExitStale;
  return result;
}

QString FindingText(const LintFinding& finding) {
  switch (finding.kind) {
    case LintKind::NeverFires:
      return Text(rt::kNeverFires);
    case LintKind::Shadowed:
      // value(0) yields an empty string if the finding carries no line.
      return Text(rt::kShadowed).arg(finding.values.value(0));
    case LintKind::OutputOutsideSet:
      return Text(rt::kOutputsOutside).arg(finding.values.join(QLatin1Char(' ')));
  }
  return QString();
}

RulesCommandResult Lint(const RulesArguments& a, QIODevice& out) {
  RulesCommandResult result;
  const QString& rules_path = a.operands[0];
  RuleSet rules;
  if ((result.failure = LoadRules(rules_path, rules)))
    return result;
  const std::vector<LintFinding> findings = LintRules(rules);
  QString lines;
  for (const LintFinding& finding : findings)
    lines += Text(rt::kLintLine).arg(rules_path).arg(finding.line).arg(FindingText(finding));
  result.failure = WriteToStandardOutput(out, lines.toUtf8());
  // Findings give exit code 1 even though they were printed.
  result.exit_code = findings.empty() ? 0 : kExitStale;
  return result;
}

}  // namespace

RulesCommandResult RunRulesCommand(const QStringList& args, QIODevice& out) {
  RulesCommandResult result;
  if (args.isEmpty()) {
    result.usage_problem = Text(rt::kNoRulesCommand);
    return result;
  }
  const QString& command = args[0];
  const bool apply = command == QLatin1String("apply");
  const bool check = command == QLatin1String("check");
  const bool lint = command == QLatin1String("lint");
  if (!apply && !check && !lint) {
    result.usage_problem = Text(rt::kUnknownRulesCommand).arg(ValueForMessage(command));
    return result;
  }
  RulesArguments taken;
  QStringList rest = args.mid(1);
  // lint takes no options, so "--rules" or "-o" count as operands and fail the operand count
  // below.
  if (lint) {
    taken.operands = rest;
  } else if (std::optional<QString> problem = TakeRulesOptions(command, rest, apply, taken)) {
    result.usage_problem = problem;
    return result;
  }
  // Exactly one operand: the matrix for apply and check, the rules file for lint.
  if (taken.operands.size() != 1) {
    result.usage_problem = Text(texts::kWrongArgumentCount).arg(QStringLiteral("rules ") + command);
    return result;
  }
  if (apply)
    return Apply(taken, out);
  if (check)
    return Check(taken, out);
  return Lint(taken, out);
}

}  // namespace kletko::cli
