#pragma once

#include <optional>
#include <vector>

#include "cell_block.h"
#include "cell_patch.h"
#include "cell_rect.h"
#include "document.h"

namespace kletko {

// Operations that write blocks of cells. Each writes only cells inside the matrix's width and
// height and on its layers, through the document, and returns the patches it applied, for the
// undo history; nothing is written and nothing returned when no cell would take another code.

// Writes the block with its top-left cell at `at`: its layer k onto layer first_layer + k, as
// far as LayerCount goes; cells that fall outside the matrix are cut off. One patch a layer.
std::vector<CellPatch> PlaceBlock(Document& document, const CellBlock& block, CellPosition at,
                                  int first_layer);

// How much of a block placed as PlaceBlock places it lies inside the matrix: the columns, rows
// and layers written.
struct PlacedPart {
  int width = 0;
  int height = 0;
  int layer_count = 0;

  bool operator==(const PlacedPart&) const = default;
};
PlacedPart PartInsideMatrix(const MatrixGeometry& geometry, const CellBlock& block, CellPosition at,
                            int first_layer);

// Moves the cells of `area` on `layer` so that its top-left cell lands on `to`; the cells left
// behind become 0, unless `keep_originals` (a copy). The area is cut to the matrix first, and
// what lands outside the matrix is cut off. One patch.
std::optional<CellPatch> MoveCells(Document& document, int layer, CellRect area, CellPosition to,
                                   bool keep_originals);

}  // namespace kletko
