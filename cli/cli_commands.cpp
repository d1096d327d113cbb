#include "cli_commands.h"

#include "binary_export.h"
#include "cli_files.h"
#include "cli_texts.h"
#include "document.h"
#include "file_blocks.h"
#include "matrix_file.h"
#include "symbol_file.h"
#include "text_coding.h"

namespace kletko::cli {
namespace {

void SetDimensions(Document& document, const CliDimensions& dims) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(dims.width);
  geometry.SetHeight(dims.height);
  geometry.SetLayerCount(dims.layer_count);
}

CliOutcome WriteToOutput(QIODevice& out, const QByteArray& bytes) {
  if (out.write(bytes) == bytes.size())
    return std::nullopt;
  return CliFailure{QString::fromUtf8(texts::kStandardOutput),
                    QString::fromUtf8(texts::kCannotWrite)};
}

}  // namespace

CliOutcome InfoCommand(const QString& matrix_path, QIODevice& out) {
  Document document;
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  const MatrixGeometry& geometry = document.Geometry();
  const QString line = QString::fromUtf8(texts::kInfoLine)
                           .arg(geometry.Width())
                           .arg(geometry.Height())
                           .arg(geometry.LayerCount());
  return WriteToOutput(out, line.toUtf8());
}

CliOutcome CodeCommand(const QString& matrix_path, QIODevice& out) {
  Document document;
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  return WriteToOutput(out, BuildDigitCoding(document));
}

CliOutcome BinCommand(const QString& matrix_path, const QString& out_path) {
  Document document;
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  return WriteOutcome(WriteBinaryExport(out_path, document), out_path);
}

CliOutcome TlsCommand(const QString& matrix_path, const QString& out_path) {
  Document document;
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  return WriteOutcome(WriteSymbolFile(out_path, document), out_path);
}

CliOutcome NewCommand(const CliDimensions& dims, const QString& out_path) {
  Document document;
  SetDimensions(document, dims);
  document.ClearCells();
  document.ClearSymbolShapes();
  return WriteOutcome(WriteMatrixFile(out_path, document), out_path);
}

CliOutcome ImportCommand(const CliDimensions& dims, const QString& raw_path,
                         const QString& out_path, const QString& symbols_path) {
  QByteArray cells;
  if (CliOutcome failure = ReadRawCells(raw_path, dims, cells))
    return failure;
  Document document;
  if (!symbols_path.isEmpty()) {
    if (CliOutcome failure = LoadSymbolShapes(symbols_path, document))
      return failure;
  }
  SetDimensions(document, dims);
  // RAW holds the cells in the order of the matrix file's cell block.
  ApplyCellBlock(document, {dims.width, dims.height, dims.layer_count}, cells, {});
  return WriteOutcome(WriteMatrixFile(out_path, document), out_path);
}

}  // namespace kletko::cli
