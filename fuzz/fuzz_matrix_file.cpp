// The matrix-file reader on any bytes: the read must end, agree with the format worked out from
// the bytes, and applying a good file must leave the document consistent.
#include <QString>

#include "fuzz_support.h"
#include "matrix_file.h"

using namespace kletko;
using namespace kletko::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString path = ScratchPath("input.mtx");
  WriteInput(path, data, size);
  const ExpectedRead expected = ExpectRead(FileKind::Matrix, data, size);

  const MatrixFileRead read = ReadMatrixFile(path);
  Require(read.error == expected.error, "the reader's verdict matches the format");
  if (read.error != ReadError::None)
    return 0;
  const MatrixFileContent& content = read.content;
  Require(content.dimensions == expected.dimensions, "the head's dimensions");
  const auto* bytes = reinterpret_cast<const char*>(data);
  Require(content.header == QByteArray(bytes, 14), "the head bytes");
  Require(content.cells ==
              QByteArray(bytes + expected.cells_at, expected.shapes_at - expected.cells_at),
          "the cells as stored");
  Require(content.shapes == QByteArray(bytes + expected.shapes_at, 51200), "the shapes as stored");

  // One document for the whole run: a fresh 3 MB cell store per input would cost more than the
  // read itself, and every check looks only at what this input set.
  static Document& document = *new Document;
  MoveViewFarOut(document);
  ApplyMatrixFile(document, content);
  const MatrixGeometry& g = document.Geometry();
  CheckGeometry(g);
  Require(g.Width() == expected.dimensions.width && g.Height() == expected.dimensions.height &&
              g.LayerCount() == expected.dimensions.layer_count,
          "the document takes the head's dimensions");
  Require(g.FirstColumn() <= std::max(1, int{data[9]}), "the width's high byte limits the view");
  Require(g.FirstRow() <= std::max(1, int{data[11]}), "the height's high byte limits the view");
  Require(g.ViewWidth() == 10 && g.ViewHeight() == 10, "the view size stays");
  Require(CellBlockOf(document) == content.cells, "the document holds the file's cells");
  Require(ShapeBlockOf(document) == content.shapes, "the document holds the file's shapes");
  return 0;
}
