#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// How the document-flow target reads its input: a 12-byte control block, then the matrix file
// and after it the symbol file. The control block sets up the document before the loads and
// chooses the answers; short inputs read missing control bytes as 0.
//
//   0      flags: bits 0-1 the discard script, then one bit each, from bit 2 on, for the
//          fields of FlowInput from complete_matrix to high_density
//   1, 2   view width and height
//   3..6   first column and first row before the loads, 16 bits each, high byte first
//   7      current layer before the loads
//   8, 9   the field's client size in pixels
//   10, 11 the matrix file's length, high byte first; the symbol file is the rest
namespace kletko::fuzz {

inline constexpr size_t kControlSize = 12;

// What the document holds unsaved before Open, and how the user answers "save changes?".
enum class DiscardScript { Unmodified, AnswerNo, AnswerCancel, AnswerYes };

struct FlowInput {
  DiscardScript discard = DiscardScript::Unmodified;
  bool complete_matrix = false;   // pad the matrix file to the length its head asks for
  bool complete_symbols = false;  // likewise the symbol file
  bool symbols_first = false;     // load the symbol file before opening the matrix file
  bool with_labels = false;       // give every code a label made of input bytes
  bool start_large = false;       // start from a 1000 x 300 x 3 matrix instead of 10 x 10 x 1
  bool high_density = false;      // paint the field at 1.5 device pixels per pixel
  int view_width = 0;
  int view_height = 0;
  int first_column = 0;
  int first_row = 0;
  int current_layer = 0;
  int field_width = 0;
  int field_height = 0;
  QByteArray matrix_file;
  QByteArray symbol_file;
  QByteArray label_bytes;  // 256 x 10 bytes
};

FlowInput ParseFlowInput(const uint8_t* data, size_t size);

// A file whose head is good and fits the store, padded up to the length that head promises by
// repeating the bytes after the head (zeros when there are none). Any other file is kept as is.
// cells_in_file: whether the file holds the cells (a matrix file) or only the shapes.
QByteArray CompleteFile(const QByteArray& file, bool cells_in_file);

}  // namespace kletko::fuzz
