#pragma once

#include <QPointF>

#include "matrix_geometry.h"

namespace kletko {

// The largest view that the dimensions dialog allows.
inline constexpr int kMaxViewWidth = 40;
inline constexpr int kMaxViewHeight = 30;

// The view size one step along the fixed ladder of sizes (1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 19,
// 24, 30, 38), each about a quarter above the one before: out (+1) to more cells, in (-1) to
// fewer, within 1..limit. From a size on the ladder one step in undoes one step out.
int NextViewSize(int size, int direction, int limit);

// Zooms the view one step out (+1) or in (-1): ViewWidth and ViewHeight move together along the
// ladder, and FirstColumn and FirstRow move so that the matrix cell under `anchor` (a point in
// the field's cell units) stays under it, as far as the scroll ranges allow. Returns whether
// the view's size changed; at both limits nothing changes.
bool ZoomView(MatrixGeometry& geometry, int direction, QPointF anchor);

// The zoom keys keep the view's centre.
QPointF ViewCentre(const MatrixGeometry& geometry);

}  // namespace kletko
