#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "capacity.h"
#include "code_set.h"

namespace kletko {

// The widest pattern reaches this many cells from its centre (a 9 x 9 grid).
inline constexpr int kMaxPatternReach = 4;
// The rows of the padded copies that rules read have this many bytes: a whole matrix row with
// room for the farthest reach on either side, so a pattern cell's offset is fixed at compiling.
inline constexpr int kRulesRowStride = kMaxColumns + 2 * kMaxPatternReach;

// One cell of a pattern that must match: the layer it reads, its offset from the centre in the
// padded copy, and the codes that match there.
struct CellCheck {
  int layer = 1;
  int column_offset = 0;
  int row_offset = 0;
  int offset = 0;  // row_offset * kRulesRowStride + column_offset
  CodeSet accepted;
};

// One output code and its weight.
struct WeightedCode {
  uint8_t code = 0;
  uint32_t weight = 1;
};

enum class RuleKind { Pattern, Edges, Blob };

// A compiled rule. A pattern rule matches when its centre on the pass's layer is in `centre`
// and every check holds; edges and blob rules take every cell whose code is in `centre` (their
// set) and form it from its neighbours.
struct CompiledRule {
  RuleKind kind = RuleKind::Pattern;
  int line = 0;
  QString name;           // empty for edges, blob and unnamed rules
  uint64_t identity = 0;  // from the name, or the line when there is none: feeds the chance
  CodeSet centre = CodeSet::All();
  std::vector<CellCheck> checks;  // the centre of the pass's own layer excluded
  int reach = 0;                  // the farthest check from the centre, in cells
  int highest_layer_read = 1;
  // Pattern rules: the outputs and their weights; edges and blob: the first form.
  std::vector<WeightedCode> outputs;
  uint32_t total_weight = 0;
  uint8_t first_form = 0;
  // The chance that the rule takes a matching cell, in 2^-32 (2^32 is always).
  uint64_t chance = uint64_t{1} << 32;

  bool HasChance() const { return chance < (uint64_t{1} << 32); }
};

// What a cell past the matrix's edge reads as.
struct OutsideCells {
  bool nearest = true;  // the nearest cell inside the matrix
  uint8_t code = 0;     // else this code
};

// The rules that write one layer, in file order, with the rules whose centre takes each code.
struct RulePass {
  int line = 0;
  int layer = 1;
  OutsideCells outside;
  std::vector<CompiledRule> rules;
  int reach = 0;
  std::array<bool, kMaxLayers + 1> reads_layer{};  // indexed by layer 1..3
  std::array<std::vector<uint16_t>, kCodeCount> rules_by_centre;
};

// A compiled rules file: the passes in file order.
struct RuleSet {
  uint64_t seed = 0;
  std::vector<RulePass> passes;

  int RuleCount() const {
    int count = 0;
    for (const RulePass& pass : passes)
      count += static_cast<int>(pass.rules.size());
    return count;
  }
};

// The memory a compiled rules file holds.
inline size_t RuleSetBytes(const RuleSet& rules) {
  size_t bytes = sizeof(RuleSet) + rules.passes.capacity() * sizeof(RulePass);
  for (const RulePass& pass : rules.passes) {
    bytes += pass.rules.capacity() * sizeof(CompiledRule);
    for (const CompiledRule& rule : pass.rules) {
      bytes += rule.checks.capacity() * sizeof(CellCheck) +
               rule.outputs.capacity() * sizeof(WeightedCode) + rule.name.capacity() * 2;
    }
    for (const std::vector<uint16_t>& list : pass.rules_by_centre)
      bytes += list.capacity() * sizeof(uint16_t);
  }
  return bytes;
}

}  // namespace kletko
