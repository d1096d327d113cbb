#pragma once

#include "matrix_geometry.h"

namespace kletko {

// Every value of the geometry: dimensions, view size and view position.
struct GeometryState {
  int width = 0;
  int height = 0;
  int layer_count = 0;
  int view_width = 0;
  int view_height = 0;
  int first_column = 0;
  int first_row = 0;
  int current_layer = 0;

  static GeometryState Of(const MatrixGeometry& geometry);
  // Sets the geometry to these values: the maxima first, so that no value is pulled back on
  // the way.
  void RestoreInto(MatrixGeometry& geometry) const;

  bool operator==(const GeometryState&) const = default;
};

}  // namespace kletko
