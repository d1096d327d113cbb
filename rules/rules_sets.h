#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "code_set.h"
#include "rules_error.h"
#include "rules_lines.h"

namespace kletko {

inline constexpr int kMaxSets = 1000;
inline constexpr int kMaxSetItems = 1000;

// The named sets of a rules file. Sets may name sets defined further down, so every definition
// is collected first and each is worked out when first asked for; a set that reaches itself
// through others is refused.
class RulesSets {
 public:
  // Takes every "set NAME = ITEMS" line. Returns the first fault of their form.
  std::optional<RulesError> Collect(const std::vector<RulesLine>& lines);

  bool Has(const QString& name) const { return index_.contains(name); }
  // The codes of a set.
  std::optional<RulesError> Codes(const QString& name, CodeSet& codes);
  // The first code a set names (through the sets it names first).
  std::optional<RulesError> FirstCode(const QString& name, int line, int& code);

  // The codes one word stands for: a code, a range "A..B" or a set's name. Faults are reported
  // at `line`.
  std::optional<RulesError> CodesOfWord(const QString& word, int line, CodeSet& codes);

 private:
  enum class State { Unresolved, Resolving, Resolved };
  struct Definition {
    int line = 0;
    QString name;
    std::vector<QString> items;
    State state = State::Unresolved;
    CodeSet codes;
  };

  std::optional<RulesError> Resolve(Definition& definition);

  std::vector<Definition> definitions_;
  QHash<QString, int> index_;
};

}  // namespace kletko
