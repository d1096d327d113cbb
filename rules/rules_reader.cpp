/*
 * Turns a rules file's bytes into a RuleSet. SplitRulesLines yields the lines that hold words, and
 * RulesSets::Collect gathers every set definition first so a set may be named above its
 * definition. RulesCompiler then walks the lines one statement at a time; a rule statement moves
 * the shared index_ over its own pattern lines up to the line holding "->". The first error any
 * statement returns stops compilation. After the last line, IndexPass fills each pass's lookup
 * tables.
 */
#include "rules_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "rule_parts.h"
#include "rules_lines.h"
#include "rules_sets.h"
#include "rules_words.h"

namespace kletko {
namespace {

bool Is(QStringView word, const char* keyword) {
  return word == QLatin1String(keyword);
}

// The words that begin a statement: a rule's pattern ends before one.
bool StartsStatement(QStringView word) {
  // "layer" is missing from this list, so a layer line inside a rule's pattern does not end the
  // rule.
  for (const char* keyword : {"seed", "set", "outside", "pass", "rule", "edges", "blob"}) {
    if (Is(word, keyword))
      return true;
  }
  return false;
}

class RulesCompiler {
 public:
  explicit RulesCompiler(const std::vector<RulesLine>& lines) : lines_(lines) {}

  RulesRead Compile() {
    RulesRead read;
    if (std::optional<RulesError> error = sets_.Collect(lines_)) {
      read.error = error;
      return read;
    }
    // index_ is a member because Rule() advances it over its pattern lines; this loop's increment
    // then steps past the output line.
    for (index_ = 0; index_ < lines_.size(); ++index_) {
      if (std::optional<RulesError> error = Statement()) {
        read.error = error;
        return read;
      }
    }
    for (RulePass& pass : rules_.passes)
      IndexPass(pass);
    read.rules = std::move(rules_);
    return read;
  }

 private:
  const RulesLine& Line() const { return lines_[index_]; }

  std::optional<RulesError> Statement() {
    const RulesLine& line = Line();
    // words[0] exists because RulesLines keeps only lines that hold words.
    const QStringView word = line.words[0];
    if (Is(word, "seed"))
      return Seed();
    if (Is(word, "set")) {
      CodeSet codes;
      // Collect has already accepted this line, so the name is found. The codes are resolved here
      // only so that a set's faults surface in file order; the result is dropped.
      return sets_.Codes(line.words[1], codes);  // its faults at its own line, in file order
    }
    if (Is(word, "outside"))
      return Outside();
    if (Is(word, "pass"))
      return Pass();
    if (Is(word, "rule"))
      return Rule();
    if (Is(word, "edges") || Is(word, "blob"))
      return Forms(Is(word, "blob") ? RuleKind::Blob : RuleKind::Edges);
    if (Is(word, "->"))
      return RulesError{line.number, RulesProblem::StrayOutput, {}};
    return ErrorAt(line.number, RulesProblem::UnknownWord, word);
  }

  std::optional<RulesError> ExpectWordCount(size_t count) const {
    const RulesLine& line = Line();
    // A short line quotes its first word; a long line quotes the first surplus word.
    if (line.words.size() < count)
      return ErrorAt(line.number, RulesProblem::MissingWords, line.words[0]);
    if (line.words.size() > count)
      return ErrorAt(line.number, RulesProblem::ExtraWords, line.words[count]);
    return std::nullopt;
  }

  std::optional<RulesError> Seed() {
    if (std::optional<RulesError> error = ExpectWordCount(2))
      return error;
    const QStringView text = Line().words[1];
    // The seed may use the full 64-bit range.
    const ParsedNumber seed = ParseRulesNumber(text, ~uint64_t{0});
    if (seed.problem)
      return ErrorAt(Line().number, RulesProblem::BadNumber, text);
    rules_.seed = seed.value;
    return std::nullopt;
  }

  std::optional<RulesError> Outside() {
    if (std::optional<RulesError> error = ExpectWordCount(2))
      return error;
    const QStringView word = Line().words[1];
    int code = 0;
    // A set's name gives that set's first code; anything else must be a single code from 0 to 255.
    if (sets_.Has(word)) {
      if (std::optional<RulesError> error = sets_.FirstCode(word, Line().number, code))
        return error;
    } else {
      const ParsedNumber number = ParseRulesNumber(word, 255);
      if (number.problem) {
        // The error depends on the word. A valid non-keyword name not starting with a digit is an
        // unknown set ("grass"). Otherwise the number's own problem is reported: "3x" is
        // BadNumber, "300" is CodeTooLarge.
        const bool name = IsRulesName(word) && !IsRulesKeyword(word);
        return ErrorAt(Line().number,
                       name && !LooksLikeNumber(word) ? RulesProblem::UnknownName : *number.problem,
                       word);
      }
      code = static_cast<int>(number.value);
    }
    // The code is kept for passes made later and is also applied to the latest pass, so an outside
    // line placed after a pass line affects that pass.
    outside_ = {false, static_cast<uint8_t>(code)};
    if (!rules_.passes.empty())
      rules_.passes.back().outside = outside_;
    return std::nullopt;
  }

