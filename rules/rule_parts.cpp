/*
 * Compiles the parsed parts of one rule into a CompiledRule. CompilePattern checks each grid's
 * shape and turns every cell word into a code set through the shared RulesSets. Pass-layer centre
 * cells narrow the rule's centre, and the other non-wildcard cells become offset checks, most
 * selective first. CompileOutput reads the weighted outputs and the chance, and RuleIdentity gives
 * the number RuleCellHash draws with. Each function fills the rule it is given and stops at its
 * first error, so a failed rule is left half filled.
 */
#include "rule_parts.h"

#include <algorithm>

#include "rules_words.h"

namespace kletko {
namespace {

// The largest odd side a grid may have: 2 * 4 + 1 = 9.
constexpr int kMaxGridSide = 2 * kMaxPatternReach + 1;
constexpr uint64_t kMaxWeight = 1000000;
// A chance is read to this many parts of a percent.
constexpr uint64_t kChanceUnitsPerPercent = 1000000;

// Reads rows.front(), so the grid needs at least one row. A ragged row is reported first, at that
// row's own line; then a side over 9 before an even side, so a 10 x 10 grid gives LargePattern.
std::optional<RulesError> CheckGridShape(const PatternGrid& grid) {
  const int height = static_cast<int>(grid.rows.size());
  const int width = static_cast<int>(grid.rows.front().size());
  for (size_t k = 1; k < grid.rows.size(); ++k) {
    if (static_cast<int>(grid.rows[k].size()) != width) {
      return RulesError{grid.row_lines[k],
                        RulesProblem::RowWidths,
                        {QString::number(grid.rows[k].size()), QString::number(width)}};
    }
  }
  const QStringList size{QString::number(width), QString::number(height)};
  if (width > kMaxGridSide || height > kMaxGridSide)
    return RulesError{grid.line, RulesProblem::LargePattern, size};
  if (width % 2 == 0 || height % 2 == 0)
    return RulesError{grid.line, RulesProblem::EvenPattern, size};
  return std::nullopt;
}

// The codes a pattern cell matches; "*" matches every code.
std::optional<RulesError> CodesOfCell(QStringView word, int line, RulesSets& sets, CodeSet& codes) {
  if (word == QLatin1String("*")) {
    codes = CodeSet::All();
    return std::nullopt;
  }
  // A leading "!" matches every code the rest does not; "!" alone and "!*" are refused.
  const bool negated = word.startsWith(QLatin1Char('!'));
  const QStringView rest = negated ? word.mid(1) : word;
  if (rest.isEmpty() || rest == QLatin1String("*"))
    return ErrorAt(line, RulesProblem::BadPatternCell, word);
  if (std::optional<RulesError> error = sets.CodesOfWord(rest, line, codes))
    return error;
  if (negated)
    codes = codes.Complement();
  return std::nullopt;
}

// "P%" with P from 0 to 100, a fraction allowed: the chance in 2^-32.
std::optional<uint64_t> ParseChance(QStringView word) {
  // Example: "12.5%" gives whole "12" and fraction "5", so units = 12 * 1000000 + 5 * 100000 =
  // 12500000, and (12500000 << 32) / 100000000 = 536870912, an eighth of 2^32. "100%" gives
  // exactly 2^32, which HasChance reads as always. ".5%", "5.%", over six fraction digits and
  // anything above 100 are refused. Units stay at most 10^8, so the shift cannot overflow.
  if (!word.endsWith(QLatin1Char('%')) || word.size() < 2)
    return std::nullopt;
  const QStringView number = word.chopped(1);
  const qsizetype point = number.indexOf(QLatin1Char('.'));
  const QStringView whole = point < 0 ? number : number.left(point);
  const QStringView fraction = point < 0 ? QStringView() : number.mid(point + 1);
  if (whole.isEmpty() || whole.size() > 3 || fraction.size() > 6 ||
      (point >= 0 && fraction.isEmpty()))
    return std::nullopt;
  uint64_t units = 0;
  for (QChar c : whole) {
    if (!c.isDigit() || c.unicode() > 127)
      return std::nullopt;
    units = units * 10 + static_cast<uint64_t>(c.unicode() - '0');
  }
  units *= kChanceUnitsPerPercent;
  uint64_t scale = kChanceUnitsPerPercent / 10;
  for (QChar c : fraction) {
    if (!c.isDigit() || c.unicode() > 127)
      return std::nullopt;
    units += static_cast<uint64_t>(c.unicode() - '0') * scale;
    scale /= 10;
  }
  if (units > 100 * kChanceUnitsPerPercent)
    return std::nullopt;
  return (units << 32) / (100 * kChanceUnitsPerPercent);
}

}  // namespace

std::optional<RulesError> CompilePattern(const std::vector<PatternGrid>& grids, int pass_layer,
                                         RulesSets& sets, CompiledRule& rule) {
  for (const PatternGrid& grid : grids) {
    if (std::optional<RulesError> error = CheckGridShape(grid))
      return error;
    // Layer 0 stands for the pass's own layer. The reach grows with the grid's half sides even
    // where cells are "*", so a 5 x 3 grid gives a reach of at least 2.
    const int layer = grid.layer == 0 ? pass_layer : grid.layer;
    const int half_height = static_cast<int>(grid.rows.size()) / 2;
    const int half_width = static_cast<int>(grid.rows.front().size()) / 2;
    rule.reach = std::max({rule.reach, half_height, half_width});
    for (int k = 0; k < static_cast<int>(grid.rows.size()); ++k) {
      for (int i = 0; i < static_cast<int>(grid.rows[k].size()); ++i) {
        CodeSet codes;
        if (std::optional<RulesError> error =
                CodesOfCell(grid.rows[k][i], grid.row_lines[k], sets, codes))
          return error;
        const int dx = i - half_width;
        const int dy = k - half_height;
        // Each centre cell on the pass's layer narrows rule.centre instead of adding a check, so
        // two such grids match only codes in both. A centre on another layer is an ordinary check
        // at offset 0.
        if (layer == pass_layer && dx == 0 && dy == 0) {
          rule.centre.Intersect(codes);
          continue;
        }
        if (codes.IsAll())
          continue;
        rule.highest_layer_read = std::max(rule.highest_layer_read, layer);
        // Example: dx = -1, dy = 1 gives offset kRulesRowStride - 1, one row down and one column
        // left in the padded copy.
        rule.checks.push_back({layer, dx, dy, dy * kRulesRowStride + dx, codes});
      }
    }
  }
  // The most selective checks first, so a cell that fails fails early.
  std::stable_sort(rule.checks.begin(), rule.checks.end(),
                   [](const CellCheck& a, const CellCheck& b) {
                     // Stable, so checks with equal counts keep their written order.
                     return a.accepted.Count() < b.accepted.Count();
                   });
  return std::nullopt;
}

std::optional<RulesError> CompileOutput(const std::vector<QStringView>& words, int line,
                                        CompiledRule& rule) {
  size_t i = 0;
  // Every word before "chance" is an output, and a word without ':' weighs 1. The same code
  // written twice gets two entries, doubling its share. Example: "2:2 3:1 chance 20%" gives
  // total_weight 3 and chance 858993459.
  for (; i < words.size() && words[i] != QLatin1String("chance"); ++i) {
    const QStringView word = words[i];
    const qsizetype colon = word.indexOf(QLatin1Char(':'));
    const QStringView code_text = colon < 0 ? word : word.left(colon);
    const ParsedNumber code = ParseRulesNumber(code_text, 255);
    if (code.problem)
      return ErrorAt(line, *code.problem, code_text.isEmpty() ? word : code_text);
    WeightedCode output{static_cast<uint8_t>(code.value), 1};
    if (colon >= 0) {
      const ParsedNumber weight = ParseRulesNumber(word.mid(colon + 1), kMaxWeight);
      if (weight.problem || weight.value == 0)
        return ErrorAt(line, RulesProblem::BadWeight, word);
      output.weight = static_cast<uint32_t>(weight.value);
    }
    if (rule.outputs.size() >= kCodeCount)
      return ErrorAt(line, RulesProblem::ExtraWords, word);
    rule.outputs.push_back(output);
    rule.total_weight += output.weight;
  }
  if (rule.outputs.empty())
    return RulesError{line, RulesProblem::MissingOutput, {}};
  if (i < words.size()) {
    // After "chance" exactly one word must follow: none gives MissingWords, two or more give
    // ExtraWords.
    if (i + 1 >= words.size())
      return ErrorAt(line, RulesProblem::MissingWords, words[i]);
    const std::optional<uint64_t> chance = ParseChance(words[i + 1]);
    if (!chance)
      return ErrorAt(line, RulesProblem::BadChance, words[i + 1]);
    rule.chance = *chance;
    if (i + 2 < words.size())
      return ErrorAt(line, RulesProblem::ExtraWords, words[i + 2]);
  }
  return std::nullopt;
}

uint64_t RuleIdentity(const QString& name, int line) {
  // An unnamed rule's identity follows its line, so moving it changes its draws; a named rule
  // keeps its draws wherever it stands.
  if (name.isEmpty())
    return 0x9E3779B97F4A7C15u ^ static_cast<uint64_t>(line);
  // FNV-1a over the name's bytes: the same on every machine.
  uint64_t hash = 0xcbf29ce484222325u;
  for (const char byte : name.toUtf8()) {
    hash ^= static_cast<uint8_t>(byte);
    hash *= 0x100000001b3u;
  }
  return hash;
}

}  // namespace kletko
