#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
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

  bool Has(QStringView name) const { return Find(name) >= 0; }
  // The codes of a set.
  std::optional<RulesError> Codes(QStringView name, CodeSet& codes);
  // The first code a set names (through the sets it names first).
  std::optional<RulesError> FirstCode(QStringView name, int line, int& code);

  // The codes one word stands for: a code, a range "A..B" or a set's name. Faults are reported
  // at `line`.
  std::optional<RulesError> CodesOfWord(QStringView word, int line, CodeSet& codes);

 private:
  enum class State { Unresolved, Resolving, Resolved };
  struct Definition {
    int line = 0;
    QStringView name;
    std::vector<QStringView> items;
    State state = State::Unresolved;
    CodeSet codes;
  };

  std::optional<RulesError> Resolve(Definition& definition);
  // The definition's place, or -1.
  int Find(QStringView name) const;

  std::vector<Definition> definitions_;
  // Definitions by the hash of their name; names are views of the file's text.
  QMultiHash<size_t, int> index_;
};

}  // namespace kletko