  std::optional<RulesError> ParseLayer(QStringView keyword_word, QStringView number_word,
                                       int& layer) const {
    if (!Is(keyword_word, "layer"))
      return ErrorAt(Line().number, RulesProblem::UnknownWord, keyword_word);
    const ParsedNumber number = ParseRulesNumber(number_word, kMaxLayers);
    // 0 and numbers above kMaxLayers are both reported as BadLayer, not as the number's own
    // problem.
    if (number.problem || number.value < 1)
      return ErrorAt(Line().number, RulesProblem::BadLayer, number_word);
    layer = static_cast<int>(number.value);
    return std::nullopt;
  }

  std::optional<RulesError> Pass() {
    if (std::optional<RulesError> error = ExpectWordCount(3))
      return error;
    int layer = 1;
    if (std::optional<RulesError> error = ParseLayer(Line().words[1], Line().words[2], layer))
      return error;
    // The pass limit is checked after the layer, so a bad layer on the 65th pass line is reported
    // as BadLayer.
    if (static_cast<int>(rules_.passes.size()) >= kMaxPasses)
      return RulesError{Line().number, RulesProblem::TooManyPasses, {QString::number(kMaxPasses)}};
    RulePass pass;
    pass.line = Line().number;
    pass.layer = layer;
    pass.outside = outside_;
    rules_.passes.push_back(std::move(pass));
    return std::nullopt;
  }

  // The pass that a rule joins: the last one, or a first pass on layer 1 when the file has none.
  RulePass& CurrentPass() {
    if (rules_.passes.empty()) {
      RulePass pass;
      pass.outside = outside_;
      rules_.passes.push_back(std::move(pass));
    }
    return rules_.passes.back();
  }

  std::optional<RulesError> CountRule() {
    // Pattern, edges and blob rules share one count, so the 4097th rule of any kind is refused.
    if (++rule_count_ > kMaxRules)
      return RulesError{Line().number, RulesProblem::TooManyRules, {QString::number(kMaxRules)}};
    return std::nullopt;
  }

  std::optional<RulesError> Rule() {
    const RulesLine& head = Line();
    if (std::optional<RulesError> error = CountRule())
      return error;
    if (head.words.size() > 2)
      return ErrorAt(head.number, RulesProblem::ExtraWords, head.words[2]);
    CompiledRule rule;
    rule.line = head.number;
    if (head.words.size() == 2) {
      if (!IsRulesName(head.words[1]) || IsRulesKeyword(head.words[1]))
        return ErrorAt(head.number, RulesProblem::BadName, head.words[1]);
      rule.name = head.words[1].toString();
    }
    rule.identity = RuleIdentity(rule.name, rule.line);
    // This call creates the implicit first pass if needed, before any pattern line is read; its
    // layer goes to CompilePattern.
    const int pass_layer = CurrentPass().layer;

    std::vector<PatternGrid> grids;
    std::vector<QStringView> output;
    int output_line = 0;
    // A row with no layer line above it starts a grid with layer 0, unlike the 1..kMaxLayers a
    // layer line gives.
    const auto add_row = [&](std::vector<QStringView> row, int line) {
      if (grids.empty())
        grids.push_back({line, 0, {}, {}});
      grids.back().rows.push_back(std::move(row));
      grids.back().row_lines.push_back(line);
    };
    while (true) {
      // Running out of lines, or reaching a statement word, before any "->" is reported at the
      // rule's head line. The message names the rule, or shows "rule" when it has no name.
      if (index_ + 1 >= lines_.size() || StartsStatement(lines_[index_ + 1].words[0])) {
        const QString shown = rule.name.isEmpty() ? QStringLiteral("rule") : rule.name;
        return ErrorAt(head.number, RulesProblem::NoOutput, shown);
      }
      ++index_;
      const RulesLine& line = Line();
      const auto arrow = std::find_if(line.words.begin(), line.words.end(),
                                      [](QStringView word) { return Is(word, "->"); });
      // A line is a layer line only when it holds no arrow. ExpectWordCount reads Line(), which is
      // now this line.
      if (arrow == line.words.end() && Is(line.words[0], "layer")) {
        if (std::optional<RulesError> error = ExpectWordCount(2))
          return error;
        int layer = 1;
        if (std::optional<RulesError> error = ParseLayer(line.words[0], line.words[1], layer))
          return error;
        grids.push_back({line.number, layer, {}, {}});
        continue;
      }
      // Words before the arrow form a pattern row, so "1 2 3 -> 5" is both the last row and the
      // output. A line starting with "->" is the output alone.
      if (arrow != line.words.begin())
        add_row({line.words.begin(), arrow}, line.number);
      if (arrow != line.words.end()) {
        output.assign(arrow + 1, line.words.end());
        output_line = line.number;
        break;
      }
    }
    // Grids whose layer line had no rows after it are dropped. A rule left with no grids is
    // refused as NoPattern.
    grids.erase(std::remove_if(grids.begin(), grids.end(),
                               [](const PatternGrid& grid) { return grid.rows.empty(); }),
                grids.end());
    if (grids.empty())
      return RulesError{head.number, RulesProblem::NoPattern, {}};
    if (std::optional<RulesError> error = CompilePattern(grids, pass_layer, sets_, rule))
      return error;
    if (std::optional<RulesError> error = CompileOutput(output, output_line, rule))
      return error;
    // This returns the same pass as before, since nothing in between can add a pass.
    CurrentPass().rules.push_back(std::move(rule));
    return std::nullopt;
  }

