/*
 * Reads the data lines of an assembly or BASIC text as a block in one pass. The scan yields each
 * line with its kind and operands, and ReadLine groups runs of data lines into tables whose cells
 * all go into one shared cell vector. Finish then picks the tables that form the layers and copies
 * their values out. Faults are only noted while reading, with the first one kept, and they decide
 * the result at the end. Missing names are gathered throughout. Finish may move the cells out, so
 * each reader serves one Run.
 */
#include "source_data_lines.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "data_line_scan.h"
#include "fresh_memory.h"
#include "source_number.h"

namespace kletko {

namespace {

using data_lines::DataLineScan;
using data_lines::LineKind;

// A run of data lines between labels, empty lines and other lines: a table.
struct DataTable {
  // This is the index of the table's first cell in cells_. Only the open table adds cells, so each
  // table's cells follow one another without a gap.
  size_t first_cell = 0;
  // This is the sum of its rows' operand counts. It equals width times height whenever no ragged
  // row was noted.
  size_t cell_count = 0;
  int first_line = 0;
  // This is the operand count of the table's first counted row. Unclean lines add no cells and no
  // height.
  int width = 0;
  int height = 0;
  bool unclean = false;  // an operand is an expression or a string: no level's table
};

// The first thing that makes a table no block, by its place in the text.
struct Fault {
  BlockTextReading reading;
  bool set = false;

  // Only the first note counts and later ones return at once, so the reading reports the earliest
  // problem met.
  void Note(BlockTextProblem problem, int line, std::string_view word) {
    if (set)
      return;
    set = true;
    reading.problem = problem;
    reading.line = line;
    reading.word = QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
  }
};

class DataLinesReader {
 public:
  DataLinesReader(std::string_view text, DataLinesKind kind, const SourceNames& given)
      : text_(text), scan_(text, kind), given_(given) {
    // This reserves about one cell per two bytes, since the shortest cell is one character plus a
    // separator, with some slack, and never more than the cap that Run enforces.
    cells_.reserve(std::min<size_t>(text.size() / 2 + 16, kMaxSourceTokens));
    AdviseLargeBuffer(cells_.data(), cells_.capacity() * sizeof(SourceToken));
  }

  SourceFormReading Run(bool keep_cells);

 private:
  void ReadLine(const data_lines::ScannedLine& line);
  void EndTable();
  void AddCell(const data_lines::Operand& operand, int line);
  SourceFormReading Finish(bool keep_cells);
  std::optional<BlockTextReading> CheckTables(std::vector<const DataTable*>& chosen) const;

