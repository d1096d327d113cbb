#pragma once

#include <QByteArray>
#include <QString>

#include "document.h"
#include "scripted_dialogs.h"

// Checks of what the document flows leave behind, each aborting on a violation.
namespace kletko::fuzz {

// The whole visible state of a document, to show that a refused command changed nothing.
struct DocumentSnapshot {
  int width, height, layer_count, view_width, view_height, first_column, first_row, layer;
  QString file_path;
  bool modified;
  QByteArray cells;  // inside the dimensions
  QByteArray shapes;
  QByteArray labels;

  bool operator==(const DocumentSnapshot&) const = default;
};
DocumentSnapshot SnapshotOf(const Document& document);
QByteArray LabelBlockOf(const Document& document);

// The progress window is driven sanely: values only while shown, between 0 and the maximum,
// and hidden at the end.
void CheckProgress(const testing::ScriptedDialogs& ui);
// No question or dialog came that the script did not expect.
void CheckScriptFollowed(const testing::ScriptedDialogs& ui);
// Whether an error with this text was shown.
bool ShowedError(const testing::ScriptedDialogs& ui, const char* text);

// Documents up to this many cells have their codings checked; coding larger ones takes a good
// part of a second under the sanitizers and would starve the search. The unit tests and the
// benchmarks code the largest matrix.
inline constexpr qsizetype kCodingCheckCells = 1 << 18;

// Both codings agree with the cells and labels, parsed back independently of the coder (up to
// 65 536 cells) or by their lengths (above).
void CheckCodings(const Document& document);

// Paints the field on a surface of the given client size and pixel ratio: a view with no matrix
// cell in it keeps the background everywhere, and otherwise the top-left pixel is a cell's
// outline.
void CheckFieldPainting(const Document& document, int client_width, int client_height,
                        double device_pixel_ratio);

// Saves through Save As to `path` and reads the file back: it must hold exactly the document.
// Returns the saved bytes.
QByteArray CheckSaveRoundTrip(Document& document, const QString& path);

}  // namespace kletko::fuzz
