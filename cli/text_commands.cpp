/*
 * Runs the commands that move levels between matrix files and program source text. from-text reads
 * the tables of a source file into a new matrix, into-text writes a matrix back into a source
 * file's tables in place, and to-text writes a fresh source text. Source files are read through
 * ReadSource, which loads the whole file under a size cap and turns any BlockTextProblem into an
 * English reason with TextReason. Every refusal comes back as a CliFailure naming the file.
 * into-text checks size, folding and the writability of every cell before it asks the interop
 * layer to write, so a refused text keeps its contents.
 */
#include "text_commands.h"

#include <QFile>

#include "block_text_reader.h"
#include "cli_files.h"
#include "cli_texts.h"
#include "document.h"
#include "file_io.h"
#include "level_text.h"
#include "matrix_file.h"
#include "message_value.h"
#include "source_export.h"
#include "source_template.h"

namespace kletko::cli {
using interop::ValueForMessage;
namespace {

using interop::kMaxSourceBytes;

// Wraps the path and reason in a CliFailure; an empty CliOutcome means success.
CliOutcome Failure(const QString& path, const QString& reason) {
  return CliFailure{path, reason};
}

// The English reason of a text that cannot be read as a block, naming its line.
QString TextReason(const BlockTextReading& r) {
  const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
  const QString word = ValueForMessage(r.word);
  const QString other = ValueForMessage(r.other_word);
  using P = BlockTextProblem;
  // Each case chooses a message and fills its placeholders in the order that message expects:
  // usually the line, then the word, then any further numbers.
  switch (r.problem) {
    // None shares NoNumber's message, so even a reading without a problem yields a reason.
    case P::None:
    case P::NoNumber:
      return text(texts::kTextNoTable);
    case P::TooMuchText:
      return text(texts::kTextTooLarge);
    case P::TooManyTokens:
      return text(texts::kTextTooManyTokens).arg(r.line);
    case P::NotANumber:
      return text(texts::kTextNotANumber).arg(r.line).arg(word);
    case P::ForeignDigit:
      return text(texts::kTextForeignDigit).arg(r.line).arg(word);
    case P::OutOfRange:
      return text(texts::kTextOutOfRange).arg(r.line).arg(word);
    case P::NameNotDefined:
      return text(texts::kTextNameNotDefined).arg(r.line).arg(word);
    case P::NameWithoutValue:
      // An empty other_word selects the shorter message; otherwise the other word is named too.
      if (r.other_word.isEmpty())
        return text(texts::kTextNameWithoutValue).arg(r.line).arg(word).arg(r.first_line);
      return text(texts::kTextNameOfUnknown).arg(r.line).arg(word).arg(other).arg(r.first_line);
    case P::NameOutOfRange:
      return text(texts::kTextNameOutOfRange).arg(r.line).arg(word).arg(r.value);
    case P::EmptyField:
      return text(texts::kTextEmptyField).arg(r.line);
    case P::TooManyNumbers:
      return text(texts::kTextTooManyNumbers).arg(r.line);
    case P::TooManyRows:
      return text(texts::kTextTooManyRows).arg(r.line);
    case P::RaggedRow:
      return text(texts::kTextRagged).arg(r.line).arg(r.count).arg(r.first_line).arg(r.expected);
    case P::CellOutsideRows:
      return text(texts::kTextCellOutsideRows).arg(r.line).arg(word);
    case P::LayerSize:
      return text(texts::kTextLayerSize)
          .arg(r.line)
          .arg(r.count)
          .arg(r.height)
          .arg(r.first_line)
          .arg(r.expected)
          .arg(r.expected_height);
    case P::TooManyLayers:
      return text(texts::kTextTooManyLayers).arg(r.line);
    case P::UnmatchedBracket:
      return text(texts::kTextUnmatchedBracket).arg(r.line).arg(word);
    case P::WrongBracket:
      return text(texts::kTextWrongBracket).arg(r.line).arg(word).arg(other).arg(r.first_line);
    case P::UnclosedBracket:
      return text(texts::kTextUnclosedBracket).arg(r.line).arg(word);
    case P::BadOctal:
      return text(texts::kTextBadOctal).arg(r.line).arg(word);
    case P::NameCycle:
      return text(texts::kTextNameCycle).arg(r.line).arg(word).arg(r.first_line);
    case P::Utf16:
      return text(texts::kTextUtf16);
    case P::NotUtf8:
      return text(texts::kTextNotUtf8).arg(r.line);
    case P::RaggedString:
      return text(texts::kTextRaggedString)
          .arg(r.line)
          .arg(word)
          .arg(r.count)
          .arg(r.first_line)
          .arg(r.expected);
    case P::NotAscii:
      return text(texts::kTextNotAscii).arg(r.line).arg(word);
  }
  // Reached only for a problem value not listed above; the reason is then empty.
  return {};
}

// Reads a source text file and its table(s), or the reason why not. The file is read whole
// into memory, never mapped: into-text writes the same file, in place where its folder cannot
// be written, and a mapping of a file being rewritten reads torn or vanished pages.
CliOutcome ReadSource(QFile& file, SourceTextReading& read, ReadBlock block,
                      const SourceNames& given) {
  const QString path = file.fileName();
  if (CliOutcome failure = OpenInputFile(file))
    return failure;
  // The size is checked before reading, so a file over the cap is refused without being loaded;
  // ReadExactly must then deliver exactly that many bytes.
  const qint64 size = file.size();
  if (size > kMaxSourceBytes)
    return Failure(path, QString::fromUtf8(texts::kTextTooLarge));
  QByteArray text;
  if (!ReadExactly(file, size, text))
    return Failure(path, QString::fromUtf8(texts::kCannotRead));
  // The cap is passed on as well, and `given` supplies values for names the text takes from
  // elsewhere.
  read = ReadSourceText(text, kMaxSourceBytes, block, given);
  // Any problem other than None refuses the file; `read` has already been assigned, but callers do
  // not use it on failure.
  if (read.reading.problem != BlockTextProblem::None)
    return Failure(path, TextReason(read.reading));
  return std::nullopt;
}

// The first cell of the matrix that its place in the text cannot write (a code without a
// character where the strings use no escapes), named by its row, column and code.
std::optional<QString> UnwritableCell(const Document& document, const SourceTemplate& source) {
  // The whole matrix as one block, so a cell index runs across all layers in order.
  const CellBlock block = interop::WholeMatrix(document);
  const std::optional<size_t> cell = source.FirstUnwritable(block);
  if (!cell)
    return std::nullopt;
  const auto width = static_cast<size_t>(source.Width());
  // Only row and column within its layer are reported. For example, with width 4, height 3 and
  // cell 17: in_layer is 17 % 12 = 5, so row 5 / 4 + 1 = 2 and column 5 % 4 + 1 = 2.
  const size_t in_layer = *cell % (width * static_cast<size_t>(source.Height()));
  return QString::fromUtf8(texts::kTextUnwritableCell)
      .arg(in_layer / width + 1)
      .arg(in_layer % width + 1)
      .arg(block.Codes()[*cell]);
}

// For example, 1 gives "1" with the singular word and 3 gives "3" with the plural.
QString LayersText(int count) {
  return QString::number(count) + QLatin1Char(' ') +
         QString::fromUtf8(count == 1 ? texts::kLayer : texts::kLayers);
}

}  // namespace

CliOutcome FromTextCommand(const QString& source_path, const QString& out_path,
                           const QString& symbols_path, QIODevice& out, const SourceNames& given,
                           std::optional<int> width) {
  QFile file(source_path);
  SourceTextReading read;
  // kNeeded: the text must hold a table, and its block becomes the matrix.
  if (CliOutcome failure = ReadSource(file, read, ReadBlock::kNeeded, given))
    return failure;
  if (width) {
    std::optional<CellBlock> folded = FoldCells(read.reading.block, *width);
    // The message reports the table's total cell count (width times height) and the width that was
    // asked for.
    if (!folded) {
      const CellBlock& block = read.reading.block;
      return Failure(source_path, QString::fromUtf8(texts::kTextNotOfWidth)
                                      .arg(block.Width() * block.Height())
                                      .arg(*width));
    }
    read.reading.block = std::move(*folded);
  }
  Document document;
  // An empty symbols path leaves the document's shapes empty.
  if (!symbols_path.isEmpty()) {
    if (CliOutcome failure = LoadSymbolShapes(symbols_path, document))
      return failure;
  }
  // Cells are applied after the symbols are loaded; the block's width, height and layers become
  // the document's.
  interop::ApplyBlock(read.reading.block, document);
  // The matrix is written through WriteOutput, which handles both a file and standard output.
  return WriteOutput(out_path, out,
                     [&](QIODevice& device) { return WriteMatrixTo(device, document); });
}

CliOutcome IntoTextCommand(const QString& matrix_path, const QString& source_path,
                           const SourceNames& given) {
  Document document;
  // The matrix is loaded first; if it fails, the source file is never opened.
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  QFile file(source_path);
  SourceTextReading read;
  // kNotNeeded: only the text's template is needed here, since its numbers will be replaced.
  if (CliOutcome failure = ReadSource(file, read, ReadBlock::kNotNeeded, given))
    return failure;
  const MatrixGeometry& geometry = document.Geometry();
  // A flat table goes back into its own lines from a matrix of its count of cells.
  std::shared_ptr<const SourceTemplate> folded;
  // For example, a 12-by-1 table and a 4-by-3 matrix differ in size but hold 12 cells each, so the
  // table is folded to width 4; layer counts are left to SameSize below.
  if (!interop::SameSize(*read.source, geometry) &&
      read.source->Width() * read.source->Height() == geometry.Width() * geometry.Height())
    folded = read.source->FoldedTo(geometry.Width());
  const SourceTemplate& source = folded ? *folded : *read.source;
  // Any mismatch left after a possible fold refuses the text, naming both sizes and layer counts.
  if (!interop::SameSize(source, geometry)) {
    return Failure(source_path, QString::fromUtf8(texts::kTextOtherSize)
                                    .arg(source.Width())
                                    .arg(source.Height())
                                    .arg(LayersText(source.LayerCount()), matrix_path)
                                    .arg(geometry.Width())
                                    .arg(geometry.Height())
                                    .arg(LayersText(geometry.LayerCount())));
  }
  // Checked before writing, so a text that cannot hold some cell is left untouched.
  if (const std::optional<QString> unwritable = UnwritableCell(document, source))
    return Failure(source_path, *unwritable);
  // Written and Unchanged both count as success; CannotWrite, and any value not listed, fall
  // through to the write failure after the switch.
  switch (interop::WriteMatrixIntoSource(document, source, source_path)) {
    case interop::IntoTextResult::Written:
    case interop::IntoTextResult::Unchanged:
      return std::nullopt;
    case interop::IntoTextResult::NotRegularFile:
      return Failure(source_path, QString::fromUtf8(texts::kNotRegularFile));
    case interop::IntoTextResult::CannotWrite:
      break;
  }
  return Failure(source_path, QString::fromUtf8(texts::kCannotWrite));
}

CliOutcome ToTextCommand(const QString& matrix_path, const QString& out_path, QIODevice& out) {
  Document document;
  if (CliOutcome failure = LoadMatrix(matrix_path, document))
    return failure;
  // The form of the text is chosen from OUT's path, and OUT's path is passed on as well.
  const QByteArray text = interop::NewSourceText(interop::WholeMatrix(document),
                                                 interop::SourceFormOfPath(out_path), out_path);
  return WriteOutput(out_path, out, [&](QIODevice& device) { return WriteAll(device, text); });
}

}  // namespace kletko::cli
