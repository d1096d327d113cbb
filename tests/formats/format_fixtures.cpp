/*
 * Builds and inspects documents for the format tests. Pattern fillers write predictable bytes into
 * every stored cell and shape, and readers flatten the geometry's cell block or the shape block
 * into byte arrays. DocumentSnapshot captures the whole observable state so a test can compare
 * before and after a command. SameBytes points at the first differing byte, TempFiles writes and
 * reads fixture files, and the progress helpers build expected value sequences. The PrintTo
 * overloads make gtest print strings, byte arrays and snapshots readably.
 */
#include "format_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

// Up to 64 bytes are shown in hex; larger arrays, such as a 51200-byte shape block, print only
// their size.
void PrintTo(const QByteArray& bytes, std::ostream* out) {
  *out << bytes.size() << " bytes";
  if (bytes.size() <= 64)
    *out << " [" << bytes.toHex(' ').toStdString() << "]";
}

namespace kletko::testing {

// Distinct multipliers make neighbouring cells and layers differ, masked to one byte; e.g. column
// 1, row 1, layer 1, seed 1 gives 3+29+101+17 = 150.
uint8_t CellPattern(int column, int row, int layer, int seed) {
  return static_cast<uint8_t>((column * 3 + row * 29 + layer * 101 + seed * 17) & 0xFF);
}

// Fills the whole store, 1-based, not just the current geometry, so later checks also see cells
// outside the visible dimensions; the row buffer is reused for each row.
void FillCells(Document& document, int seed) {
  QByteArray row_bytes(kStoreColumns, '\0');
  for (int layer = 1; layer <= kStoreLayers; ++layer) {
    for (int row = 1; row <= kStoreRows; ++row) {
      for (int column = 1; column <= kStoreColumns; ++column)
        row_bytes[column - 1] = static_cast<char>(CellPattern(column, row, layer, seed));
      document.SetRow(row, layer, reinterpret_cast<const uint8_t*>(row_bytes.constData()),
                      kStoreColumns);
    }
  }
}

// Each code takes the next 200 bytes of one pattern block, so code 255 reads offsets 51000 to
// 51199.
void FillShapes(Document& document, int seed) {
  const QByteArray block = PatternBytes(kShapeBytes, seed);
  for (int code = 0; code < 256; ++code) {
    document.SetShapeBytes(code, reinterpret_cast<const uint8_t*>(block.constData()) + code * 200);
  }
}

void SetDimensions(Document& document, int width, int height, int layers) {
  document.Geometry().SetWidth(width);
  document.Geometry().SetHeight(height);
  document.Geometry().SetLayerCount(layers);
}

// Only cells within the geometry, layer by layer, then row, then column; a 4x3x2 document gives 24
// bytes.
QByteArray CellBlockOf(const Document& document) {
  const MatrixGeometry& geometry = document.Geometry();
  QByteArray bytes;
  for (int layer = 1; layer <= geometry.LayerCount(); ++layer) {
    for (int row = 1; row <= geometry.Height(); ++row) {
      for (int column = 1; column <= geometry.Width(); ++column)
        bytes.append(static_cast<char>(document.Cells().At(column, row, layer)));
    }
  }
  return bytes;
}

QByteArray ShapeBlockOf(const Document& document) {
  return QByteArray(reinterpret_cast<const char*>(document.Symbols().ShapeBlock()), kShapeBytes);
}

// The bytes a save of this document is expected to write.
QByteArray ExpectedMatrixFile(const Document& document) {
  const MatrixGeometry& geometry = document.Geometry();
  return MatrixFileBytes(geometry.Width(), geometry.Height(), geometry.LayerCount(),
                         CellBlockOf(document), ShapeBlockOf(document));
}

// Copies the full store regardless of geometry, so a command that touches cells beyond the visible
// dimensions still changes the snapshot.
DocumentSnapshot DocumentSnapshot::Of(const Document& document) {
  DocumentSnapshot s;
  for (int layer = 1; layer <= kStoreLayers; ++layer) {
    for (int row = 1; row <= kStoreRows; ++row) {
      s.cells.append(reinterpret_cast<const char*>(document.Cells().Row(row, layer)),
                     kStoreColumns);
    }
  }
  s.shapes = ShapeBlockOf(document);
  for (int code = 0; code < 256; ++code) {
    const Label& label = document.Symbols().LabelOf(code);
    s.labels.append(reinterpret_cast<const char*>(label.data()), static_cast<int>(label.size()));
  }
  const MatrixGeometry& g = document.Geometry();
  s.width = g.Width();
  s.height = g.Height();
  s.layers = g.LayerCount();
  s.view_width = g.ViewWidth();
  s.view_height = g.ViewHeight();
  s.first_column = g.FirstColumn();
  s.first_row = g.FirstRow();
  s.current_layer = g.CurrentLayer();
  s.file_path = document.FilePath();
  s.modified = document.Modified();
  s.selected_code = document.SelectedCode();
  s.change_count = document.ChangeCount();
  return s;
}

// Prints hashes of cells, shapes and labels instead of their contents to keep failure messages
// short.
void PrintTo(const DocumentSnapshot& s, std::ostream* out) {
  *out << s.width << "x" << s.height << "x" << s.layers << " view " << s.view_width << "x"
       << s.view_height << " at " << s.first_column << "," << s.first_row << "," << s.current_layer
       << " path " << s.file_path.toStdString() << " modified " << s.modified << " selected "
       << s.selected_code << " changes " << s.change_count << " cells#" << qHash(s.cells)
       << " shapes#" << qHash(s.shapes) << " labels#" << qHash(s.labels);
}

::testing::AssertionResult SameBytes(const QByteArray& expected, const QByteArray& actual) {
  // The common prefix is compared first, so a content mismatch is reported with its 1-based
  // position before any length difference.
  const qsizetype common = std::min(expected.size(), actual.size());
  for (qsizetype i = 0; i < common; ++i) {
    if (expected[i] != actual[i]) {
      return ::testing::AssertionFailure()
             << "position " << i + 1 << ": expected " << int{static_cast<uint8_t>(expected[i])}
             << ", got " << int{static_cast<uint8_t>(actual[i])};
    }
  }
  if (expected.size() != actual.size()) {
    return ::testing::AssertionFailure()
           << "expected " << expected.size() << " bytes, got " << actual.size();
  }
  return ::testing::AssertionSuccess();
}

// A failed write is recorded as a non-fatal failure and the path is still returned, so the test
// goes on.
QString TempFiles::Write(const QString& name, const QByteArray& bytes) const {
  const QString path = Path(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
    ADD_FAILURE() << "cannot write fixture " << path.toStdString();
  return path;
}

// Returns empty when the file cannot be opened, which tests use to check that a file was never
// written.
QByteArray TempFiles::Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

bool TempFiles::Exists(const QString& path) {
  return QFileInfo::exists(path);
}

// Records the caption after the base call, so captions holds one entry per refresh.
void CaptionRecordingDialogs::UpdateCaption() {
  ScriptedDialogs::UpdateCaption();
  captions << document_.CaptionText();
}

// Inclusive on both ends; empty when first is greater than last.
QList<int> Range(int first, int last) {
  QList<int> values;
  for (int v = first; v <= last; ++v)
    values << v;
  return values;
}

// For 6 this gives 1..6 followed by 6..261, 262 values in all, with 6 appearing twice.
QList<int> MatrixProgressValues(int rows_times_layers) {
  return Range(1, rows_times_layers) + Range(rows_times_layers, rows_times_layers + 255);
}

}  // namespace kletko::testing
