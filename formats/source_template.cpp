/*
 * Writes a new block of codes back into the text it was read from, changing only the text of the
 * cells whose codes differ. SourceTemplate keeps the text, the cell tokens in block order, the
 * codes the text holds, for each code the name the table uses for it, and the repeats bound to
 * their cells. WriteBlock and WriteBlockTo each build a short-lived BlockWriter over that state
 * and differ only in the sink they give it. BlockWriter walks the changed cells in order and
 * copies the unchanged text between them, then writes each changed cell through the spelling, a
 * defined name, or a number in that cell's notation. ReadSourceText reads the forms and builds the
 * template from what they found.
 */
#include "source_template.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "block_text_reader.h"
#include "file_io.h"
#include "fresh_memory.h"
#include "source_forms.h"
#include "source_number.h"

namespace kletko {

namespace {

// The texts of the 256 codes in one notation, formatted once.
struct NotationTexts {
  NumberNotation notation;
  // text[code] is a fixed-size slot; length[code] says how many of its characters the formatted
  // number uses.
  std::array<std::array<char, kMaxNumberText>, 256> text{};
  std::array<uint8_t, 256> length{};
};

// A notation's bytes, by which the notations met are found without building a string for each.
using NotationKey = std::array<char, sizeof(NumberNotation)>;
struct NotationKeyHash {
  // Hashes the key's raw bytes as a string view, so two notations share an entry only when their
  // bytes are equal.
  size_t operator()(const NotationKey& key) const {
    return std::hash<std::string_view>()(std::string_view(key.data(), key.size()));
  }
};

// A view of a piece of text to write.
struct Piece {
  const char* data;
  size_t size;
};

class BlockWriter {
 public:
  BlockWriter(const QByteArray& text, const std::vector<SourceToken>& cells,
              const std::array<SourceTemplate::NameUse, 256>& names, SourceDialect dialect,
              const std::vector<SourceTemplate::RepeatUse>& repeats, const CellSpelling* spelling)
      : text_(text.constData()),
        size_(static_cast<size_t>(text.size())),
        cells_(cells),
        names_(names),
        dialect_(dialect),
        repeats_(repeats),
        spelling_(spelling) {}

  // Hands the written text to `put(data, size)` piece by piece, in order: the text between the
  // changed cells as it stands, each changed cell anew. `original` are the codes the text
  // holds, `codes` those to write.
  template <typename Put>
  void Write(const uint8_t* original, const uint8_t* codes, Put&& put) {
    // Offset in the text up to which everything has been handed to put.
    uint32_t copied = 0;
    const size_t count = cells_.size();
    size_t repeat = 0;
    // Each pass handles one changed cell, found by NextChange from just after the last one
    // written. For example, with cells at offsets 5, 8 and 11 in "a = {1, 2, 3}" and only the
    // middle one changed to 9, put gets "a = {1, " and then "9", and after the loop ", 3}".
    for (size_t i = NextChange(original, codes, 0, count); i < count;
         i = NextChange(original, codes, i + 1, count)) {
      // Repeats are in text and block order, so this index only moves forward past repeats that
      // end before cell i.
      while (repeat < repeats_.size() &&
             repeats_[repeat].first_cell + repeats_[repeat].cell_count <= i)
        ++repeat;
      // A changed cell inside a repeat replaces the repeat's whole text with the written-out list,
      // including its unchanged cells.
      if (repeat < repeats_.size() && repeats_[repeat].first_cell <= i) {
        const SourceTemplate::RepeatUse& use = repeats_[repeat];
        put(text_ + copied, use.repeat.text_start - copied);
        WriteOut(use, codes, put);
        copied = use.repeat.text_stop;
        // Jumps to the repeat's last cell so that the next search starts after the repeat.
        i = use.first_cell + use.cell_count - 1;
        continue;
      }
      const SourceToken& cell = cells_[i];
      const Piece piece = CellText(i, codes[i]);
      put(text_ + copied, cell.start - copied);
      put(piece.data, piece.size);
      copied = cell.start + cell.length;
    }
    // The text after the last changed cell, or the whole text when no cell changed.
    put(text_ + copied, size_ - copied);
  }

