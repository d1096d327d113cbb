/*
 * Builds the document that random runs start from and applies one seeded random edit at a time, so
 * a run can be replayed edit for edit from its seed.
 */
#include "random_edits.h"

#include "capacity.h"

namespace kletko::testing {

namespace {

uint8_t Byte(QRandomGenerator& random) {
  return static_cast<uint8_t>(random.bounded(256));
}

}  // namespace

void PrepareRandomDocument(Document& document) {
  document.Geometry().SetWidth(37);
  document.Geometry().SetHeight(23);
  document.Geometry().SetLayerCount(2);
  document.SetFilePath(QString::fromUtf8(kRandomRunPath));
  // Starting unmodified leaves only the edits to mark the document changed.
  document.SetModified(false);
}

void ApplyRandomEdit(Document& document, QRandomGenerator& random) {
  const MatrixGeometry& geometry = document.Geometry();
  // Of the ten values, 0 to 6 set one cell, 7 and 8 rewrite the fields of one element of a symbol,
  // and 9 replaces a label.
  const int kind = random.bounded(10);
  if (kind < 7) {
    // bounded gives 0 to n-1, and the added 1 makes the column, row and layer count from 1.
    document.SetCell(random.bounded(geometry.Width()) + 1, random.bounded(geometry.Height()) + 1,
                     random.bounded(geometry.LayerCount()) + 1, Byte(random));
  } else if (kind < 9) {
    const int code = random.bounded(kCodeCount);
    Symbol shapes = document.Symbols().Shapes(code);
    for (uint8_t& field : shapes[random.bounded(kElementsPerSymbol)].fields)
      field = Byte(random);
    document.SetShapes(code, shapes);
  } else {
    Label label{};
    for (uint8_t& character : label)
      character = Byte(random);
    document.SetLabel(random.bounded(kCodeCount), label);
  }
  document.SetModified(true);
}

}  // namespace kletko::testing
