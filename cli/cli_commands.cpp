/*
 * Implements each command as load, then compute, then write. A command loads its matrix into a
 * fresh Document through LoadMatrix and returns the first failure unchanged. Only after that does
 * it format text, or hand a writer lambda to WriteOutput or WriteToStandardOutput. The lambdas
 * capture the document by reference and run inside WriteOutput before the command returns, so the
 * document outlives them. NewCommand and ImportCommand build their document from command-line
 * dimensions instead of a file, and share SetDimensions and WriteMatrix.
 */
#include "cli_commands.h"

#include "binary_export.h"
#include "cli_files.h"
#include "cli_texts.h"
#include "code_counts.h"
#include "document.h"
#include "file_blocks.h"
#include "matrix_file.h"
#include "symbol_file.h"
#include "text_coding.h"

namespace kletko::cli {
namespace {

// Copies the three dimensions into the document's geometry and leaves cells and shapes alone, so
// callers clear or fill those afterwards.
void SetDimensions(Document& document, const CliDimensions& dims) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(dims.width);
  geometry.SetHeight(dims.height);
  geometry.SetLayerCount(dims.layer_count);
}

// Routes a matrix-file write through WriteOutput: "-" goes to the given standard output, and any
// other path goes to the editor's file writer.
CliOutcome WriteMatrix(const Document& document, const QString& out_path, QIODevice& out) {
  return WriteOutput(out_path, out,
                     [&](QIODevice& device) { return WriteMatrixTo(device, document); });
}

}  // namespace

CliOutcome InfoCommand(const QString& matrix_path, QIODevice& out) {
  Document document;
  // LoadMatrix returns an engaged optional on failure, and it is passed on as is, so nothing is
  // printed for a matrix that could not be loaded.
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  const MatrixGeometry& geometry = document.Geometry();
  // For a matrix 10 wide, 8 high with 2 layers, the line reads "10 8 2" followed by a newline.
  const QString line = QString::fromUtf8(texts::kInfoLine)
                           .arg(geometry.Width())
                           .arg(geometry.Height())
                           .arg(geometry.LayerCount());
  return WriteToStandardOutput(out, line.toUtf8());
}

CliOutcome StatsCommand(const QString& matrix_path, std::optional<int> layer, QIODevice& out) {
  Document document;
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  const int layer_count = document.Geometry().LayerCount();
  // Layers count from 1 and TakeOptions already refuses values below 1, so only a number above the
  // count is left to catch: --layer 3 on a 2-layer matrix gives "has 2 layer(s); layer 3 was asked
  // for".
  if (layer && *layer > layer_count) {
    return CliFailure{matrix_path,
                      QString::fromUtf8(texts::kNoSuchLayer).arg(layer_count).arg(*layer)};
  }
  // An absent layer is passed as 0, the value that stands for every layer together.
  const CodeTally counts = CountCodes(document, layer.value_or(0));
  QByteArray lines;
  // Walking codes from 0 upward keeps the lines ascending, and zero counts are skipped; if every
  // count is 0 the output is empty and the command still succeeds.
  for (int code = 0; code < kCodeCount; ++code) {
    if (counts[code] > 0)
      lines += QString::fromUtf8(texts::kStatsLine).arg(code).arg(counts[code]).toUtf8();
  }
  return WriteToStandardOutput(out, lines);
}

CliOutcome CodeCommand(const QString& matrix_path, QIODevice& out) {
  Document document;
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  return WriteToStandardOutput(out, BuildDigitCoding(document));
}

CliOutcome BinCommand(const QString& matrix_path, const QString& out_path, QIODevice& out) {
  Document document;
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  return WriteOutput(out_path, out,
                     [&](QIODevice& device) { return WriteBinaryExportTo(device, document); });
}

CliOutcome TlsCommand(const QString& matrix_path, const QString& out_path, QIODevice& out) {
  Document document;
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  return WriteOutput(out_path, out,
                     [&](QIODevice& device) { return WriteSymbolsTo(device, document); });
}

CliOutcome NewCommand(const CliDimensions& dims, const QString& out_path, QIODevice& out) {
  Document document;
  SetDimensions(document, dims);
  // Runs after the new dimensions are set, so every cell within them is 0 and no shapes remain.
  document.ClearCells();
  document.ClearSymbolShapes();
  return WriteMatrix(document, out_path, out);
}

CliOutcome ImportCommand(const CliDimensions& dims, const QString& raw_path,
                         const QString& out_path, const QString& symbols_path, QIODevice& out) {
  QByteArray cells;
  // The raw file is read and size-checked first, so a wrong-sized RAW fails before any symbol file
  // is opened.
  if (CliOutcome failure = ReadRawCells(raw_path, dims, cells))
    return failure;
  Document document;
  // An empty symbols path leaves the shapes empty; otherwise only the symbol file's shapes are
  // taken, and SetDimensions below decides the size.
  if (!symbols_path.isEmpty()) {
    if (CliOutcome failure = LoadSymbolShapes(symbols_path, document))
      return failure;
  }
  SetDimensions(document, dims);
  // RAW holds the cells in the order of the matrix file's cell block.
  ApplyCellBlock(document, {dims.width, dims.height, dims.layer_count}, cells, {});
  return WriteMatrix(document, out_path, out);
}

}  // namespace kletko::cli
