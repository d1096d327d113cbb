/*
 * Every setter funnels its change through Update, which snapshots the three axes, runs the change,
 * and signals only when some axis differs afterwards. Dimension setters clamp to the store's
 * capacity before the axis pulls its value into range, so shrinking a dimension can also move the
 * view position or the current layer.
 */
#include "matrix_geometry.h"

#include <algorithm>

#include "capacity.h"

namespace kletko {

template <typename Change>
void MatrixGeometry::Update(Change&& change) {
  const ScrollAxis old_columns = columns_;
  const ScrollAxis old_rows = rows_;
  const ScrollAxis old_layers = layers_;
  change();
  // Whole axes are compared, so a change to a large change or a bound that leaves the position
  // alone still counts and emits Changed.
  if (columns_ == old_columns && rows_ == old_rows && layers_ == old_layers)
    return;
  ++change_count_;
  // Only column or row values raise ViewPositionChanged; switching the layer emits Changed alone.
  if (columns_.Value() != old_columns.Value() || rows_.Value() != old_rows.Value()) {
    emit ViewPositionChanged();
  }
  emit Changed();
}

void MatrixGeometry::SetWidth(int width) {
  Update([&] { columns_.SetMaximum(std::clamp(width, 0, kMaxColumns)); });
}

void MatrixGeometry::SetHeight(int height) {
  Update([&] { rows_.SetMaximum(std::clamp(height, 0, kMaxRows)); });
}

void MatrixGeometry::SetLayerCount(int layer_count) {
  Update([&] { layers_.SetMaximum(std::clamp(layer_count, 0, kMaxLayers)); });
}

void MatrixGeometry::SetViewWidth(int view_width) {
  Update([&] { columns_.SetLargeChange(view_width); });
}

void MatrixGeometry::SetViewHeight(int view_height) {
  Update([&] { rows_.SetLargeChange(view_height); });
}

void MatrixGeometry::SetFirstColumn(int column) {
  Update([&] { columns_.SetValue(column); });
}

void MatrixGeometry::SetFirstRow(int row) {
  Update([&] { rows_.SetValue(row); });
}

void MatrixGeometry::SetCurrentLayer(int layer) {
  Update([&] { layers_.SetValue(layer); });
}

void MatrixGeometry::ResetToStartUp() {
  // The start-up order: minima, large changes, small changes, maxima, values.
  Update([&] {
    for (ScrollAxis* axis : {&columns_, &rows_, &layers_})
      axis->SetMinimum(1);
    columns_.SetLargeChange(10);
    rows_.SetLargeChange(10);
    layers_.SetLargeChange(1);
    for (ScrollAxis* axis : {&columns_, &rows_, &layers_})
      axis->SetSmallChange(1);
    columns_.SetMaximum(10);
    rows_.SetMaximum(10);
    layers_.SetMaximum(1);
    for (ScrollAxis* axis : {&columns_, &rows_, &layers_})
      axis->SetValue(1);
  });
}

}  // namespace kletko
