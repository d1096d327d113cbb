#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "rule_set.h"
#include "rules_error.h"
#include "rules_sets.h"

namespace kletko {

// One grid of a rule's pattern as written: the layer it reads (0: the pass's own) and its rows
// of cell words.
struct PatternGrid {
  int line = 0;
  int layer = 0;
  std::vector<std::vector<QStringView>> rows;
  std::vector<int> row_lines;  // the line of each row
};

// Turns a rule's grids into its centre set and checks; `pass_layer` is the layer the rule
// writes.
std::optional<RulesError> CompilePattern(const std::vector<PatternGrid>& grids, int pass_layer,
                                         RulesSets& sets, CompiledRule& rule);

// Reads the words after "->": codes with optional weights ("CODE:WEIGHT"), then optionally
// "chance P%".
std::optional<RulesError> CompileOutput(const std::vector<QStringView>& words, int line,
                                        CompiledRule& rule);

// The identity that a rule's chance and weights are drawn with: its name, or its line when it
// has none.
uint64_t RuleIdentity(const QString& name, int line);

}  // namespace kletko