  std::string_view text_;
  DataLineScan scan_;
  const SourceNames& given_;
  std::vector<SourceToken> cells_;
  std::vector<DataTable> tables_;
  std::optional<DataTable> open_;
  Fault fault_;
  Fault unclean_;  // the first operand that is no number and no name
  QStringList missing_names_;
  // These are the names already put into missing_names_, so that each is listed once, in the order
  // it was first met.
  std::unordered_set<std::string_view> missing_seen_;
};

SourceFormReading DataLinesReader::Run(bool keep_cells) {
  scan_.ReadConstants();
  data_lines::ScannedLine line;
  while (scan_.Next(line)) {
    // The cap is checked before each line, so cells_ can exceed it by one line's operands. The
    // refusal names the line that was scanned but not read.
    if (cells_.size() >= kMaxSourceTokens) {
      BlockTextReading reading;
      reading.problem = BlockTextProblem::TooManyTokens;
      reading.line = line.number;
      SourceFormReading result;
      result.reading = std::move(reading);
      return result;
    }
    ReadLine(line);
  }
  // The last table is still open at the end of the text and would be lost without this.
  EndTable();
  return Finish(keep_cells);
}

void DataLinesReader::ReadLine(const data_lines::ScannedLine& line) {
  switch (line.kind) {
    // Comment lines leave the open table open, so a comment between rows does not split a layer.
    case LineKind::kComment:
      return;
    case LineKind::kEmpty:
    case LineKind::kOther:
      EndTable();
      return;
    case LineKind::kData:
      break;
  }
  // A label starts a new table even right after a data line, so two labelled runs with no empty
  // line between become two tables.
  if (line.labelled)
    EndTable();
  if (!open_) {
    open_ = DataTable();
    open_->first_cell = cells_.size();
    open_->first_line = line.number;
  }
  DataTable& table = *open_;
  // An unclean line marks its whole table and adds no cells or height. CheckTables then passes the
  // table over.
  if (line.unclean) {
    table.unclean = true;
    unclean_.Note(BlockTextProblem::NotANumber, line.number, line.unclean_word);
    return;
  }
  for (const data_lines::Operand& operand : line.operands)
    AddCell(operand, line.number);
  const int count = static_cast<int>(line.operands.size());
  if (table.height == 0) {
    table.width = count;
  } else if (count != table.width && !fault_.set) {
    fault_.Note(BlockTextProblem::RaggedRow, line.number, {});
    fault_.reading.count = count;
    fault_.reading.expected = table.width;
    fault_.reading.first_line = table.first_line;
  }
  ++table.height;
  table.cell_count += line.operands.size();
  // Width is checked before height, so a row that is too wide is reported even when the table is
  // also too tall.
  if (count > kMaxBlockTextColumns)
    fault_.Note(BlockTextProblem::TooManyNumbers, line.number, {});
  else if (table.height > kMaxBlockTextRows)
    fault_.Note(BlockTextProblem::TooManyRows, line.number, {});
}

void DataLinesReader::AddCell(const data_lines::Operand& operand, int line) {
  SourceToken cell;
  cell.start = operand.start;
  // The length is held in 16 bits, so longer operands are cut to 0xFFFF.
  cell.length = static_cast<uint16_t>(std::min<size_t>(operand.length, 0xFFFF));
  // Faulty operands still become cells, which keeps cell_count equal to the operand count. The
  // fault noted for them refuses the block in Finish.
  TokenKind kind = TokenKind::Number;
  const std::string_view word = text_.substr(operand.start, operand.length);
  switch (operand.kind) {
    case data_lines::OperandKind::kNumber:
      cell.value = operand.value;
      break;
    case data_lines::OperandKind::kBigNumber:
      fault_.Note(BlockTextProblem::OutOfRange, line, word);
      break;
    case data_lines::OperandKind::kBadWord:
      fault_.Note(BlockTextProblem::NotANumber, line, word);
      break;
    case data_lines::OperandKind::kEmpty:
      fault_.Note(BlockTextProblem::EmptyField, line, {});
      break;
    case data_lines::OperandKind::kName: {
      kind = TokenKind::Name;
      const data_lines::NameValue value = scan_.ValueOf(word, given_);
      // A name becomes a cell only if its value is 0 to 255, which fits a byte. A value of 300,
      // for example, gives NameOutOfRange.
      if (value.value && *value.value >= 0 && *value.value <= 255) {
        cell.value = static_cast<uint8_t>(*value.value);
        break;
      }
      if (value.value) {
        fault_.Note(BlockTextProblem::NameOutOfRange, line, word);
        fault_.reading.value = *value.value;
        break;
      }
      // When the lookup reports an unknown name, that name is the one listed as missing; otherwise
      // the word itself is.
      const std::string_view missing = value.unknown_name.empty() ? word : value.unknown_name;
      if (missing_seen_.insert(missing).second)
        missing_names_.append(QString::fromUtf8(missing.data(), qsizetype(missing.size())));
      // A positive defined_at is the line where the name is defined but has no value that can be
      // worked out. The reading carries that line and unknown_name.
      if (value.defined_at > 0) {
        fault_.Note(BlockTextProblem::NameWithoutValue, line, word);
        fault_.reading.first_line = value.defined_at;
        fault_.reading.other_word =
            QString::fromUtf8(value.unknown_name.data(), qsizetype(value.unknown_name.size()));
      } else {
        fault_.Note(BlockTextProblem::NameNotDefined, line, word);
      }
      break;
    }
  }
  cell.kind_and_flag = static_cast<uint8_t>(kind);
  cells_.push_back(cell);
}

void DataLinesReader::EndTable() {
  if (!open_)
    return;
  tables_.push_back(*open_);
  open_.reset();
}

// The tables that make the block: those of more than one row (a single data line before or
// after a level is its header or its settings), or all when none has more. Tables of
// expressions and strings are passed over.
std::optional<BlockTextReading> DataLinesReader::CheckTables(
    std::vector<const DataTable*>& chosen) const {
  // For example, a one-row header, a 16-row map and a one-row settings line give just the map.
  // Three single rows with no taller table give all three as layers.
  const bool any_tall = std::any_of(tables_.begin(), tables_.end(), [](const DataTable& table) {
    return !table.unclean && table.height > 1;
  });
  for (const DataTable& table : tables_) {
    if (!table.unclean && (table.height > 1 || !any_tall))
      chosen.push_back(&table);
  }
  BlockTextReading reading;
  // With no clean table chosen, the first unclean line is the reason if there was one; otherwise
  // the text has no number.
  if (chosen.empty()) {
    if (unclean_.set)
      return unclean_.reading;
    reading.problem = BlockTextProblem::NoNumber;
    return reading;
  }
  const DataTable& first = *chosen.front();
  for (size_t i = 1; i < chosen.size(); ++i) {
    const DataTable& table = *chosen[i];
    // The check fires at index kMaxBlockTextLayers, so at most that many tables become layers, and
    // the first table over the limit is named.
    if (i == static_cast<size_t>(kMaxBlockTextLayers)) {
      reading.problem = BlockTextProblem::TooManyLayers;
      reading.line = table.first_line;
      return reading;
    }
    // Every layer must match the first in both width and height.
    if (table.width != first.width || table.height != first.height) {
      reading.problem = BlockTextProblem::LayerSize;
      reading.line = table.first_line;
      reading.count = table.width;
      reading.height = table.height;
      reading.expected = first.width;
      reading.expected_height = first.height;
      reading.first_line = first.first_line;
      return reading;
    }
  }
  return std::nullopt;
}

SourceFormReading DataLinesReader::Finish(bool keep_cells) {
  SourceFormReading result;
  // Numbers are read the way assemblers and BASIC write them, with a leading 0 taken as decimal.
  result.dialect.assembly = true;
  result.dialect.zero_is_octal = false;
  // Any fault refuses the block, even one inside a table that CheckTables would not choose, such
  // as a header line.
  if (fault_.set) {
    result.reading = fault_.reading;
    result.reading.missing_names = missing_names_;
    return result;
  }
  std::vector<const DataTable*> chosen;
  if (std::optional<BlockTextReading> refused = CheckTables(chosen)) {
    result.reading = std::move(*refused);
    return result;
  }
  const DataTable& first = *chosen.front();
  // Every chosen table holds exactly width times height cells here, because a ragged row would
  // already have set a fault. So kept ends at codes' size; for example, 3 layers of 16 by 10 give
  // 480 codes.
  std::vector<uint8_t> codes(static_cast<size_t>(first.width) * first.height * chosen.size());
  size_t kept = 0;
  for (const DataTable* table : chosen) {
    for (size_t i = 0; i < table->cell_count; ++i) {
      const SourceToken& cell = cells_[table->first_cell + i];
      codes[kept] = cell.value;
      // Compacting in place never overwrites an unread cell. kept counts only cells of earlier
      // chosen tables, so it never passes first_cell + i.
      if (keep_cells)
        cells_[kept] = cell;
      ++kept;
    }
  }
  result.reading.block =
      CellBlock(first.width, first.height, static_cast<int>(chosen.size()), std::move(codes));
  if (keep_cells) {
    // This drops the cells of tables that were not chosen, leaving the rest in block order.
    cells_.resize(kept);
    result.cells = std::move(cells_);
    result.defines = scan_.Defines();
  }
  return result;
}

}  // namespace

DataLinesKind DetectDataLines(std::string_view text) {
  return data_lines::DetectKind(text);
}

SourceFormReading ReadDataLines(std::string_view text, DataLinesKind kind, const SourceNames& given,
                                bool keep_cells) {
  return DataLinesReader(text, kind, given).Run(keep_cells);
}

}  // namespace kletko
