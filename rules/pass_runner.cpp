/*
 * Works out one rule pass over a rectangle. Run first has CopyLayer copy each layer the pass reads
 * into a padded buffer, with a margin of the pass's reach. Then CodeAt picks each cell's new code
 * from the rules listed for its current code, and each finished row goes to the caller. In a copy,
 * matrix column c of buffer row k sits at k * kStride + kMaxPatternReach - 1 + c, so every
 * neighbour is a fixed offset and no edge checks are needed. The copies keep their capacity
 * between runs, and bases_ points at each layer's latest copy.
 */
#include "pass_runner.h"

#include <algorithm>
#include <cstring>

#include "blob_forms.h"
#include "rule_hash.h"

namespace kletko {
namespace {

constexpr size_t kStride = kRulesRowStride;

// Whether a code is in a set, for the neighbour masks of edges and blob.
inline unsigned In(const CodeSet& set, uint8_t code) {
  return set.Has(code) ? 1u : 0u;
}

uint8_t EdgeForm(const CompiledRule& rule, const uint8_t* cell) {
  const CodeSet& set = rule.centre;
  // The bits are north 1, east 2, south 4 and west 8. With all four neighbours in the set, the
  // mask is 15 and the result is first_form + 15.
  const unsigned form = In(set, cell[-static_cast<ptrdiff_t>(kStride)]) | In(set, cell[1]) << 1 |
                        In(set, cell[kStride]) << 2 | In(set, cell[-1]) << 3;
  return static_cast<uint8_t>(rule.first_form + form);
}

uint8_t BlobForm(const CompiledRule& rule, const uint8_t* cell) {
  const CodeSet& set = rule.centre;
  const ptrdiff_t up = -static_cast<ptrdiff_t>(kStride);
  const ptrdiff_t down = static_cast<ptrdiff_t>(kStride);
  // The bits follow the kBlob constants, clockwise from north.
  const unsigned mask = In(set, cell[up]) | In(set, cell[up + 1]) << 1 | In(set, cell[1]) << 2 |
                        In(set, cell[down + 1]) << 3 | In(set, cell[down]) << 4 |
                        In(set, cell[down - 1]) << 5 | In(set, cell[-1]) << 6 |
                        In(set, cell[up - 1]) << 7;
  return static_cast<uint8_t>(rule.first_form + BlobFormOfMask()[mask]);
}

// The output of a weighted choice for the low half of a cell's hash.
uint8_t WeightedOutput(const CompiledRule& rule, uint64_t hash) {
  // This scales the low 32 bits of the hash into 0 to total_weight - 1. With a total of 10 and a
  // low half of 0x80000000, the target is 5; with weights 3, 4 and 3, 5 passes the first weight,
  // leaving 2, which picks the second output.
  uint64_t target = ((hash & 0xffffffffu) * rule.total_weight) >> 32;
  for (const WeightedCode& output : rule.outputs) {
    if (target < output.weight)
      return output.code;
    target -= output.weight;
  }
  // This is reached only when the target passes every weight.
  return rule.outputs.back().code;
}

}  // namespace

PassRunner::PassRunner(const MatrixCells& cells, const MatrixGeometry& geometry,
                       const RuleSet& rules, const RulePass& pass)
    : cells_(cells),
      rules_(rules),
      pass_(pass),
      width_(geometry.Width()),
      height_(geometry.Height()),
      layer_count_(geometry.LayerCount()) {
  // A rule that reads a layer the matrix lacks is never applied.
  usable_.reserve(pass.rules.size());
  for (const CompiledRule& rule : pass.rules)
    usable_.push_back(rule.highest_layer_read <= layer_count_);
}

// Copies rows area.top - reach .. area.bottom + reach and columns area.left - reach ..
// area.right + reach of a layer; a cell past the edge takes the outside code or the nearest
// cell's.
void PassRunner::CopyLayer(int layer, const CellRect& area) {
  const int reach = pass_.reach;
  const int rows = area.height + 2 * reach;
  std::vector<uint8_t>& copy = copies_[layer];
  if (copy.size() < static_cast<size_t>(rows) * kStride)
    copy.resize(static_cast<size_t>(rows) * kStride);
  const MatrixCells& cells = cells_;
  const OutsideCells& outside = pass_.outside;
  const int first_column = area.left - reach;
  const int last_column = area.Right() + reach;
  // Columns are counted from 1, so these are the part of the span that lies inside the matrix; the
  // source row is counted from 0, hence the - 1 below.
  const int inside_first = std::max(1, first_column);
  const int inside_last = std::min(width_, last_column);
  for (int k = 0; k < rows; ++k) {
    const int row = area.top - reach + k;
    // The span's first column is area.left - reach, at least 1 - reach, so with reach up to
    // kMaxPatternReach the index stays at 0 or above.
    uint8_t* target = copy.data() + static_cast<size_t>(k) * kStride + kMaxPatternReach - 1;
    // With the nearest rule, a row off the matrix copies its nearest edge row instead, through the
    // clamp below.
    if ((row < 1 || row > height_) && !outside.nearest) {
      std::memset(target + first_column, outside.code,
                  static_cast<size_t>(last_column - first_column + 1));
      continue;
    }
    const uint8_t* source = cells.Row(std::clamp(row, 1, height_), layer);
    std::memcpy(target + inside_first, source + inside_first - 1,
                static_cast<size_t>(inside_last - inside_first + 1));
    // Columns off the matrix repeat the row's edge cell or take the outside code.
    const uint8_t left = outside.nearest ? source[0] : outside.code;
    const uint8_t right = outside.nearest ? source[width_ - 1] : outside.code;
    for (int column = first_column; column < inside_first; ++column)
      target[column] = left;
    for (int column = inside_last + 1; column <= last_column; ++column)
      target[column] = right;
  }
  bases_[layer] = copy.data();
}

void PassRunner::Run(const CellRect& area, const RowTaker& take) {
  if (area.IsEmpty())
    return;
  // Only layers the pass reads and the matrix has are copied; the rest keep bases_ from an earlier
  // run or null.
  for (int layer = 1; layer <= kMaxLayers; ++layer) {
    if (pass_.reads_layer[layer] && layer <= layer_count_)
      CopyLayer(layer, area);
  }
  wanted_.resize(static_cast<size_t>(area.width));
  const uint8_t* own = bases_[pass_.layer];
  for (int k = 0; k < area.height; ++k) {
    // Buffer row k + reach holds area row k; the offset puts i = 0 at column area.left.
    const size_t row_start =
        static_cast<size_t>(k + pass_.reach) * kStride + kMaxPatternReach + area.left - 1;
    for (int i = 0; i < area.width; ++i) {
      const size_t position = row_start + static_cast<size_t>(i);
      wanted_[i] = CodeAt(position, area.left + i, area.top + k, own[position]);
    }
    // The next row overwrites wanted_, so the codes stay valid only during the call.
    take(area.top + k, wanted_.data());
  }
}

// The code a cell takes: the first rule, in file order, whose pattern matches and whose chance
// falls; else the code it has.
uint8_t PassRunner::CodeAt(size_t position, int column, int row, uint8_t code) const {
  // Only rules whose centre accepts the cell's current code are listed, in file order.
  for (const uint16_t index : pass_.rules_by_centre[code]) {
    if (!usable_[index])
      continue;
    const CompiledRule& rule = pass_.rules[index];
    switch (rule.kind) {
      case RuleKind::Edges:
        // Edges and Blob rules take effect at once, with no further checks and no chance.
        return EdgeForm(rule, bases_[pass_.layer] + position);
      case RuleKind::Blob:
        return BlobForm(rule, bases_[pass_.layer] + position);
      case RuleKind::Pattern:
        break;
    }
    bool matches = true;
    for (const CellCheck& check : rule.checks) {
      // Each check reads its layer's copy at a fixed offset from the cell.
      if (!check.accepted.Has(bases_[check.layer][position + check.offset])) {
        matches = false;
        break;
      }
    }
    if (!matches)
      continue;
    // A sure rule with one output needs no hash.
    if (!rule.HasChance() && rule.outputs.size() == 1)
      return rule.outputs.front().code;
    // The hash depends only on the seed, the rule, the layer and the cell, so a rerun gives the
    // same result.
    const uint64_t hash = RuleCellHash(rules_.seed, rule.identity, pass_.layer, column, row);
    // The chance uses the high 32 bits and the output choice the low 32, so the two draws do not
    // depend on each other.
    if (rule.HasChance() && (hash >> 32) >= rule.chance)
      continue;
    return WeightedOutput(rule, hash);
  }
  // No rule applied, so the cell keeps its code.
  return code;
}

}  // namespace kletko