 private:
  // A repeat as the list it stands for, each cell in its own notation.
  template <typename Put>
  void WriteOut(const SourceTemplate::RepeatUse& use, const uint8_t* codes, Put&& put) {
    // The shape is the list's text with one \x01 for each cell. Each marker is replaced by the
    // text of the next cell from first_cell on, and the literal text between markers is copied.
    const std::string& shape = use.repeat.shape;
    size_t cell = use.first_cell;
    size_t literal = 0;
    for (size_t at = 0; at < shape.size(); ++at) {
      if (shape[at] != '\x01')
        continue;
      put(shape.data() + literal, at - literal);
      const Piece piece = CellText(cell, codes[cell]);
      put(piece.data, piece.size);
      ++cell;
      literal = at + 1;
    }
    put(shape.data() + literal, shape.size() - literal);
  }

  // The first cell from `i` on whose code changed, or `count`; eight codes a step, as an edit
  // changes few of a million.
  static size_t NextChange(const uint8_t* original, const uint8_t* codes, size_t i, size_t count) {
    // Compares eight codes at once; memcpy reads them without needing alignment. On a mismatch the
    // byte loop below finds the exact cell. For example, with count 20 and one change at index 13,
    // the word at 8 differs and the byte loop stops at 13.
    for (; i + 8 <= count; i += 8) {
      uint64_t a = 0;
      uint64_t b = 0;
      std::memcpy(&a, original + i, 8);
      std::memcpy(&b, codes + i, 8);
      if (a != b)
        break;
    }
    // Also finishes the last count % 8 codes that the word loop cannot reach.
    while (i < count && original[i] == codes[i])
      ++i;
    return i;
  }

  std::string_view TextOf(const SourceToken& token) const {
    return {text_ + token.start, token.length};
  }

  // Chooses the cell's text in a fixed order: the spelling; then a name defined for the code whose
  // stretch holds this cell; then a number in this cell's notation, or in the table's most used
  // notation for a name cell. The spelled text lives in spelled_, so each piece must be handed to
  // put before the next CellText call.
  Piece CellText(size_t index, uint8_t code) {
    const SourceToken& cell = cells_[index];
    if (spelling_ != nullptr) {
      const int written = spelling_->Spell(index, TextOf(cell), code, spelled_);
      // A cell that the spelling cannot write keeps its old text, as FirstUnwritable reports.
      if (written < 0)
        return {text_ + cell.start, cell.length};
      return {spelled_, static_cast<size_t>(written)};
    }
    const SourceTemplate::NameUse& use = names_[code];
    // The name's text is taken from the first cell written as that name, and it is used only when
    // this cell lies strictly inside the name's #define stretch.
    if (use.cell >= 0 && use.from < cell.start && cell.start < use.to) {
      const std::string_view name = TextOf(cells_[static_cast<size_t>(use.cell)]);
      return {name.data(), name.size()};
    }
    const NotationTexts& texts =
        TextsFor(cell.Kind() == TokenKind::Number ? NotationOf(cell) : MostUsedNotation());
    return {texts.text[code].data(), texts.length[code]};
  }

  NumberNotation NotationOf(const SourceToken& number) const {
    const char* start = text_ + number.start;
    const char* stop = start + number.length;
    // The sign is skipped, so a negative number's notation is that of its digits.
    if (*start == '-')
      ++start;
    if (dialect_.assembly)
      return ParseAssemblyNumber(start, stop).notation;
    return ParseNumber(start, stop, dialect_.zero_is_octal).notation;
  }

