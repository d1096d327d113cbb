/*
 * Copies the eight values of a MatrixGeometry into a plain struct and writes them back, so that
 * snapshots can compare geometry and restore it.
 */
#include "geometry_state.h"

namespace kletko {

GeometryState GeometryState::Of(const MatrixGeometry& geometry) {
  return {geometry.Width(),     geometry.Height(),      geometry.LayerCount(),
          geometry.ViewWidth(), geometry.ViewHeight(),  geometry.FirstColumn(),
          geometry.FirstRow(),  geometry.CurrentLayer()};
}

void GeometryState::RestoreInto(MatrixGeometry& geometry) const {
  geometry.SetWidth(width);
  geometry.SetHeight(height);
  // The layer count is set before the current layer, which then falls within the restored count.
  geometry.SetLayerCount(layer_count);
  geometry.SetViewWidth(view_width);
  geometry.SetViewHeight(view_height);
  geometry.SetFirstColumn(first_column);
  geometry.SetFirstRow(first_row);
  geometry.SetCurrentLayer(current_layer);
}

}  // namespace kletko
