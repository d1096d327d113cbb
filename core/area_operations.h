#pragma once

#include <cstdint>
#include <optional>

#include "cell_patch.h"
#include "document.h"

namespace kletko {

// Operations on many cells of one layer at once. Each acts only on cells inside the matrix's
// width and height, on a layer from 1 to LayerCount; it writes through the document and returns
// the patch it applied, for the undo history. When no cell would take another code nothing is
// written and nothing is returned. None of them recurses, whatever the size of the area.

// The cells of the matrix on `layer`; empty when the layer is not one of the matrix's.
CellRect MatrixArea(const MatrixGeometry& geometry, int layer);

// Every cell of `rect` that lies in the matrix becomes `code`.
std::optional<CellPatch> FillRectangle(Document& document, int layer, CellRect rect, uint8_t code);

// The cell (column, row) and every cell reachable from it through edge neighbours that holds
// the same code become `code`.
std::optional<CellPatch> FloodFill(Document& document, int layer, int column, int row,
                                   uint8_t code);

// Every cell of the layer that holds `old_code` becomes `new_code`.
std::optional<CellPatch> ReplaceCode(Document& document, int layer, uint8_t old_code,
                                     uint8_t new_code);

}  // namespace kletko
