/*
 * Checks what the document flows leave behind: snapshots of the whole document, the order of
 * progress-window calls, shown errors, both text codings, the painted field and a save followed by
 * a read back. Every check calls Require, which aborts on a violation. The codings are parsed back
 * by code that does not share the coder's tables. A large matrix is checked only by the lengths of
 * its codings.
 */
#include "flow_checks.h"

#include <QFile>
#include <QStringDecoder>
#include <array>

#include "capacity.h"
#include "color_table.h"
#include "drawing_surface.h"
#include "field_painting.h"
#include "file_commands.h"
#include "fuzz_support.h"
#include "matrix_file.h"
#include "text_coding.h"

namespace kletko::fuzz {

namespace {

// The application-workspace grey, distinct from every colour a cell can show.
constexpr QRgb kFieldBackground = qRgb(171, 171, 171);

// Takes the integer after the first '|', as in "ProgressValue|37" giving 37.
int NumberAfter(const QString& call) {
  return call.mid(call.indexOf(QLatin1Char('|')) + 1).toInt();
}

// Documents up to this many cells have their codings parsed back in full; larger ones are
// checked by their lengths, which costs far less.
constexpr qsizetype kFullCodingCheckCells = 1 << 16;

// Parses the digit coding back into cells: " n" per cell, "," between columns, CR LF after the
// last one, no leading zeros.
void CheckDigitText(const QString& text, const QByteArray& cells, const FileHeader& dims) {
  // Reads the QChars as char16_t so they compare directly with the u'' literals.
  const char16_t* at = reinterpret_cast<const char16_t*>(text.constData());
  const char16_t* const end = at + text.size();
  // Require aborts here on truncated text, so the parser never reads past the end.
  const auto next = [&]() -> char16_t {
    Require(at < end, "the digit coding ends early");
    return *at++;
  };
  qsizetype cell = 0;
  // Multiplied in 64 bits, so the largest matrices do not overflow an int.
  const qsizetype lines = qsizetype{dims.height} * dims.layer_count;
  for (qsizetype line = 0; line < lines; ++line) {
    for (int column = 1; column <= dims.width; ++column) {
      Require(next() == u' ', "a blank before each number");
      const char16_t* const digits_at = at;
      int value = 0;
      // The loop accepts any run of digits, and the digit count is checked afterwards.
      while (at < end && *at >= u'0' && *at <= u'9')
        value = value * 10 + (next() - u'0');
      const qsizetype digits = at - digits_at;
      // For example " 0" and " 42" pass, but " 007" and " 1234" are refused.
      Require(digits >= 1 && digits <= 3 && (digits == 1 || *digits_at != u'0'),
              "one to three digits without leading zeros");
      Require(value == static_cast<uint8_t>(cells[cell++]), "the number is the cell's value");
      // Every column but the last is followed by a comma, and the last is followed by CR LF.
      if (column < dims.width) {
        Require(next() == u',', "a comma between numbers");
      } else {
        Require(next() == u'\r' && next() == u'\n', "CR LF after the last column");
      }
    }
  }
  // Nothing may trail the last line.
  Require(at == end, "nothing after the last line");
}

// Each code's label decoded on its own, zero bytes left out.
std::array<QString, kCodeCount> DecodedLabels(const Document& document) {
  std::array<QString, kCodeCount> labels;
  for (int code = 0; code < kCodeCount; ++code) {
    QByteArray bytes;
    for (uint8_t byte : document.Symbols().LabelOf(code)) {
      if (byte != 0)
        bytes.append(static_cast<char>(byte));
    }
    // A fresh decoder for each label, so no decoder state carries over from one label to the next.
    QStringDecoder decoder("windows-1251");
    labels[code] = decoder.decode(bytes);
  }
  return labels;
}

QString ExpectedCharacterText(const std::array<QString, kCodeCount>& labels,
                              const QByteArray& cells, const FileHeader& dims) {
  // Appending label by label is slow but independent of the coder's exact presizing, so it is kept
  // for small documents only.
  QString text;
  qsizetype cell = 0;
  const qsizetype lines = qsizetype{dims.height} * dims.layer_count;
  for (qsizetype line = 0; line < lines; ++line) {
    for (int column = 1; column <= dims.width; ++column)
      text += labels[static_cast<uint8_t>(cells[cell++])];
    text += QLatin1String("\r\n");
  }
  return text;
}

// The lengths of both codings worked out from how often each value occurs.
void CheckCodingLengths(const QString& digits, const QString& characters,
                        const std::array<QString, kCodeCount>& labels, const QByteArray& cells,
                        const FileHeader& dims) {
  // Counts how often each code occurs among the cells.
  std::array<qsizetype, kCodeCount> count{};
  for (char cell : cells)
    ++count[static_cast<uint8_t>(cell)];
  const qsizetype lines = qsizetype{dims.height} * dims.layer_count;
  // For example, width 3 and 2 lines give 2×2 commas plus 2×2 CR LF characters, 8 in all. Each
  // cell then adds " 7" (2), " 42" (3) or " 255" (4).
  qsizetype digit_length = lines * (dims.width - 1) + 2 * lines;  // commas and line ends
  qsizetype character_length = 2 * lines;
  for (int code = 0; code < kCodeCount; ++code) {
    digit_length += count[code] * (code < 10 ? 2 : code < 100 ? 3 : 4);
    character_length += count[code] * labels[code].size();
  }
  Require(digits.size() == digit_length, "the digit coding's length");
  Require(characters.size() == character_length, "the character coding's length");
  // With zero lines both codings are empty, so they need not end in CR LF.
  Require(lines == 0 || (digits.endsWith(QLatin1String("\r\n")) &&
                         characters.endsWith(QLatin1String("\r\n"))),
          "both codings end with CR LF");
}

}  // namespace

QByteArray LabelBlockOf(const Document& document) {
  QByteArray bytes;
  // Copies all kLabelLength bytes of each label, zeros included, so snapshots compare labels byte
  // for byte.
  for (int code = 0; code < kCodeCount; ++code) {
    const Label& label = document.Symbols().LabelOf(code);
    bytes.append(reinterpret_cast<const char*>(label.data()), kLabelLength);
  }
  return bytes;
}

DocumentSnapshot SnapshotOf(const Document& document) {
  const MatrixGeometry& g = document.Geometry();
  // Positional aggregate initialisation: the order here must follow the field order of
  // DocumentSnapshot.
  return {g.Width(),
          g.Height(),
          g.LayerCount(),
          g.ViewWidth(),
          g.ViewHeight(),
          g.FirstColumn(),
          g.FirstRow(),
          g.CurrentLayer(),
          document.FilePath(),
          document.Modified(),
          CellBlockOf(document),
          ShapeBlockOf(document),
          LabelBlockOf(document)};
}

void CheckProgress(const testing::ScriptedDialogs& ui) {
  bool shown = false;
  // The maximum starts at -1, so a value that comes before any maximum fails the range check.
  int maximum = -1;
  for (const QString& call : ui.calls) {
    if (call == QLatin1String("ProgressShow")) {
      shown = true;
    } else if (call == QLatin1String("ProgressHide")) {
      shown = false;
    } else if (call.startsWith(QLatin1String("ProgressMaximum|"))) {
      maximum = NumberAfter(call);
      Require(maximum >= 0, "a progress maximum of at least 0");
    } else if (call.startsWith(QLatin1String("ProgressValue|"))) {
      const int value = NumberAfter(call);
      Require(shown, "progress values only while the window is shown");
      Require(value >= 0 && value <= maximum, "a progress value within 0..maximum");
    }
  }
  // A flow that ends with the window still shown fails here.
  Require(!shown, "the progress window is hidden at the end");
}

void CheckScriptFollowed(const testing::ScriptedDialogs& ui) {
  Require(ui.unexpected.isEmpty(), "a question or dialog the script did not expect");
}

bool ShowedError(const testing::ScriptedDialogs& ui, const char* text) {
  // Matches the whole call "Error|" plus the text exactly, not a prefix.
  return ui.calls.contains(QStringLiteral("Error|") + QString::fromUtf8(text));
}

void CheckCodings(const Document& document) {
  const FileHeader dims = HeaderOf(document.Geometry());
  const QString digits = BuildCodingText(document, 0);
  const QString characters = BuildCodingText(document, 1);
  // Modes outside 0 and 1 must code to the empty text.
  Require(BuildCodingText(document, 2).isEmpty() && BuildCodingText(document, -1).isEmpty(),
          "an unknown mode codes to nothing");
  // A matrix without columns has no lines. The cells are not read.
  if (dims.width == 0) {
    Require(digits.isEmpty() && characters.isEmpty(), "a matrix without columns codes to nothing");
    return;
  }
  const QByteArray cells = CellBlockOf(document);
  const std::array<QString, kCodeCount> labels = DecodedLabels(document);
  // Above kFullCodingCheckCells, the cells are only counted.
  if (cells.size() > kFullCodingCheckCells) {
    CheckCodingLengths(digits, characters, labels, cells, dims);
    return;
  }
  CheckDigitText(digits, cells, dims);
  // The byte coder and the QString coder must produce the same characters.
  Require(BuildDigitCoding(document) == digits.toLatin1(), "both digit coders agree");
  Require(characters == ExpectedCharacterText(labels, cells, dims),
          "the character coding is the cells' labels, row by row");
}

void CheckFieldPainting(const Document& document, int client_width, int client_height,
                        double device_pixel_ratio) {
  DrawingSurface field(QSize(client_width, client_height), device_pixel_ratio, kFieldBackground);
  PaintField(document, field);
  const QImage& image = field.Image();
  // A null image leaves nothing to compare.
  if (image.isNull())
    return;
  Require(image.width() == qRound(client_width * device_pixel_ratio) &&
              image.height() == qRound(client_height * device_pixel_ratio),
          "painting keeps the surface's size");
  const MatrixGeometry& g = document.Geometry();
  // At least one cell shows when the view is at least 1×1 and starts inside the matrix.
  const bool any_cell = g.ViewWidth() >= 1 && g.ViewHeight() >= 1 && g.FirstColumn() <= g.Width() &&
                        g.FirstRow() <= g.Height();
  if (any_cell) {
    // The opaque alpha is added because pixel() returns ARGB values.
    Require(image.pixel(0, 0) == (kGridLineColor | 0xFF000000u),
            "the first visible cell's outline at the top left");
    return;
  }
  // Every pixel is checked, so a stray stroke anywhere fails.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      Require(image.pixel(x, y) == (kFieldBackground | 0xFF000000u),
              "a view without matrix cells shows only the background");
    }
  }
}

