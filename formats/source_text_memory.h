#pragma once

#include <QByteArray>
#include <memory>
#include <optional>

#include "cell_block.h"
#include "cell_editing.h"
#include "cell_rect.h"
#include "source_template.h"

namespace kletko {

// The last text that Paste read as a block, and where that block was written: a Copy of exactly
// that place (the same cells, the same layers) gives back that text with only its numbers
// written anew, so a level pasted from its source goes back into it with the lines of the
// changed cells alone changed.
// Layers from `first`, `count` of them.
struct LayerSpan {
  int first = 0;
  int count = 0;
  bool operator==(const LayerSpan&) const = default;
};

class PastedTextMemory {
 public:
  // Paste took a block: read from a text (`source`), which replaces the text remembered, or
  // from elsewhere (null), which leaves it.
  void Pasted(std::shared_ptr<const SourceTemplate> source);
  // The pasted block was written with its top-left cell at `at` and its first layer on
  // `first_layer`; each placement of the block the text gave moves the remembered place.
  void Placed(const CellBlock& block, CellPosition at, int first_layer);
  // New and Open forget the text.
  void Forget();

  // For a Copy of `area` on `layer_count` layers from `first_layer`, whose cells are `block`: the
  // remembered text with the block's codes when that is exactly where its block was written.
  // For a Copy of `area` on `layer_count` layers from `first_layer` in a matrix of
  // `matrix_layers`: when `area` is where the text's block was written and the layers asked
  // hold one of those it was written to, those layers (all inside the matrix), so that the copy
  // gives the text back whichever copy key asked.
  std::optional<LayerSpan> LayersOfPlace(CellRect area, int first_layer, int layer_count,
                                         int matrix_layers) const;
  std::optional<QByteArray> TextFor(const CellBlock& block, CellRect area, int first_layer,
                                    int layer_count) const;

 private:
  std::shared_ptr<const SourceTemplate> pasted_;  // the text of the block Paste took last
  std::shared_ptr<const SourceTemplate> placed_;  // the same, once its block was written
  CellPosition at_;
  int first_layer_ = 0;
};

}  // namespace kletko