  // The notations met so far are found by their bytes: a text may write its numbers in a
  // thousand ways, and a linear look for each changed cell would be quadratic.
  const NotationTexts& TextsFor(const NumberNotation& notation) {
    // Each notation is keyed by its bytes. The last notation used is checked first, because
    // neighbouring cells mostly share one. The map holds unique_ptrs so that the returned
    // references stay valid when the map grows.
    NotationKey key;
    std::memcpy(key.data(), &notation, sizeof(notation));
    if (last_texts_ != nullptr && last_key_ == key)
      return *last_texts_;
    last_key_ = key;
    if (const auto found = cache_.find(key); found != cache_.end())
      return *(last_texts_ = found->second.get());
    auto texts = std::make_unique<NotationTexts>();
    texts->notation = notation;
    // Only a hexadecimal notation without letters of its own, such as 0x10, takes its case from
    // LetterCase; any other notation is given 'a'.
    const char letter_case =
        notation.base == 16 && notation.letter_case == 0 ? LetterCase(notation) : 'a';
    // All 256 codes are formatted once per notation, so every later cell in this notation is a
    // table lookup.
    for (int code = 0; code < 256; ++code) {
      texts->length[static_cast<size_t>(code)] =
          static_cast<uint8_t>(FormatNumber(static_cast<uint32_t>(code), notation, letter_case,
                                            texts->text[static_cast<size_t>(code)].data()));
    }
    last_texts_ = texts.get();
    cache_.emplace(key, std::move(texts));
    return *last_texts_;
  }

  // The case of the hexadecimal letters the table writes; without any, that of the first
  // hexadecimal number with letters elsewhere in the text (a #define's value); else that of the
  // prefix.
  char LetterCase(const NumberNotation& notation) {
    // The text is searched once per writer, and its answer is kept, even when it is 0.
    if (!text_letter_case_)
      text_letter_case_ = TextLetterCase();
    if (*text_letter_case_ != 0)
      return *text_letter_case_;
    // Assemblers' listings write hexadecimal in upper case: `$0D`.
    if (dialect_.assembly)
      return 'A';
    // An upper-case prefix such as 0X gives upper-case letters.
    return notation.prefix[1] == 'X' ? 'A' : 'a';
  }

  // The case of the first hexadecimal letters of the table, else of the text; 0 for none.
  char TextLetterCase() const {
    for (const SourceToken& cell : cells_) {
      if (cell.Kind() != TokenKind::Number)
        continue;
      const NumberNotation other = NotationOf(cell);
      if (other.base == 16 && other.letter_case != 0)
        return other.letter_case;
    }
    const std::string_view text(text_, size_);
    if (dialect_.assembly) {
      // Reads each `$` number in turn. The first one whose letters show a case decides.
      for (size_t at = text.find('$'); at != std::string_view::npos;) {
        const NumberParse number = ParseAssemblyNumber(text_ + at, text_ + size_);
        if (number.ok && number.notation.letter_case != 0)
          return number.notation.letter_case;
        // On past the word read: a run of `$` is looked at once.
        const auto after = static_cast<size_t>(number.stop - text_);
        // The max keeps the search moving even when the parse stops at the `$` itself.
        at = text.find('$', std::max(after, at + 1));
      }
    }
    for (size_t at = text.find('0'); at != std::string_view::npos; at = text.find('0', at + 1)) {
      // A '0' that follows a word character is inside a word, such as `a0x`, and is not a number's
      // start.
      const bool number_start = at == 0 || !IsWordChar(text[at - 1]);
      if (number_start && at + 1 < size_ && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        const NumberParse number = ParseNumber(text_ + at, text_ + size_);
        if (number.ok && number.notation.letter_case != 0)
          return number.notation.letter_case;
      }
    }
    return 0;
  }

  // The notation of most of the table's numbers; decimal when it has none.
  NumberNotation MostUsedNotation() {
    // Computed once per writer and kept.
    if (most_used_)
      return *most_used_;
    std::vector<std::pair<NumberNotation, size_t>> counts;
    for (const SourceToken& cell : cells_) {
      if (cell.Kind() != TokenKind::Number)
        continue;
      const NumberNotation notation = NotationOf(cell);
      auto found = std::find_if(counts.begin(), counts.end(),
                                [&](const auto& entry) { return entry.first == notation; });
      if (found != counts.end())
        ++found->second;
      else if (counts.size() < 64)
        counts.emplace_back(notation, 1);
    }
    NumberNotation most;
    size_t best = 0;
    for (const auto& [notation, count] : counts) {
      // The strict comparison gives a tie to the notation met first.
      if (count > best) {
        best = count;
        most = notation;
      }
    }
    most_used_ = most;
    return most;
  }

