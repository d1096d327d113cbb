#pragma once

#include <optional>

#include "cell_rect.h"

namespace kletko {

// What is drawn over the field's cells while a gesture is under way; never part of the document.
// Places are matrix cells, so the overlay stays on its cells when the view scrolls.
struct FieldOverlay {
  // The outline of the rectangle being dragged, cut to the matrix.
  std::optional<CellRect> rectangle;

  bool operator==(const FieldOverlay&) const = default;
};

}  // namespace kletko
