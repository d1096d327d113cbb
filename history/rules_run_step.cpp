/*
 * Runs rules over the whole level and records an undo that stays small. Before the run, each layer
 * that a pass with rules writes is copied once. After the run, each copy is compared with its
 * layer, giving the bounds of the changed cells, a bitmap over those bounds and the old codes.
 * Undo rebuilds each layer's bounds from the current codes with the old codes put back, and
 * applies the result as one forward patch. Redo runs the shared rule set again.
 */
#include "rules_run_step.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "cell_patch_builder.h"
#include "document.h"
#include "rules_apply.h"

namespace kletko {
namespace {

// The cells of one layer that a run changed: their bounds, one bit a cell of the bounds (row
// after row) and their codes before the run in that order.
struct LayerRecord {
  int layer = 1;
  CellRect bounds;
  std::vector<uint64_t> bits;
  std::vector<uint8_t> old_codes;

  // Bit n is bit n % 64 of word n / 64; for example, bit 70 is bit 6 of word 1.
  bool Changed(size_t bit) const { return ((bits[bit / 64] >> (bit % 64)) & 1) != 0; }
};

class RulesRunStep : public HistoryStep {
 public:
  RulesRunStep(std::vector<LayerRecord> layers, std::shared_ptr<const RuleSet> rules)
      : layers_(std::move(layers)), rules_(std::move(rules)) {}

  // Each changed cell takes back its old code: one patch a layer, through the document.
  void Undo(Document& document) const override {
    std::vector<uint8_t> row_codes;
    for (const LayerRecord& record : layers_) {
      const CellRect& bounds = record.bounds;
      CellPatchBuilder builder(document.Cells(), record.layer, bounds);
      // `bit` walks the bounds row after row, as RecordLayer set it. `next_old` moves on only at
      // set bits, so the old codes are read in the order they were stored.
      size_t bit = 0, next_old = 0;
      for (int k = 0; k < bounds.height; ++k) {
        // Starting from the row's current codes keeps the unchanged cells inside the bounds as
        // they are.
        const uint8_t* current = builder.CurrentRow();
        row_codes.assign(current, current + bounds.width);
        for (int i = 0; i < bounds.width; ++i, ++bit) {
          if (record.Changed(bit))
            row_codes[static_cast<size_t>(i)] = record.old_codes[next_old++];
        }
        builder.AddRow(row_codes.data());
      }
      // When Finish gives no patch, this layer is left alone.
      if (std::optional<CellPatch> patch = builder.Finish())
        document.ApplyPatch(*patch, PatchDirection::Forward);
    }
  }
  void Redo(Document& document) const override { ApplyRulesToLevel(document, *rules_); }
  size_t Bytes() const override {
    size_t bytes = sizeof(*this) + RuleSetBytes(*rules_);
    for (const LayerRecord& record : layers_)
      bytes += sizeof(record) + record.bits.capacity() * 8 + record.old_codes.capacity();
    return bytes;
  }
  bool TouchesSymbols() const override { return false; }

 private:
  std::vector<LayerRecord> layers_;
  std::shared_ptr<const RuleSet> rules_;
};

// The record of one layer from its codes before (`before`, the matrix's rows one after another)
// and now.
std::optional<LayerRecord> RecordLayer(const Document& document, int layer,
                                       const std::vector<uint8_t>& before, const CellRect& matrix) {
  // Left and top start past the matrix and right and bottom at 0, so the first differing cell sets
  // all four. Bottom still 0 means that no row differed.
  int left = matrix.Right() + 1, right = 0, top = matrix.Bottom() + 1, bottom = 0;
  for (int row = 1; row <= matrix.height; ++row) {
    const uint8_t* now = document.Cells().Row(row, layer);
    const uint8_t* then = before.data() + static_cast<size_t>(row - 1) * matrix.width;
    // A row equal to its copy is skipped with one comparison, before any cell-by-cell check.
    if (std::memcmp(now, then, static_cast<size_t>(matrix.width)) == 0)
      continue;
    top = std::min(top, row);
    bottom = row;
    for (int i = 0; i < matrix.width; ++i) {
      if (now[i] != then[i]) {
        // Columns count from 1 while the row pointers count from 0, hence i + 1.
        left = std::min(left, i + 1);
        right = std::max(right, i + 1);
      }
    }
  }
  if (bottom == 0)
    return std::nullopt;
  LayerRecord record;
  record.layer = layer;
  record.bounds = CellRect::Spanning(left, top, right, bottom);
  // One bit a cell, rounded up to whole words. For example, bounds of 3 by 30 cells are 90 bits
  // and take 2 words.
  record.bits.assign((static_cast<size_t>(record.bounds.Area()) + 63) / 64, 0);
  size_t bit = 0;
  for (int row = top; row <= bottom; ++row) {
    const uint8_t* now = document.Cells().Row(row, layer);
    const uint8_t* then = before.data() + static_cast<size_t>(row - 1) * matrix.width;
    for (int column = left; column <= right; ++column, ++bit) {
      if (now[column - 1] != then[column - 1]) {
        record.bits[bit / 64] |= uint64_t{1} << (bit % 64);
        record.old_codes.push_back(then[column - 1]);
      }
    }
  }
  // Bytes counts capacity, so the spare room is dropped.
  record.old_codes.shrink_to_fit();
  return record;
}

}  // namespace

RulesRunRecord RunRulesOverLevel(Document& document, std::shared_ptr<const RuleSet> rules) {
  RulesRunRecord result;
  const MatrixGeometry& geometry = document.Geometry();
  const CellRect matrix{1, 1, geometry.Width(), geometry.Height()};
  // Indexed by layer number from 1; an empty vector means that the layer was not copied.
  std::array<std::vector<uint8_t>, kMaxLayers + 1> before;
  for (const RulePass& pass : rules->passes) {
    const int layer = pass.layer;
    // Skips layers beyond the count, passes without rules, layers already copied for an earlier
    // pass, and an empty matrix.
    if (layer > geometry.LayerCount() || pass.rules.empty() || !before[layer].empty() ||
        matrix.IsEmpty())
      continue;
    before[layer].resize(static_cast<size_t>(matrix.Area()));
    for (int row = 1; row <= matrix.height; ++row) {
      std::memcpy(before[layer].data() + static_cast<size_t>(row - 1) * matrix.width,
                  document.Cells().Row(row, layer), static_cast<size_t>(matrix.width));
    }
  }
  // Every copy is taken before this call, so each copy holds its layer as it was before any pass.
  ApplyRulesToLevel(document, *rules);
  std::vector<LayerRecord> layers;
  for (int layer = 1; layer <= kMaxLayers; ++layer) {
    if (before[layer].empty())
      continue;
    if (std::optional<LayerRecord> record = RecordLayer(document, layer, before[layer], matrix)) {
      // Each old code stands for one changed cell.
      result.changed_cells += static_cast<long long>(record->old_codes.size());
      layers.push_back(std::move(*record));
    }
  }
  // When no layer changed, the step stays null.
  if (!layers.empty())
    result.step = std::make_unique<RulesRunStep>(std::move(layers), std::move(rules));
  return result;
}

}  // namespace kletko