  // "edges SET -> FIRST" and "blob SET -> FIRST".
  std::optional<RulesError> Forms(RuleKind kind) {
    if (std::optional<RulesError> error = CountRule())
      return error;
    if (std::optional<RulesError> error = ExpectWordCount(4))
      return error;
    const RulesLine& line = Line();
    // The form is "edges SET -> FIRST", so the third word must be the arrow.
    if (!Is(line.words[2], "->"))
      return ErrorAt(line.number, RulesProblem::UnknownWord, line.words[2]);
    CompiledRule rule;
    rule.kind = kind;
    rule.line = line.number;
    rule.identity = RuleIdentity(QString(), line.number);
    if (std::optional<RulesError> error =
            sets_.CodesOfWord(line.words[1], line.number, rule.centre))
      return error;
    const ParsedNumber first = ParseRulesNumber(line.words[3], 255);
    if (first.problem)
      return ErrorAt(line.number, *first.problem, line.words[3]);
    // The run spans 47 codes for blob and 16 for edges. For example, blob from 220 would reach 266
    // and is refused, while edges from 240 reaches exactly 255 and is accepted.
    const int last = static_cast<int>(first.value) + (kind == RuleKind::Blob ? 46 : 15);
    if (last > 255) {
      return RulesError{line.number,
                        RulesProblem::FormsPastLastCode,
                        {line.words[3].toString(), QString::number(last)}};
    }
    rule.first_form = static_cast<uint8_t>(first.value);
    rule.reach = 1;
    CurrentPass().rules.push_back(std::move(rule));
    return std::nullopt;
  }

  // For each pass this marks every layer read, keeps the largest reach, and lists, for each code,
  // the indexes of rules whose centre takes it, in rule order. kMaxRules (4096) fits in uint16_t.
  static void IndexPass(RulePass& pass) {
    pass.reads_layer[pass.layer] = true;
    for (size_t r = 0; r < pass.rules.size(); ++r) {
      const CompiledRule& rule = pass.rules[r];
      pass.reach = std::max(pass.reach, rule.reach);
      for (const CellCheck& check : rule.checks)
        pass.reads_layer[check.layer] = true;
      for (int code = 0; code < kCodeCount; ++code) {
        if (rule.centre.Has(static_cast<uint8_t>(code)))
          pass.rules_by_centre[code].push_back(static_cast<uint16_t>(r));
      }
    }
  }

  const std::vector<RulesLine>& lines_;
  size_t index_ = 0;
  RulesSets sets_;
  RuleSet rules_;
  OutsideCells outside_;
  int rule_count_ = 0;
};

}  // namespace

RulesRead ReadRules(const QByteArray& text) {
  const RulesLines lines = SplitRulesLines(text);
  // A splitting error, such as bad UTF-8 or an oversized file, returns no rules at all.
  if (lines.error)
    return {std::nullopt, lines.error};
  return RulesCompiler(lines.lines).Compile();
}

RulesRead ReadRulesFile(const QString& path) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
    return {std::nullopt, RulesError{0, RulesProblem::CannotRead, {}}};
  // One byte more than a file may hold, so a larger one is refused at the line that crosses.
  const QByteArray text = file.read(kMaxRulesFileBytes + 1);
  if (file.error() != QFileDevice::NoError)
    return {std::nullopt, RulesError{0, RulesProblem::CannotRead, {}}};
  return ReadRules(text);
}

// completeBaseName drops only the last suffix, so "maps/a.b.mtx" gives "maps/a.b.rules".
QString RulesPathFor(const QString& matrix_path) {
  const QFileInfo info(matrix_path);
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".rules"));
}

}  // namespace kletko
