/*
 * Writes blocks of cells into the document as undoable patches, and measures in advance what a
 * placement would write. PlaceBlock and MoveCells each cut their rectangles to the matrix, fill a
 * CellPatchBuilder row by row from the builder's current rows or from a CellBlock, then apply the
 * result forward through Applied. PartInsideMatrix does the same cutting as PlaceBlock but writes
 * nothing.
 */
#include "block_operations.h"

#include <algorithm>
#include <cstring>

#include "area_operations.h"
#include "cell_patch_builder.h"

namespace kletko {

namespace {

// Applies the patch forward and returns it as it was; no patch passes through with nothing done.
std::optional<CellPatch> Applied(Document& document, std::optional<CellPatch> patch) {
  if (patch)
    document.ApplyPatch(*patch, PatchDirection::Forward);
  return patch;
}

// The smallest rectangle holding both.
CellRect Bounding(const CellRect& a, const CellRect& b) {
  // For example, {1,1,2,2} and {4,1,2,2} give right edges 2 and 5, so the result is {1,1,5,2}.
  const int left = std::min(a.left, b.left);
  const int top = std::min(a.top, b.top);
  return {left, top, std::max(a.Right(), b.Right()) - left + 1,
          std::max(a.Bottom(), b.Bottom()) - top + 1};
}

}  // namespace

std::vector<CellPatch> PlaceBlock(Document& document, const CellBlock& block, CellPosition at,
                                  int first_layer) {
  std::vector<CellPatch> patches;
  const MatrixGeometry& geometry = document.Geometry();
  for (int k = 0; k < block.LayerCount(); ++k) {
    const int layer = first_layer + k;
    // Layers below 1 are skipped rather than ended on, because a later k may reach layer 1; above
    // LayerCount the loop stops, since later layers are only higher. With first_layer −1 and a
    // three-layer block, only k = 2 writes, onto layer 1.
    if (layer < 1)
      continue;
    if (layer > geometry.LayerCount())
      break;
    const CellRect target = CellRect{at.column, at.row, block.Width(), block.Height()}.Intersected(
        MatrixArea(geometry, layer));
    if (target.IsEmpty())
      continue;
    CellPatchBuilder builder(document.Cells(), layer, target);
    for (int row = target.top; row <= target.Bottom(); ++row)
      builder.AddRow(block.Row(row - at.row, k) + (target.left - at.column));
    if (std::optional<CellPatch> patch = Applied(document, builder.Finish()))
      patches.push_back(std::move(*patch));
  }
  return patches;
}

PlacedPart PartInsideMatrix(const MatrixGeometry& geometry, const CellBlock& block, CellPosition at,
                            int first_layer) {
  const CellRect inside = CellRect{at.column, at.row, block.Width(), block.Height()}.Intersected(
      CellRect{1, 1, geometry.Width(), geometry.Height()});
  // The same layer range PlaceBlock writes; all zeros when no cell or no layer lies inside.
  const int first = std::max(first_layer, 1);
  const int last = std::min(first_layer + block.LayerCount() - 1, geometry.LayerCount());
  if (inside.IsEmpty() || last < first)
    return {};
  return {inside.width, inside.height, last - first + 1};
}

std::optional<CellPatch> MoveCells(Document& document, int layer, CellRect area, CellPosition to,
                                   bool keep_originals) {
  const CellRect matrix = MatrixArea(document.Geometry(), layer);
  const CellRect source = area.Intersected(matrix);
  if (source.IsEmpty())
    return std::nullopt;
  // Shifted by as much as the cut removed at the top-left, so cells keep their places relative to
  // each other; an area starting at column 0 is cut to 1 and lands one column right of `to`.
  const CellRect moved{to.column + (source.left - area.left), to.row + (source.top - area.top),
                       source.width, source.height};
  const CellRect target = moved.Intersected(matrix);
  // The rows of the source, taken before anything is written.
  const CellBlock block = CopyBlock(document, source, layer, 1);
  // One patch spans both rectangles. Cells between them are copied from the current row and keep
  // their codes.
  const CellRect changed = target.IsEmpty() ? source : Bounding(source, target);
  CellPatchBuilder builder(document.Cells(), layer, changed);
  std::vector<uint8_t> wanted(static_cast<size_t>(changed.width));
  for (int row = changed.top; row <= changed.Bottom(); ++row) {
    std::memcpy(wanted.data(), builder.CurrentRow(), wanted.size());
    // The source is cleared before the target is written, so where the two overlap the moved cells
    // win.
    if (!keep_originals && row >= source.top && row <= source.Bottom())
      std::memset(wanted.data() + (source.left - changed.left), 0,
                  static_cast<size_t>(source.width));
    if (!target.IsEmpty() && row >= target.top && row <= target.Bottom()) {
      const uint8_t* from = block.Row(row - moved.top, 0) + (target.left - moved.left);
      std::memcpy(wanted.data() + (target.left - changed.left), from,
                  static_cast<size_t>(target.width));
    }
    builder.AddRow(wanted.data());
  }
  return Applied(document, builder.Finish());
}

}  // namespace kletko
