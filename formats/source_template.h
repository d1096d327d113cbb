#pragma once

#include <QByteArray>
#include <QIODevice>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "block_text_reading.h"
#include "cell_block.h"
#include "cell_spelling.h"
#include "source_lexer.h"
#include "source_names.h"

namespace kletko {

// A text that was read as a block, with the place of every number and name of its table(s):
// writing another block of the same size into it changes only those places, so the rest of the
// text stays byte for byte.
class SourceTemplate {
 public:
  // `cells` are the table's number and name tokens in the block's order, `block` what they say,
  // `defines` the text's #define lines (with `text`'s names).
  // `repeats` are the text's repeats that were written out for reading (Rust's `[0; 16]`).
  // `spelling`, when given, writes every changed cell instead of numbers and names.
  SourceTemplate(QByteArray text, std::vector<SourceToken> cells, CellBlock block,
                 const std::vector<SourceDefine>& defines, SourceDialect dialect = {},
                 std::vector<SourceRepeat> repeats = {},
                 std::shared_ptr<const CellSpelling> spelling = nullptr);

  // A repeat whose cells are the block's cells from `first_cell`, one for each \x01 of its
  // shape: written out as a list when one of them changes.
  struct RepeatUse {
    SourceRepeat repeat;
    size_t first_cell = 0;
    size_t cell_count = 0;
  };

  // A name the table uses for a code, and the stretch of the text where it has that value:
  // from its #define to the next #define or #undef of the name.
  struct NameUse {
    int32_t cell = -1;  // the first cell of the table written as that name
    uint32_t from = 0;
    uint32_t to = 0;
  };

  const QByteArray& Text() const { return text_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int LayerCount() const { return layer_count_; }

  // The text with the codes of `block` (of the template's size) in the table's places. A cell
  // whose code did not change keeps its text; a changed one is written as the name that a
  // `#define` of the text gives the new code, when the table uses that name; else a number in
  // the notation it had (decimal, hexadecimal, binary, prefix, letter case, leading zeros,
  // suffix); else, for a name, in the notation that most numbers of the table have. A repeat
  // (`[0; 16]`) with a changed cell is written out as a list.
  QByteArray WriteBlock(const CellBlock& block) const;
  // The same text written to `device` piece by piece, without holding it whole; false when a
  // write failed or the block is not of the template's size.
  bool WriteBlockTo(const CellBlock& block, QIODevice& device) const;
  // The same text with its cells taken `width` to a row, row after row, layer after layer: a
  // flat table of a level whose width only the game knows. Nothing when the cells of a layer
  // are no multiple of `width`.
  std::shared_ptr<const SourceTemplate> FoldedTo(int width) const;
  // Whether `block` is of the template's size, and holds what the text holds.
  bool Fits(const CellBlock& block) const;
  bool Holds(const CellBlock& block) const;
  // The first cell (in the block's order) whose new code in `block` its place cannot hold (a
  // character that its string cannot write), or nothing. WriteBlock leaves such a cell as it was.
  std::optional<size_t> FirstUnwritable(const CellBlock& block) const;

 private:
  void PlaceRepeats(std::vector<SourceRepeat> repeats);

  QByteArray text_;
  std::vector<SourceToken> cells_;
  SourceDialect dialect_;
  int width_ = 0;
  int height_ = 0;
  int layer_count_ = 0;
  std::vector<uint8_t> original_;  // the codes the text holds
  // For each code, the name the table uses for it, if any.
  std::array<NameUse, 256> names_{};
  std::vector<RepeatUse> repeats_;  // in the order of the text and of the block
  std::shared_ptr<const CellSpelling> spelling_;
};

// The cells of `block` taken `width` to a row, row after row, each layer alike; nothing when
// the cells of a layer are no multiple of `width`, or the rows would be too many.
std::optional<CellBlock> FoldCells(const CellBlock& block, int width);

// A text read as a block, and the template to write blocks back into it.
struct SourceTextReading {
  BlockTextReading reading;
  std::shared_ptr<const SourceTemplate> source;  // when the text was read as a block
};

// Reads `text` as ReadBlockText does (`max_length` bytes at most) and keeps its template. With
// `block` kNotNeeded the block goes into the template alone (the reading's block stays empty),
// which spares a copy of a large one. `given` are values of names that the text takes from
// elsewhere.
enum class ReadBlock { kNeeded, kNotNeeded };
SourceTextReading ReadSourceText(const QByteArray& text, qsizetype max_length,
                                 ReadBlock block = ReadBlock::kNeeded,
                                 const SourceNames& given = SourceNames());

}  // namespace kletko