QByteArray CheckSaveRoundTrip(Document& document, const QString& path) {
  // Removes any earlier file, so a save that writes nothing cannot pass on stale bytes.
  QFile::remove(path);
  testing::ScriptedDialogs ui;
  // The scripted dialog answers the save-name question with `path`.
  ui.save_names = {path};
  Require(SaveAsCommand(document, ui), "Save As writes the file");
  CheckScriptFollowed(ui);
  CheckProgress(ui);
  Require(document.FilePath() == path && !document.Modified(),
          "a saved document is titled with its file and unmodified");

  const FileHeader dims = HeaderOf(document.Geometry());
  QFile file(path);
  Require(file.open(QIODevice::ReadOnly), "the saved file can be read");
  const QByteArray bytes = file.readAll();
  Require(bytes.size() == kHeaderSize + CellCount(dims) + kShapeBlockSize,
          "the saved file is head, cells and shapes long");
  // The expected head is the signature, then width and height as high-byte-first 16-bit words,
  // then one layer byte. For example, width 1000 gives 3 and 232.
  QByteArray head("Tegrin1.0");
  for (int value :
       {dims.width >> 8, dims.width & 0xFF, dims.height >> 8, dims.height & 0xFF, dims.layer_count})
    head.append(static_cast<char>(value));
  Require(bytes.first(kHeaderSize) == head, "the saved head holds the dimensions");

  // Read back through the matrix reader, the file must give the same dimensions, cells and shapes.
  const MatrixFileRead read = ReadMatrixFile(path);
  Require(read.error == ReadError::None, "the saved file reads back");
  Require(read.content.dimensions == dims, "the saved dimensions read back");
  Require(read.content.cells == CellBlockOf(document), "the saved cells read back");
  Require(read.content.shapes == ShapeBlockOf(document), "the saved shapes read back");
  return bytes;
}

}  // namespace kletko::fuzz
