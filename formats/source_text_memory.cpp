/*
 * Remembers the template of the last text that Paste read and where its block was written, so that
 * a Copy of exactly that place can return the text rewritten. Pasted sets the text, Placed records
 * the place, and LayersOfPlace and TextFor compare a Copy against that record. A new paste clears
 * the place until Placed is called again.
 */
#include "source_text_memory.h"

namespace kletko {

void PastedTextMemory::Pasted(std::shared_ptr<const SourceTemplate> source) {
  // A paste from elsewhere (null) keeps both the remembered text and its place.
  if (source)
    placed_.reset();
  pasted_ = std::move(source);
}

void PastedTextMemory::Placed(const CellBlock& block, CellPosition at, int first_layer) {
  // A block turned a quarter is no longer the text's table.
  if (!pasted_ || block.Width() != pasted_->Width() || block.Height() != pasted_->Height() ||
      block.LayerCount() != pasted_->LayerCount())
    return;
  placed_ = pasted_;
  at_ = at;
  first_layer_ = first_layer;
}

void PastedTextMemory::Forget() {
  pasted_.reset();
  placed_.reset();
}

std::optional<LayerSpan> PastedTextMemory::LayersOfPlace(CellRect area, int first_layer,
                                                         int layer_count, int matrix_layers) const {
  if (!placed_ || area.left != at_.column || area.top != at_.row ||
      area.width != placed_->Width() || area.height != placed_->Height())
    return std::nullopt;
  // Layers are numbered from 1. The written span must lie inside the matrix and overlap the asked
  // layers. For example, a span from 2 with count 3 ends at 4, so asking layers 4 to 4 returns {2,
  // 3}.
  const LayerSpan pasted{first_layer_, placed_->LayerCount()};
  const int last = pasted.first + pasted.count - 1;
  if (pasted.first < 1 || last > matrix_layers || first_layer > last ||
      first_layer + layer_count - 1 < pasted.first)
    return std::nullopt;
  return pasted;
}

std::optional<QByteArray> PastedTextMemory::TextFor(const CellBlock& block, CellRect area,
                                                    int first_layer, int layer_count) const {
  // Unlike LayersOfPlace, the layers must match the written span exactly, and the block must have
  // the area's shape.
  if (!placed_ || area.left != at_.column || area.top != at_.row ||
      area.width != placed_->Width() || area.height != placed_->Height() ||
      first_layer != first_layer_ || layer_count != placed_->LayerCount() ||
      block.Width() != area.width || block.Height() != area.height ||
      block.LayerCount() != layer_count)
    return std::nullopt;
  // A cell that its string cannot write would leave a wrong text: Copy gives the plain form.
  if (placed_->FirstUnwritable(block))
    return std::nullopt;
  return placed_->WriteBlock(block);
}

}  // namespace kletko
