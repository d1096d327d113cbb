#include "rules_apply.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "cell_patch_builder.h"
#include "pass_runner.h"

namespace kletko {
namespace {

// Above this many changed areas, they are taken together as their bounding rectangle.
constexpr size_t kMaxAreas = 16;

CellRect Widened(const CellRect& area, int by) {
  return {area.left - by, area.top - by, area.width + 2 * by, area.height + 2 * by};
}

CellRect Bounding(const CellRect& a, const CellRect& b) {
  return CellRect::Spanning(std::min(a.left, b.left), std::min(a.top, b.top),
                            std::max(a.Right(), b.Right()), std::max(a.Bottom(), b.Bottom()));
}

bool Meet(const CellRect& a, const CellRect& b) {
  return !a.Intersected(b).IsEmpty();
}

bool Runs(const RulePass& pass, const MatrixGeometry& geometry) {
  return pass.layer <= geometry.LayerCount() && !pass.rules.empty();
}

// Groups the changed areas into clusters whose cells can never be read by one another's work:
// each cluster is the bounding rectangle of its areas.
std::vector<CellRect> Clusters(std::vector<CellRect> areas, int margin) {
  if (areas.size() > kMaxAreas) {
    CellRect all = areas.front();
    for (const CellRect& area : areas)
      all = Bounding(all, area);
    return {all};
  }
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < areas.size() && !merged; ++i) {
      for (size_t j = i + 1; j < areas.size() && !merged; ++j) {
        if (Meet(Widened(areas[i], margin), Widened(areas[j], margin))) {
          areas[i] = Bounding(areas[i], areas[j]);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
    }
  }
  return areas;
}

// Copies an area of every layer of the matrix from one store to another.
void CopyArea(const MatrixCells& from, MatrixCells& to, const CellRect& area, int layer_count) {
  for (int layer = 1; layer <= layer_count; ++layer) {
    for (int row = area.top; row <= area.Bottom(); ++row) {
      std::memcpy(to.Row(row, layer) + area.left - 1, from.Row(row, layer) + area.left - 1,
                  static_cast<size_t>(area.width));
    }
  }
}

}  // namespace

RulesWorkspace::RulesWorkspace() = default;
RulesWorkspace::~RulesWorkspace() = default;

MatrixCells& RulesWorkspace::Cells() {
  if (!cells_)
    cells_ = std::make_unique<MatrixCells>();
  return *cells_;
}

RulesOutcome ApplyRulesToLevel(Document& document, const RuleSet& rules) {
  RulesOutcome outcome;
  const MatrixGeometry& geometry = document.Geometry();
  const CellRect matrix{1, 1, geometry.Width(), geometry.Height()};
  if (matrix.IsEmpty())
    return outcome;
  // A layer that several passes write may see a cell change and change back: count the cells
  // that differ at the end from a copy made at the start.
  std::array<int, kMaxLayers + 1> writers{};
  for (const RulePass& pass : rules.passes) {
    if (Runs(pass, geometry))
      ++writers[pass.layer];
  }
  std::array<std::vector<uint8_t>, kMaxLayers + 1> before;
  for (int layer = 1; layer <= kMaxLayers; ++layer) {
    if (writers[layer] < 2)
      continue;
    before[layer].resize(static_cast<size_t>(matrix.Area()));
    for (int row = 1; row <= matrix.height; ++row) {
      std::memcpy(before[layer].data() + static_cast<size_t>(row - 1) * matrix.width,
                  document.Cells().Row(row, layer), static_cast<size_t>(matrix.width));
    }
  }
  for (const RulePass& pass : rules.passes) {
    if (!Runs(pass, geometry))
      continue;
    CellPatchBuilder builder(document.Cells(), pass.layer, matrix);
    PassRunner(document.Cells(), geometry, rules, pass).Run(matrix, [&](int, const uint8_t* codes) {
      builder.AddRow(codes);
    });
    if (std::optional<CellPatch> patch = builder.Finish()) {
      document.ApplyPatch(*patch, PatchDirection::Forward);
      if (writers[pass.layer] < 2)
        outcome.changed_cells += static_cast<long long>(patch->ChangedCount());
      outcome.patches.push_back(std::move(*patch));
    }
  }
  for (int layer = 1; layer <= kMaxLayers; ++layer) {
    if (before[layer].empty())
      continue;
    for (int row = 1; row <= matrix.height; ++row) {
      const uint8_t* now = document.Cells().Row(row, layer);
      const uint8_t* then = before[layer].data() + static_cast<size_t>(row - 1) * matrix.width;
      for (int i = 0; i < matrix.width; ++i)
        outcome.changed_cells += now[i] != then[i] ? 1 : 0;
    }
  }
  return outcome;
}

// A cell's result depends on the cells within the sum of the passes' reaches. So the cells that
// can change lie within that sum of a changed cell; pass k must work out every cell that the
// passes after it read, the changed area widened by the reaches after k; and the first pass
// reads one reach further. The passes run on a working copy of that neighbourhood, so cells
// that a pass changes and a later one changes back never reach the document.
RulesOutcome ApplyRulesAround(Document& document, const RuleSet& rules,
                              const std::vector<ChangedArea>& changed, RulesWorkspace& workspace) {
  RulesOutcome outcome;
  const MatrixGeometry& geometry = document.Geometry();
  const CellRect matrix{1, 1, geometry.Width(), geometry.Height()};
  std::vector<const RulePass*> passes;
  int total_reach = 0;
  for (const RulePass& pass : rules.passes) {
    if (Runs(pass, geometry)) {
      passes.push_back(&pass);
      total_reach += pass.reach;
    }
  }
  std::vector<CellRect> areas;
  for (const ChangedArea& area : changed) {
    const CellRect inside = area.cells.Intersected(matrix);
    if (area.layer >= 1 && area.layer <= geometry.LayerCount() && !inside.IsEmpty())
      areas.push_back(inside);
  }
  if (passes.empty() || areas.empty())
    return outcome;

  std::array<bool, kMaxLayers + 1> written{};
  for (const RulePass* pass : passes)
    written[pass->layer] = true;
  MatrixCells& scratch = workspace.Cells();
  std::vector<CellPatch> patches;
  std::vector<uint8_t> codes;
  for (const CellRect& cluster : Clusters(std::move(areas), 2 * total_reach)) {
    const CellRect result = Widened(cluster, total_reach).Intersected(matrix);
    CopyArea(document.Cells(), scratch, Widened(cluster, 2 * total_reach).Intersected(matrix),
             geometry.LayerCount());
    int reach_after = total_reach;
    for (const RulePass* pass : passes) {
      reach_after -= pass->reach;
      const CellRect area = Widened(result, reach_after).Intersected(matrix);
      // The whole area is worked out before any of it is written: the pass reads the level as
      // it began.
      codes.resize(static_cast<size_t>(area.Area()));
      PassRunner(scratch, geometry, rules, *pass).Run(area, [&](int row, const uint8_t* row_codes) {
        std::memcpy(codes.data() + static_cast<size_t>(row - area.top) * area.width, row_codes,
                    static_cast<size_t>(area.width));
      });
      for (int row = area.top; row <= area.Bottom(); ++row) {
        std::memcpy(scratch.Row(row, pass->layer) + area.left - 1,
                    codes.data() + static_cast<size_t>(row - area.top) * area.width,
                    static_cast<size_t>(area.width));
      }
    }
    for (int layer = 1; layer <= kMaxLayers; ++layer) {
      if (!written[layer])
        continue;
      CellPatchBuilder builder(document.Cells(), layer, result);
      for (int row = result.top; row <= result.Bottom(); ++row)
        builder.AddRow(scratch.Row(row, layer) + result.left - 1);
      if (std::optional<CellPatch> patch = builder.Finish())
        patches.push_back(std::move(*patch));
    }
  }
  // Every cluster read the level as the change left it; now they are written.
  for (CellPatch& patch : patches) {
    document.ApplyPatch(patch, PatchDirection::Forward);
    outcome.changed_cells += static_cast<long long>(patch.ChangedCount());
    outcome.patches.push_back(std::move(patch));
  }
  return outcome;
}

}  // namespace kletko
