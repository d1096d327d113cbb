/*
 * Reads the map section of a Pico-8 cartridge text into a block of one-byte cells.
 * IsPico8Cartridge looks for a line that is exactly `__map__`, allowing trailing blanks.
 * ReadPico8Map walks the text with Lines and skips to that line. It then reads each non-blank line
 * through ReadMapLine until the next `__name__` line or the end, so that every two hex digits
 * become a Number token whose value fills one row of a single layer. On the first refused line,
 * Refuse clears the cells and leaves only the problem in result.reading; changed cells are written
 * back through HexPairSpelling.
 */
#include "source_pico8.h"

#include <cstring>

#include "source_number.h"

namespace kletko {

namespace {

// The map holds 128 x 64 cells at most; a line of more is no line of a map.
constexpr int kMaxMapColumns = 128;

// Writes every changed cell as two lower-case hexadecimal digits, as Pico-8 saves its map.
class HexPairSpelling final : public CellSpelling {
 public:
  // The code is split into its high and low four bits, each indexing the digit table: code 0xA7
  // gives "a7". It always writes two characters.
  int Spell(size_t, std::string_view, unsigned char code, char* out) const override {
    static constexpr char kDigits[] = "0123456789abcdef";
    out[0] = kDigits[code >> 4];
    out[1] = kDigits[code & 15];
    return 2;
  }
};

// The lines of a text with their numbers; a line ends at LF, CR LF or CR.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  // A CR LF pair counts as one line end, a lone CR or LF as one. A terminator at the very end
  // yields no empty line after it, while two terminators in a row yield an empty line between
  // them.
  bool Next(std::string_view& line) {
    if (at_ >= text_.size())
      return false;
    size_t stop = at_;
    while (stop < text_.size() && text_[stop] != '\n' && text_[stop] != '\r')
      ++stop;
    line = text_.substr(at_, stop - at_);
    const bool crlf = stop + 1 < text_.size() && text_[stop] == '\r' && text_[stop + 1] == '\n';
    at_ = stop + (crlf ? 2 : 1);
    ++number_;
    return true;
  }

  // The 1-based number of the line that Next returned last, or 0 before the first call.
  int Number() const { return number_; }

 private:
  std::string_view text_;
  size_t at_ = 0;
  int number_ = 0;
};

// `__name__` alone on its line: the start of a section of a cartridge.
bool IsSectionLine(std::string_view line) {
  // Trailing spaces and tabs are ignored. At least one character must stand between the two `__`,
  // so `__gfx__` passes and `____` does not; only lower-case letters, digits and `_` may form the
  // name.
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  if (line.size() < 5 || line.substr(0, 2) != "__" || line.substr(line.size() - 2) != "__")
    return false;
  for (char c : line.substr(2, line.size() - 4)) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  }
  return true;
}

bool IsMapLine(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
    line.remove_suffix(1);
  return line == "__map__";
}

void Refuse(SourceFormReading& result, BlockTextProblem problem, int line) {
  result.reading = BlockTextReading();
  result.reading.problem = problem;
  result.reading.line = line;
  result.cells.clear();
}

// Reads one line of the map into cells; false when it is refused.
bool ReadMapLine(std::string_view text, std::string_view line, int number, int& width,
                 int first_line, SourceFormReading& result) {
  // digits counts the characters up to the last one that is not blank. A blank before or among the
  // digits is no hex digit, so the line is refused as NotANumber quoting that one character.
  const size_t digits = line.find_last_not_of(" \t") + 1;
  for (size_t i = 0; i < digits; ++i) {
    if (HexDigitValue(line[i]) < 0) {
      Refuse(result, BlockTextProblem::NotANumber, number);
      result.reading.word = QString::fromUtf8(line.data() + i, 1);
      return false;
    }
  }
  const int count = static_cast<int>(digits / 2);
  // The first row sets the width. For example, a first line of 256 digits fixes 128 cells, and a
  // later line of 254 digits gives 127, which is RaggedRow with count 127 and expected 128. An odd
  // count such as 255 digits is reported rounded up, as 128.
  if (digits % 2 != 0 || count > kMaxMapColumns || (width >= 0 && count != width)) {
    Refuse(result, BlockTextProblem::RaggedRow, number);
    result.reading.count = static_cast<int>((digits + 1) / 2);
    result.reading.expected = width >= 0 ? width : kMaxMapColumns;
    result.reading.first_line = first_line;
    return false;
  }
  width = count;
  // line is a view into text, so the pointer difference is its offset in text. Each cell token
  // then points at its own two digits, so a changed cell can be rewritten in place.
  const auto offset = static_cast<uint32_t>(line.data() - text.data());
  for (int i = 0; i < count; ++i) {
    SourceToken cell;
    cell.start = offset + static_cast<uint32_t>(2 * i);
    cell.length = 2;
    cell.kind_and_flag = static_cast<uint8_t>(TokenKind::Number);
    // High digit times 16 plus low digit: "1f" gives 1 * 16 + 15 = 31.
    cell.value = static_cast<uint8_t>(HexDigitValue(line[2 * static_cast<size_t>(i)]) * 16 +
                                      HexDigitValue(line[2 * static_cast<size_t>(i) + 1]));
    result.cells.push_back(cell);
  }
  return true;
}

}  // namespace

bool IsPico8Cartridge(std::string_view text) {
  // Every occurrence is tried, because an earlier `__map__` may sit inside a line or be followed
  // by more text on its line.
  for (size_t at = text.find("__map__"); at != std::string_view::npos;
       at = text.find("__map__", at + 1)) {
    // Only the first `__map__` of a line is looked at to the line's end.
    if (at != 0 && text[at - 1] != '\n' && text[at - 1] != '\r')
      continue;
    const size_t stop = text.find_first_of("\r\n", at);
    // A length of npos takes the rest of the text when the last line has no terminator.
    if (IsMapLine(text.substr(at, stop == std::string_view::npos ? stop : stop - at)))
      return true;
  }
  return false;
}

SourceFormReading ReadPico8Map(std::string_view text) {
  SourceFormReading result;
  result.spelling = std::make_shared<HexPairSpelling>();
  Lines lines(text);
  std::string_view line;
  // Skips lines up to and including the first map line; without one, nothing is left and the
  // result is NoNumber.
  while (lines.Next(line) && !IsMapLine(line)) {
  }
  int width = -1;
  int height = 0;
  int first_line = 0;
  while (lines.Next(line) && !IsSectionLine(line)) {
    // Blank lines are skipped and count as no row.
    if (line.find_first_not_of(" \t") == std::string_view::npos)
      continue;
    // The line of the first row, quoted by a RaggedRow problem.
    if (first_line == 0)
      first_line = lines.Number();
    if (!ReadMapLine(text, line, lines.Number(), width, first_line, result))
      return result;
    // The row is counted after it is read, so the refusal names the first row beyond
    // kMaxBlockTextRows.
    if (++height > kMaxBlockTextRows) {
      Refuse(result, BlockTextProblem::TooManyRows, lines.Number());
      return result;
    }
  }
  // Reached when no row was read, for example with no `__map__` line or only blank lines before
  // the next section.
  if (height == 0 || width <= 0) {
    Refuse(result, BlockTextProblem::NoNumber, 0);
    return result;
  }
  // The cells were pushed row by row, so their values in order fill the block width by height, in
  // a single layer.
  std::vector<uint8_t> codes(result.cells.size());
  for (size_t i = 0; i < codes.size(); ++i)
    codes[i] = result.cells[i].value;
  result.reading.block = CellBlock(width, height, 1, std::move(codes));
  return result;
}

}  // namespace kletko