  const char* const text_;
  const size_t size_;
  const std::vector<SourceToken>& cells_;
  const std::array<SourceTemplate::NameUse, 256>& names_;
  const SourceDialect dialect_;
  const std::vector<SourceTemplate::RepeatUse>& repeats_;
  const CellSpelling* const spelling_;
  // Shared by every spelled cell; its contents change with each CellText call.
  char spelled_[kMaxCellText] = {};
  std::unordered_map<NotationKey, std::unique_ptr<NotationTexts>, NotationKeyHash> cache_;
  NotationKey last_key_{};
  const NotationTexts* last_texts_ = nullptr;
  std::optional<NumberNotation> most_used_;
  std::optional<char> text_letter_case_;
};

}  // namespace

// The block's codes are moved into original_, so the block is spent once this runs.
SourceTemplate::SourceTemplate(QByteArray text, std::vector<SourceToken> cells, CellBlock block,
                               const std::vector<SourceDefine>& defines, SourceDialect dialect,
                               std::vector<SourceRepeat> repeats,
                               std::shared_ptr<const CellSpelling> spelling)
    : text_(std::move(text)),
      cells_(std::move(cells)),
      dialect_(dialect),
      width_(block.Width()),
      height_(block.Height()),
      layer_count_(block.LayerCount()),
      original_(std::move(block).TakeCodes()) {
  spelling_ = std::move(spelling);
  PlaceRepeats(std::move(repeats));
  // For each code, only the first name cell written with it sets names_[code]; number cells and
  // later cells with the same code are skipped.
  for (size_t i = 0; i < cells_.size(); ++i) {
    const SourceToken& cell = cells_[i];
    NameUse& use = names_[cell.value];
    if (cell.Kind() != TokenKind::Name || use.cell >= 0)
      continue;
    use.cell = static_cast<int32_t>(i);
    use.to = UINT32_MAX;
    const std::string_view name(text_.constData() + cell.start, cell.length);
    // The defines are walked in order. The last one before the cell sets from and the first one at
    // or after it sets to; without a later one, the stretch runs to the end. For example, #define
    // A at 10, cell A at 100 and #define A at 200 give from 10 and to 200.
    for (const SourceDefine& define : defines) {
      if (define.name != name)
        continue;
      if (define.offset < cell.start) {
        use.from = define.offset;
      } else {
        use.to = define.offset;
        break;
      }
    }
  }
}

// The cells of each repeat: those whose places lie inside it, as many as its shape has.
void SourceTemplate::PlaceRepeats(std::vector<SourceRepeat> repeats) {
  // Both repeats and cells are in text order, so one cell index serves all repeats in a single
  // pass.
  size_t cell = 0;
  for (SourceRepeat& repeat : repeats) {
    while (cell < cells_.size() && cells_[cell].start < repeat.text_start)
      ++cell;
    const auto count =
        static_cast<size_t>(std::count(repeat.shape.begin(), repeat.shape.end(), '\x01'));
    // A repeat is skipped when too few cells are left for its markers, or when its first cell
    // starts past the repeat's end.
    if (cell + count > cells_.size() || cells_[cell].start >= repeat.text_stop)
      continue;  // not a part of the table
    const size_t first = cell;
    cell += count;
    repeats_.push_back({std::move(repeat), first, count});
  }
}

std::optional<CellBlock> FoldCells(const CellBlock& block, int width) {
  const int cells = block.Width() * block.Height();
  // cells counts one layer. It must split into whole rows of width and into no more than
  // kMaxBlockTextRows rows; every layer is split alike.
  if (width <= 0 || cells == 0 || cells % width != 0 || cells / width > kMaxBlockTextRows)
    return std::nullopt;
  std::vector<uint8_t> codes = block.Codes();
  return CellBlock(width, cells / width, block.LayerCount(), std::move(codes));
}

std::shared_ptr<const SourceTemplate> SourceTemplate::FoldedTo(int width) const {
  const int cells = width_ * height_;
  if (width <= 0 || cells == 0 || cells % width != 0 || cells / width > kMaxBlockTextRows)
    return nullptr;
  // The copy keeps the text, the cells and their order; only the block's shape changes, since the
  // cells stay row by row whichever width reads them.
  auto folded = std::make_shared<SourceTemplate>(*this);
  folded->width_ = width;
  folded->height_ = cells / width;
  return folded;
}

bool SourceTemplate::Fits(const CellBlock& block) const {
  // The code count must also equal the cell count, so that every cell has exactly one code and
  // every code has a cell.
  return block.Width() == width_ && block.Height() == height_ &&
         block.LayerCount() == layer_count_ && block.Codes().size() == cells_.size();
}

bool SourceTemplate::Holds(const CellBlock& block) const {
  return Fits(block) && block.Codes() == original_;
}

std::optional<size_t> SourceTemplate::FirstUnwritable(const CellBlock& block) const {
  // Without a spelling, every changed cell can be written, so there is nothing to report.
  if (!spelling_ || !Fits(block))
    return std::nullopt;
  const uint8_t* codes = block.Codes().data();
  char out[kMaxCellText];
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (codes[i] == original_[i])
      continue;
    const SourceToken& cell = cells_[i];
    const std::string_view old(text_.constData() + cell.start, cell.length);
    if (spelling_->Spell(i, old, codes[i], out) < 0)
      return i;
  }
  return std::nullopt;
}

