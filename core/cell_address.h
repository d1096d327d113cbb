#pragma once

#include <QString>
#include <optional>

namespace kletko {

// The dimensions that a go-to line is read against.
struct MatrixSize {
  int width = 0;
  int height = 0;
  int layers = 0;
};

// A cell that a go-to line names: its column and row from 1, and its layer when the line names
// one (a third number, or a byte offset).
struct CellAddress {
  int column = 0;
  int row = 0;
  std::optional<int> layer;

  bool operator==(const CellAddress&) const = default;
};

// A cell inside the matrix, or the reason the line names none.
struct CellAddressResult {
  std::optional<CellAddress> address;
  QString error;
};

// Reads one line of the go-to dialog: "X Y", "X, Y" or "XxY" (column and row from 1), an
// optional third number for the layer, or a byte offset of the binary export from 0, "@N" in
// decimal or "0xHEX", which the export's order (layer, row, column) turns into a cell. Blanks
// around the line and its separators do not matter. A line of another form, or a place outside
// the matrix, gives an error.
CellAddressResult ParseCellAddress(const QString& line, const MatrixSize& size);

// The ranges that ParseCellAddress takes for a matrix, as the dialog shows them.
QString CellAddressRanges(const MatrixSize& size);

}  // namespace kletko
