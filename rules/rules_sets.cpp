/*
 * Implements RulesSets. Collect records each set line's name and item words without interpreting
 * them, and indexes names by hash into definitions_. Codes are worked out lazily by Resolve, which
 * marks a definition Resolving during its walk, so meeting it again means a circle. CodesOfWord is
 * the one interpreter of an item word, recursing into Resolve through Codes for set names. Names
 * and items are views into the text held by RulesLines, which must stay alive while this object is
 * used.
 */
#include "rules_sets.h"

#include "rules_words.h"

namespace kletko {

// The form is checked in order: word count, name, "=", duplicate, set count, item count. The first
// failure is returned.
std::optional<RulesError> RulesSets::Collect(const std::vector<RulesLine>& lines) {
  for (const RulesLine& line : lines) {
    const std::vector<QStringView>& words = line.words;
    if (words[0] != QLatin1String("set"))
      continue;
    if (words.size() < 3)
      return ErrorAt(line.number, RulesProblem::MissingWords, words[0]);
    const QStringView name = words[1];
    if (!IsRulesName(name) || IsRulesKeyword(name))
      return ErrorAt(line.number, RulesProblem::BadName, name);
    if (words[2] != QLatin1String("="))
      return ErrorAt(line.number, RulesProblem::UnknownWord, words[2]);
    if (Has(name))
      return ErrorAt(line.number, RulesProblem::NameTwice, name);
    if (static_cast<int>(definitions_.size()) >= kMaxSets)
      return RulesError{line.number, RulesProblem::TooManySets, {QString::number(kMaxSets)}};
    // The three head words are not counted. "set a =" with no items is accepted here; its
    // emptiness is refused only where FirstCode needs a first item.
    if (static_cast<int>(words.size()) - 3 > kMaxSetItems)
      return RulesError{line.number, RulesProblem::SetTooLarge, {QString::number(kMaxSetItems)}};
    index_.insert(qHash(name), static_cast<int>(definitions_.size()));
    definitions_.push_back({line.number, name, {words.begin() + 3, words.end()}, {}, {}});
  }
  return std::nullopt;
}

int RulesSets::Find(QStringView name) const {
  // Equal hashes can belong to different names, so each candidate's name is compared before it is
  // returned.
  for (auto it = index_.find(qHash(name)); it != index_.end() && it.key() == qHash(name); ++it) {
    if (definitions_[*it].name == name)
      return *it;
  }
  return -1;
}

std::optional<RulesError> RulesSets::Codes(QStringView name, CodeSet& codes) {
  // The name must be known: callers check Has, or the name comes from a set line Collect accepted.
  Definition& definition = definitions_[Find(name)];
  if (std::optional<RulesError> error = Resolve(definition))
    return error;
  codes = definition.codes;
  return std::nullopt;
}

// Each set is worked out once; the depth of the walk is at most the number of sets, which is
// bounded.
std::optional<RulesError> RulesSets::Resolve(Definition& definition) {
  if (definition.state == State::Resolved)
    return std::nullopt;
  if (definition.state == State::Resolving)
    return ErrorAt(definition.line, RulesProblem::CircularSets, definition.name);
  // The definition is marked before its items are walked, so "set a = b" with "set b = a" reaches
  // a while it is still Resolving and reports CircularSets at a's line.
  definition.state = State::Resolving;
  CodeSet codes;
  for (const QStringView item : definition.items) {
    CodeSet item_codes;
    if (std::optional<RulesError> error = CodesOfWord(item, definition.line, item_codes))
      return error;
    codes.Unite(item_codes);
  }
  definition.codes = codes;
  definition.state = State::Resolved;
  return std::nullopt;
}

std::optional<RulesError> RulesSets::FirstCode(QStringView name, int line, int& code) {
  Definition* definition = &definitions_[Find(name)];
  // Every set is resolved first, so a circle is refused before the walk below could loop.
  if (std::optional<RulesError> error = Resolve(*definition))
    return error;
  // The walk follows first items through named sets. For example, with a = b 7 and b = 3..5, the
  // first code of a is 3.
  for (int step = 0; step <= kMaxSets; ++step) {
    if (definition->items.empty())
      return ErrorAt(line, RulesProblem::EmptySet, definition->name);
    const QStringView first = definition->items.front();
    if (!Has(first)) {
      CodeSet codes;
      if (std::optional<RulesError> error = CodesOfWord(first, line, codes))
        return error;
      // A range's first code is its start, which CodesOfWord above has already checked.
      const int dots = static_cast<int>(first.indexOf(QLatin1String("..")));
      code = static_cast<int>(
          ParseRulesNumber(dots < 0 ? QStringView(first) : QStringView(first).left(dots), 255)
              .value);
      return std::nullopt;
    }
    definition = &definitions_[Find(first)];
  }
  return ErrorAt(line, RulesProblem::CircularSets, name);
}

std::optional<RulesError> RulesSets::CodesOfWord(QStringView word, int line, CodeSet& codes) {
  codes = CodeSet();
  if (Has(word))
    return Codes(word, codes);
  // A word not starting with a digit is an unknown set when it is a valid non-keyword name, and an
  // unknown word otherwise.
  if (!LooksLikeNumber(word)) {
    if (IsRulesName(word) && !IsRulesKeyword(word))
      return ErrorAt(line, RulesProblem::UnknownName, word);
    return ErrorAt(line, RulesProblem::UnknownWord, word);
  }
  const qsizetype dots = word.indexOf(QLatin1String(".."));
  const QStringView first_text = dots < 0 ? word : word.left(dots);
  const ParsedNumber first = ParseRulesNumber(first_text, 255);
  if (first.problem)
    return ErrorAt(line, *first.problem, first_text);
  if (dots < 0) {
    codes.Add(static_cast<int>(first.value));
    return std::nullopt;
  }
  const QStringView last_text = word.mid(dots + 2);
  const ParsedNumber last = ParseRulesNumber(last_text, 255);
  if (last.problem)
    return ErrorAt(line, *last.problem, last_text.isEmpty() ? word : last_text);
  // A reversed range such as "9..2" is refused; "4..4" gives the single code 4.
  if (last.value < first.value)
    return ErrorAt(line, RulesProblem::BadRange, word);
  codes.AddRange(static_cast<int>(first.value), static_cast<int>(last.value));
  return std::nullopt;
}

}  // namespace kletko