QByteArray SourceTemplate::WriteBlock(const CellBlock& block) const {
  if (!Fits(block))
    return {};
  const auto size = static_cast<size_t>(text_.size());
  // Starts with an eighth more room than the text plus 64 bytes, so most writes never resize; when
  // it does grow, it at least doubles.
  QByteArray out(static_cast<qsizetype>(size + size / 8 + 64), Qt::Uninitialized);
  AdviseLargeBuffer(out.data(), static_cast<size_t>(out.size()));
  size_t used = 0;
  BlockWriter(text_, cells_, names_, dialect_, repeats_, spelling_.get())
      .Write(original_.data(), block.Codes().data(), [&](const char* data, size_t count) {
        if (used + count > static_cast<size_t>(out.size()))
          out.resize(static_cast<qsizetype>(std::max(used + count, used * 2)));
        std::memcpy(out.data() + used, data, count);
        used += count;
      });
  // Cuts the spare room, leaving exactly the bytes written.
  out.truncate(static_cast<qsizetype>(used));
  return out;
}

bool SourceTemplate::WriteBlockTo(const CellBlock& block, QIODevice& device) const {
  if (!Fits(block))
    return false;
  // Small pieces gather in a buffer; long stretches of unchanged text go out at once.
  constexpr size_t kBuffer = size_t{1} << 20;
  std::vector<char> buffer(kBuffer);
  size_t used = 0;
  bool ok = true;
  const auto flush = [&] {
    // After the first failed write ok stays false, and the short-circuit skips every later write.
    ok = ok && WriteAll(device, buffer.data(), static_cast<qint64>(used));
    used = 0;
  };
  BlockWriter(text_, cells_, names_, dialect_, repeats_, spelling_.get())
      .Write(original_.data(), block.Codes().data(), [&](const char* data, size_t count) {
        // A piece that does not fit flushes the buffer first. A piece over half the buffer then
        // goes straight to the device, while smaller ones are gathered.
        if (used + count > kBuffer) {
          flush();
          if (count > kBuffer / 2) {
            ok = ok && WriteAll(device, data, static_cast<qint64>(count));
            return;
          }
        }
        std::memcpy(buffer.data() + used, data, count);
        used += count;
      });
  // Writes whatever is still gathered after the last piece.
  flush();
  return ok;
}

SourceTextReading ReadSourceText(const QByteArray& text, qsizetype max_length, ReadBlock block,
                                 const SourceNames& given) {
  SourceTextReading result;
  const std::string_view view(text.constData(), static_cast<size_t>(text.size()));
  SourceFormReading read = ReadSourceForms(view, max_length, given, true);
  result.reading = std::move(read.reading);
  if (result.reading.problem == BlockTextProblem::None) {
    // kNeeded copies the block, so the reading keeps it; kNotNeeded moves it into the template.
    CellBlock codes =
        block == ReadBlock::kNeeded ? result.reading.block : std::move(result.reading.block);
    result.source = std::make_shared<const SourceTemplate>(
        text, std::move(read.cells), std::move(codes), read.defines, read.dialect,
        std::move(read.repeats), std::move(read.spelling));
  }
  return result;
}

}  // namespace kletko
