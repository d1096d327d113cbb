/*
 * Implements the png, tmx and from-tmx commands: each loads and checks its input fully before
 * anything goes through WriteOutput. tmx makes the map and its tileset picture in memory, writes
 * the picture first and, if the map then fails, puts back the picture file's earlier bytes or
 * removes it, using what ReadPrevious saved. from-tmx opens the map under a size limit, parses it,
 * optionally loads symbol shapes, and writes the result as a matrix file.
 */
#include "picture_commands.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include "cli_files.h"
#include "cli_same_file.h"
#include "cli_texts.h"
#include "document.h"
#include "file_blocks.h"
#include "layer_picture.h"
#include "matrix_file.h"
#include "message_value.h"
#include "tmx_document.h"
#include "tmx_reader.h"
#include "tmx_writer.h"

namespace kletko::cli {
using interop::CharacterXmlCannotHold;
using interop::PaintLayerPicture;
using interop::ParseTmxMap;
using interop::PictureFits;
using interop::SymbolSheetPath;
using interop::TmxRead;
using interop::ValueForMessage;
using interop::WritePng;
namespace {

constexpr int kDefaultPngCell = 8;
constexpr int kDefaultTileCell = 16;
constexpr qint64 kMaxMapBytes = qint64{64} * 1024 * 1024;

CliOutcome Failure(const QString& path, const QString& reason) {
  return CliFailure{path, reason};
}

CliOutcome Failure(const QString& path, const char* reason) {
  return Failure(path, QString::fromUtf8(reason));
}

// A matrix with no width, height or layers has nothing to draw or tile, so the commands refuse it
// before any picture is sized.
bool HasCells(const MatrixGeometry& geometry) {
  return geometry.Width() > 0 && geometry.Height() > 0 && geometry.LayerCount() > 0;
}

// What an existing file held before a command replaced it, so the command can put it back.
struct Previous {
  bool existed = false;
  QByteArray bytes;
};

// Returns a failure only when an existing file that is regular cannot be read in full. A missing
// file gives existed false; a file that is not regular gives existed true with no bytes read and
// no failure.
CliOutcome ReadPrevious(const QString& path, Previous& previous) {
  QFile file(path);
  previous.existed = file.exists();
  if (!previous.existed)
    return std::nullopt;
  // Not a regular file: the writer refuses it before writing anything.
  const ReadError opened = OpenRegularFileForReading(file);
  if (opened == ReadError::NotRegularFile)
    return std::nullopt;
  if (opened != ReadError::None || !ReadExactly(file, file.size(), previous.bytes))
    return Failure(path, texts::kCannotRead);
  return std::nullopt;
}

// With no earlier file the new one is removed, otherwise the saved bytes are written back through
// the same writer. The outcome of either is not checked.
void Restore(const QString& path, const Previous& previous) {
  if (!previous.existed)
    QFile::remove(path);
  else
    WriteFileSafely(path, [&](QIODevice& device) { return WriteAll(device, previous.bytes); });
}

// Opens the map for reading; one larger than 64 MB is refused before it is read.
CliOutcome OpenMap(QFile& file) {
  const QString path = file.fileName();  // opening by descriptor forgets the name
  if (CliOutcome failed = OpenInputFile(file))
    return failed;
  // The size is asked of the open file, so an oversized map is refused without reading any of it.
  if (file.size() > kMaxMapBytes)
    return Failure(path, texts::kMapTooLarge);
  return std::nullopt;
}

}  // namespace

CliOutcome PngCommand(const QString& matrix_path, const QString& out_path,
                      const CliOptions& options, QIODevice& out) {
  Document document;
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  const MatrixGeometry& geometry = document.Geometry();
  const int layer = options.layer.value_or(1);
  const int cell = options.cell_pixels.value_or(kDefaultPngCell);
  if (!HasCells(geometry))
    return Failure(matrix_path, texts::kNoCells);
  // The message gets the layer count first, then the layer asked for.
  if (layer > geometry.LayerCount()) {
    return Failure(matrix_path,
                   QString::fromUtf8(texts::kNoSuchLayer).arg(geometry.LayerCount()).arg(layer));
  }
  // Checked before PaintLayerPicture so no oversized surface is allocated. The message shows full
  // pixel sizes, e.g. 5000 columns at 8 pixels reads 40000.
  if (!PictureFits(geometry.Width(), geometry.Height(), cell)) {
    return Failure(matrix_path, QString::fromUtf8(texts::kPictureTooLarge)
                                    .arg(qint64{geometry.Width()} * cell)
                                    .arg(qint64{geometry.Height()} * cell));
  }
  const QImage picture = PaintLayerPicture(document, layer, cell);
  return WriteOutput(out_path, out, [&](QIODevice& device) { return WritePng(device, picture); });
}

std::optional<QString> TmxOutProblem(const QString& out_path) {
  if (out_path == QLatin1String(texts::kStandardOutputPath))
    return QString::fromUtf8(texts::kMapNotToStandardOutput);
  const QFileInfo map(out_path);
  const QString shown = ValueForMessage(out_path);
  // The character is shown as upper-case hex of at least four digits, so U+1 reads "0001".
  if (const std::optional<char32_t> c = CharacterXmlCannotHold(map.fileName())) {
    return QString::fromUtf8(texts::kMapNameNotXml)
        .arg(shown,
             QStringLiteral("%1").arg(static_cast<uint>(*c), 4, 16, QLatin1Char('0')).toUpper());
  }
  // completeBaseName is the name before its last dot, so a name like ".tmx" has no stem and is
  // refused.
  if (map.completeBaseName().isEmpty())
    return QString::fromUtf8(texts::kMapNameWithoutStem).arg(shown);
  return std::nullopt;
}

CliOutcome TmxCommand(const QString& matrix_path, const QString& out_path,
                      const CliOptions& options) {
  const QString sheet_path = SymbolSheetPath(out_path);
  // The sheet path comes from the map path and is checked against both the matrix and the map
  // before anything is loaded, so the picture cannot overwrite either.
  if (CliOutcome clash = RefuseOutputOverInput(sheet_path, {matrix_path, out_path}))
    return clash;
  Document document;
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  if (!HasCells(document.Geometry()))
    return Failure(matrix_path, texts::kNoCells);
  const int cell = options.cell_pixels.value_or(kDefaultTileCell);

  // Both files are made in memory first, so nothing is written unless both could be made.
  const std::optional<interop::TmxFiles> files = interop::MakeTmxFiles(document, cell, out_path);
  // A failure to make the files is reported under the picture's path.
  if (!files)
    return Failure(sheet_path, texts::kCannotWrite);
  const QByteArray& sheet = files->sheet;
  const QByteArray& map = files->map;

  // A map target that is a folder or device is refused before the picture is written.
  const QFileInfo map_target(out_path);
  // Checked before the picture is written, so a map target that cannot take a file leaves the
  // picture's path untouched.
  if (map_target.exists() && !map_target.isFile())
    return Failure(out_path, texts::kNotRegularFile);
  Previous previous_sheet;
  // Must come before the picture is written, or there would be nothing to put back.
  if (CliOutcome failure = ReadPrevious(sheet_path, previous_sheet))
    return failure;
  // WriteOutput needs a device for standard output; whatever lands in this buffer is never read.
  QBuffer unused;
  if (CliOutcome failure = WriteOutput(sheet_path, unused,
                                       [&](QIODevice& device) { return WriteAll(device, sheet); }))
    return failure;
  if (CliOutcome failure =
          WriteOutput(out_path, unused, [&](QIODevice& device) { return WriteAll(device, map); })) {
    // Only the picture is put back; the failed map write is reported as WriteOutput returned it.
    Restore(sheet_path, previous_sheet);
    return failure;
  }
  return std::nullopt;
}

CliOutcome FromTmxCommand(const QString& map_path, const QString& out_path,
                          const QString& symbols_path, QIODevice& out) {
  QFile file(map_path);
  if (CliOutcome failure = OpenMap(file))
    return failure;
  const TmxRead read = ParseTmxMap(file);
  // A read fault shows as a cut-short document, but is the file's, not the map's.
  if (file.error() != QFileDevice::NoError)
    return Failure(map_path, texts::kCannotRead);
  file.close();
  if (!read.problem.isEmpty())
    return Failure(map_path, read.problem);
  Document document;
  // With no symbol file, no shapes are loaded before the map is applied.
  if (!symbols_path.isEmpty()) {
    if (CliOutcome failure = LoadSymbolShapes(symbols_path, document))
      return failure;
  }
  interop::ApplyTmxMap(read.map, document);
  return WriteOutput(out_path, out,
                     [&](QIODevice& device) { return WriteMatrixTo(device, document); });
}

}  // namespace kletko::cli
