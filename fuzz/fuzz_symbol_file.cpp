// The symbol-file reader on any bytes: the read must end, agree with the format worked out from
// the bytes, and applying a good file must change the dimensions and shapes and no cell.
#include <QString>
#include <algorithm>
#include <cstring>

#include "fuzz_support.h"
#include "symbol_file.h"

using namespace kletko;
using namespace kletko::fuzz;

namespace {

// Every cell of the store, inside the dimensions and outside.
bool AllCellsZero(const Document& document) {
  static const auto* const zeros = new uint8_t[MatrixCells::kSize]();
  return std::memcmp(document.Cells().Row(1, 1), zeros, MatrixCells::kSize) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString path = ScratchPath("input.tls");
  WriteInput(path, data, size);
  const ExpectedRead expected = ExpectRead(FileKind::Symbol, data, size);

  const SymbolFileRead read = ReadSymbolFile(path);
  Require(read.error == expected.error, "the reader's verdict matches the format");
  if (read.error != ReadError::None)
    return 0;
  const SymbolFileContent& content = read.content;
  const auto* bytes = reinterpret_cast<const char*>(data);
  Require(content.dimensions == expected.dimensions, "the head's dimensions");
  Require(content.header == QByteArray(bytes, 14), "the head bytes");
  Require(content.shapes == QByteArray(bytes + 14, 51200), "the shapes as stored");

  // One document for the whole run: a fresh 3 MB cell store per input would cost more than the
  // read itself, and every check looks only at what this input set.
  static Document& document = *new Document;
  MoveViewFarOut(document);
  ApplySymbolFile(document, content);
  const MatrixGeometry& g = document.Geometry();
  CheckGeometry(g);
  Require(g.Width() == expected.dimensions.width && g.Height() == expected.dimensions.height &&
              g.LayerCount() == expected.dimensions.layer_count,
          "the document takes the head's dimensions");
  Require(g.FirstColumn() <= std::max(1, int{data[9]}), "the width's high byte limits the view");
  Require(g.FirstRow() <= std::max(1, int{data[11]}), "the height's high byte limits the view");
  Require(ShapeBlockOf(document) == content.shapes, "the document holds the file's shapes");
  Require(AllCellsZero(document), "no cell changes");
  return 0;
}
