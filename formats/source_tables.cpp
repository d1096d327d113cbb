/*
 * Turns lexed source tokens into a CellBlock of byte values, or into the first problem that keeps
 * them from being one. ReadSourceTables refuses when lexing stopped early, writes out Rust
 * repeats, finds bracket groups and tables, and reports a bracket fault before anything else.
 * TableReader decides where rows come from: the bracket groups of each table, the lines of a
 * single leaf group, or the text's lines when no table was found. It feeds cells to BlockCollector
 * through BeginRow, Add, EndRow and NextLayer, and BlockCollector checks each row against its
 * layer's width and each layer against the first layer's size. Finish is called last. With
 * keep_cells, the accepted cell tokens are moved to the front of lexed.tokens and the rest cut
 * off.
 */
#include "source_tables.h"

#include <algorithm>
#include <cstdint>

#include <QStringDecoder>

#include "fresh_memory.h"
#include "source_groups.h"
#include "source_number.h"
#include "source_repeats.h"

namespace kletko {

namespace {

constexpr uint32_t kNoToken = UINT32_MAX;

// The word a message quotes: at most 30 characters, then "…".
QString WordText(std::string_view text) {
  // At most 4 * 30 + 4 bytes are decoded, enough for 30 characters of up to four bytes each. A
  // longer text, or a decoding of more than 30 UTF-16 units, is cut to 30 and gets "…", so a
  // 40-letter ASCII word shows its first 30 letters.
  constexpr qsizetype kShown = 30;
  QString word = QString::fromUtf8(
      text.data(), static_cast<qsizetype>(std::min<size_t>(text.size(), kShown * 4 + 4)));
  if (word.size() > kShown || text.size() > kShown * 4 + 4)
    word = word.left(kShown) + QChar(0x2026);
  return word;
}

bool IsValidUtf8(std::string_view text) {
  // Stateless decoding of the whole text at once, so an incomplete sequence at its end also counts
  // as an error.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  return !decoder.hasError();
}

bool HasForeignDigit(const QString& word) {
  for (const char32_t c : word.toUcs4()) {
    // Non-ASCII characters of the Unicode decimal digit category, such as Arabic-Indic digits,
    // which the lexer does not read as a number.
    if (c > 127 && QChar::category(c) == QChar::Number_DecimalDigit)
      return true;
  }
  return false;
}

// Rows and layers as the tables give them, checked as they come and gathered into one block;
// the first thing wrong ends it with its problem.
class BlockCollector {
 public:
  BlockCollector(std::string_view text, SourceTokens& lexed, bool keep_cells)
      : text_(text),
        tokens_(lexed.tokens),
        defines_(lexed.defines),
        keep_cells_(keep_cells),
        zero_is_octal_(lexed.dialect.zero_is_octal) {
    // Each cell is one token, so the reservation is bounded by the token count as well as by the
    // largest block allowed.
    codes_.reserve(std::min<size_t>(
        tokens_.size(), size_t{kMaxBlockTextRows} * kMaxBlockTextColumns * kMaxBlockTextLayers));
    AdviseLargeBuffer(codes_.data(), codes_.capacity());
  }

  bool Failed() const { return reading_.problem != BlockTextProblem::None; }

  void BeginRow(uint32_t offset) {
    row_open_ = true;
    row_start_ = offset;
  }

  bool InRow() const { return row_open_; }

  // A number or a name of the row; any other cell is the problem.
  bool Add(uint32_t index) {
    const SourceToken token = tokens_[index];
    const TokenKind kind = token.Kind();
    if (kind != TokenKind::Number && kind != TokenKind::Name) {
      CellProblem(index);
      return false;
    }
    if (!row_open_)
      BeginRow(token.start);
    if (row_cells_ == kMaxBlockTextColumns)
      return Fail(BlockTextProblem::TooManyNumbers, token.start);
    codes_.push_back(token.value);
    ++row_cells_;
    // Accepted cell tokens overwrite the front of tokens_ in the order they are added, and Finish
    // cuts the vector to kept_ entries.
    if (keep_cells_)
      tokens_[kept_++] = token;
    return true;
  }

  bool EndRow() {
    // Without an open row nothing happens, so blank lines and closing brackets of outer groups add
    // no empty row.
    if (!row_open_)
      return true;
    row_open_ = false;
    const int cells = row_cells_;
    row_cells_ = 0;
    // The first row of a layer fixes the layer's width and is where the layer limit is checked.
    // With rows of 4, 4 and 3 cells, the third gives RaggedRow with count 3 and expected 4,
    // quoting the line of the layer's first row.
    if (layer_rows_ == 0) {
      if (layers_ == kMaxBlockTextLayers)
        return Fail(BlockTextProblem::TooManyLayers, row_start_);
      layer_width_ = cells;
      layer_start_ = row_start_;
    } else if (cells != layer_width_) {
      Fail(BlockTextProblem::RaggedRow, row_start_);
      reading_.count = cells;
      reading_.expected = layer_width_;
      reading_.first_line = LineOf(layer_start_);
      return false;
    }
    if (++layer_rows_ > kMaxBlockTextRows)
      return Fail(BlockTextProblem::TooManyRows, row_start_);
    return true;
  }

  int LayerRows() const { return layer_rows_; }

  // Ends the row and the layer so far; what comes next is another layer.
  bool NextLayer() {
    if (!EndRow())
      return false;
    // A layer without rows is no layer, so extra calls, such as the one before the first table,
    // change nothing.
    if (layer_rows_ == 0)
      return true;
    // The first layer fixes the block's width and height. A later 3×2 layer after a 4×2 first
    // layer gives LayerSize with count 3, height 2, expected 4 and expected_height 2.
    if (layers_ == 0) {
      width_ = layer_width_;
      height_ = layer_rows_;
      first_layer_start_ = layer_start_;
    } else if (layer_width_ != width_ || layer_rows_ != height_) {
      Fail(BlockTextProblem::LayerSize, layer_start_);
      reading_.count = layer_width_;
      reading_.height = layer_rows_;
      reading_.expected = width_;
      reading_.expected_height = height_;
      reading_.first_line = LineOf(first_layer_start_);
      return false;
    }
    ++layers_;
    layer_rows_ = 0;
    return true;
  }

  BlockTextReading Finish() {
    // Closes the last layer. A block with no layer, or whose rows had no cells, is NoNumber. On
    // failure the tokens are not cut, and reading_ is moved out, so Finish gives a result only
    // once.
    if (!Failed() && NextLayer()) {
      if (layers_ == 0 || width_ == 0) {
        reading_.problem = BlockTextProblem::NoNumber;
      } else {
        reading_.block = CellBlock(width_, height_, layers_, std::move(codes_));
        if (keep_cells_)
          tokens_.resize(kept_);
      }
    }
    return std::move(reading_);
  }

  // Returns false so that callers can end with `return Fail(...)`. The offset is turned into its
  // line here.
  bool Fail(BlockTextProblem problem, uint32_t offset, QString word = {}) {
    reading_.problem = problem;
    reading_.line = LineOf(offset);
    reading_.word = std::move(word);
    return false;
  }

  std::string_view TextOf(const SourceToken& token) const {
    return text_.substr(token.start, token.length);
  }

  // The problem of a token that stands where a number should.
  void CellProblem(uint32_t index) {
    const SourceToken& token = tokens_[index];
    const QString word = WordText(TextOf(token));
    switch (token.Kind()) {
      case TokenKind::BigNumber:
        Fail(BlockTextProblem::OutOfRange, token.start, word);
        break;
      case TokenKind::BigName:
        Fail(BlockTextProblem::NameOutOfRange, token.start, word);
        // For a name whose defined value is out of range, that value is reported with the problem.
        if (const SourceDefine* define = DefineOf(token))
          reading_.value = define->value;
        break;
      case TokenKind::UnknownName:
        NameProblem(token, word);
        break;
      case TokenKind::EmptyField:
        Fail(BlockTextProblem::EmptyField, token.start);
        break;
      case TokenKind::BadWord:
        Fail(BadWordProblem(token, word), token.start, word);
        break;
      default:
        Fail(BlockTextProblem::NotANumber, token.start, word);
    }
  }

  // Checked in this order: bytes that are not UTF-8, then non-ASCII digits, then an `08`-like
  // octal after an optional leading `-`, which is tried only where the dialect reads a leading 0
  // as octal.
  BlockTextProblem BadWordProblem(const SourceToken& token, const QString& word) const {
    const std::string_view text = TextOf(token);
    if (!IsValidUtf8(text))
      return BlockTextProblem::NotUtf8;
    if (HasForeignDigit(word))
      return BlockTextProblem::ForeignDigit;
    const char* start = text.data() + (text.starts_with('-') ? 1 : 0);
    if (zero_is_octal_ && IsBadOctal(start, text.data() + text.size()))
      return BlockTextProblem::BadOctal;
    return BlockTextProblem::NotANumber;
  }

  // A name that no #define gave a value before the token, or whose value was taken back.
  bool NeverDefined(const SourceToken& token) const {
    const SourceDefine* define = DefineOf(token);
    return define == nullptr || define->undefined;
  }

 private:
  int LineOf(uint32_t offset) const { return LineAt(text_, offset); }

  // The #define that last gave the token's name a value before it, if any.
  const SourceDefine* DefineOf(const SourceToken& token) const {
    const std::string_view name = TextOf(token);
    // Searching from the last define back finds the latest one before the token's offset, so a
    // later #define or #undef of the same name does not count.
    for (auto it = defines_.rbegin(); it != defines_.rend(); ++it) {
      if (it->offset < token.start && it->name == name)
        return &*it;
    }
    return nullptr;
  }

  void NameProblem(const SourceToken& token, const QString& word) {
    const SourceDefine* define = DefineOf(token);
    if (define == nullptr || define->ok || define->undefined) {  // never defined, or taken back
      Fail(BlockTextProblem::NameNotDefined, token.start, word);
      return;
    }
    // A cycle among defines is reported with the line of the define that takes part in it.
    if (define->cycle) {
      Fail(BlockTextProblem::NameCycle, token.start, word);
      reading_.first_line = LineOf(define->offset);
      return;
    }
    // The define exists but its value rests on a name that has none, which is quoted as
    // other_word.
    Fail(BlockTextProblem::NameWithoutValue, token.start, word);
    reading_.first_line = LineOf(define->offset);
    reading_.other_word = WordText(define->unknown_name);
  }

  std::string_view text_;
  std::vector<SourceToken>& tokens_;
  const std::vector<SourceDefine>& defines_;
  const bool keep_cells_;
  const bool zero_is_octal_;
  // The number of kept cell tokens written to the front of tokens_.
  size_t kept_ = 0;
  std::vector<uint8_t> codes_;
  BlockTextReading reading_;
  bool row_open_ = false;
  int row_cells_ = 0;
  uint32_t row_start_ = 0;
  // The layer being read: its rows so far, its width from its first row, and where that row
  // starts.
  int layer_rows_ = 0;
  int layer_width_ = 0;
  uint32_t layer_start_ = 0;
  // The finished layers and the first layer's size and start, against which every later layer is
  // checked.
  int layers_ = 0;
  int width_ = 0;
  int height_ = 0;
  uint32_t first_layer_start_ = 0;
};

class TableReader {
 public:
  TableReader(std::string_view text, SourceTokens& lexed, bool keep_cells)
      : text_(text), tokens_(lexed.tokens), collector_(text, lexed, keep_cells) {}

  BlockTextReading Read(const SourceGroups& found) {
    // Token ranges that were read as cells; MissingNames looks only inside them.
    std::vector<std::pair<uint32_t, uint32_t>> ranges;  // of the tokens read as cells
    const auto range_of = [&](int32_t group) {
      const SourceGroup& g = found.groups[static_cast<size_t>(group)];
      ranges.emplace_back(g.open, g.close);
    };
    if (!found.tables.empty()) {
      for (const SourceTable& table : found.tables) {
        const SourceGroup& first = found.groups[static_cast<size_t>(table.first)];
        ranges.emplace_back(first.open, found.groups[static_cast<size_t>(table.last)].close);
        // Each table starts a new layer; the first failure stops the loop, and Finish then returns
        // that problem.
        if (!collector_.NextLayer() || !ReadTable(found.groups, table))
          break;
      }
    } else if (found.first_faulty >= 0) {
      range_of(found.first_faulty);
      ReportFirstProblemIn(found.groups[static_cast<size_t>(found.first_faulty)]);
    } else if (found.first_unclean >= 0) {
      range_of(found.first_unclean);
      ReportFirstProblemIn(found.groups[static_cast<size_t>(found.first_unclean)]);
    } else {
      ranges.emplace_back(0, static_cast<uint32_t>(tokens_.size()));
      ReadLines();
    }
    BlockTextReading reading = collector_.Finish();
    // When a name lacked a value, every such name in the ranges is listed, not just the first.
    if (reading.problem == BlockTextProblem::NameNotDefined)
      reading.missing_names = MissingNames(ranges);
    return reading;
  }

 private:
  bool ReadTable(const std::vector<SourceGroup>& groups, const SourceTable& table) {
    const SourceGroup& group = groups[static_cast<size_t>(table.first)];
    // A table of one group with no groups inside is read line by line; anything else by its
    // brackets.
    if (table.first == table.last && group.IsLeaf())
      return ReadLinesOfGroup(group);
    return ReadBracketRows(groups, table);
  }

  // Each line of the group is a row.
  bool ReadLinesOfGroup(const SourceGroup& group) {
    // Line tokens end rows, cells are added, and other tokens such as separators are skipped: `{1,
    // 2` newline `3, 4}` gives rows [1, 2] and [3, 4].
    for (uint32_t i = group.open + 1; i < group.close; ++i) {
      const TokenKind kind = tokens_[i].Kind();
      if (kind == TokenKind::Line) {
        if (!collector_.EndRow())
          return false;
      } else if (IsCell(kind) && !collector_.Add(i)) {
        return false;
      }
    }
    return collector_.EndRow();
  }

  // The group whose rows make one layer: the row's enclosing group, or above it while that
  // only wraps a single group (`{{ {{1, 2}}, {{3, 4}} }}` of std::array is one layer), up to
  // `outside`, the group around the table.
  static int32_t RowsParent(const std::vector<SourceGroup>& groups, const SourceGroup& row,
                            int32_t outside) {
    int32_t parent = row.parent;
    // Climbs while the enclosing group holds a single child, stopping at a group with several
    // children or at `outside`.
    while (parent != outside) {
      const SourceGroup& group = groups[static_cast<size_t>(parent)];
      if (group.first_child != group.last_child)
        break;
      parent = group.parent;
    }
    return parent;
  }

  // Each innermost group is a row; the rows of one enclosing group are a layer. A table of one
  // group is read inside its brackets, a table of joined groups with them.
  bool ReadBracketRows(const std::vector<SourceGroup>& groups, const SourceTable& table) {
    const SourceGroup& first = groups[static_cast<size_t>(table.first)];
    const bool joined = table.first != table.last;
    // A single group is read inside its brackets, so its first inner group is index table.first +
    // 1. Joined groups are read with their brackets, so the count starts one before table.first
    // and the first `++index` gives table.first. Both rely on groups being numbered in the order
    // of their opening brackets.
    const int32_t outside = joined ? first.parent : table.first;
    int32_t index = joined ? table.first - 1 : table.first;
    const uint32_t stop = groups[static_cast<size_t>(table.last)].close + (joined ? 1 : 0);
    int32_t rows_parent = INT32_MIN;
    for (uint32_t i = first.open + (joined ? 0 : 1); i < stop; ++i) {
      const TokenKind kind = tokens_[i].Kind();
      if (kind == TokenKind::Open) {
        const SourceGroup& inner = groups[static_cast<size_t>(++index)];
        // Only innermost groups begin rows. The Close tokens of outer groups reach EndRow with no
        // open row and change nothing.
        if (!inner.IsLeaf())
          continue;
        const int32_t parent = RowsParent(groups, inner, outside);
        // A row under a different enclosing group starts a new layer:
        // `{{{1,2},{3,4}},{{5,6},{7,8}}}` gives two layers of 2×2.
        if (rows_parent != INT32_MIN && parent != rows_parent && !collector_.NextLayer())
          return false;
        rows_parent = parent;
        collector_.BeginRow(tokens_[i].start);
      } else if (kind == TokenKind::Close) {
        if (!collector_.EndRow())
          return false;
      } else if (IsCell(kind)) {
        // A cell between row groups, such as the 3 in `{{1, 2}, 3}`, belongs to no row.
        if (!collector_.InRow()) {
          const SourceToken& token = tokens_[i];
          return collector_.Fail(BlockTextProblem::CellOutsideRows, token.start,
                                 WordText(collector_.TextOf(token)));
        }
        if (!collector_.Add(i))
          return false;
      }
    }
    return true;
  }

  // Without tables: each line is a row, and an empty line between rows starts another layer.
  void ReadLines() {
    bool layer_ended = false;
    for (uint32_t i = 0; i < tokens_.size(); ++i) {
      const SourceToken& token = tokens_[i];
      const TokenKind kind = token.Kind();
      if (kind == TokenKind::Line) {
        if (!collector_.EndRow())
          return;
        // A Line token of value 1 after rows only marks the layer as ended. The new layer begins
        // at the next cell, so blank lines at the end add no empty layer.
        if (token.value == 1 && collector_.LayerRows() > 0)
          layer_ended = true;
      } else if (IsCell(kind)) {
        if (layer_ended && !collector_.NextLayer())
          return;
        layer_ended = false;
        if (!collector_.Add(i))
          return;
      } else {
        collector_.CellProblem(i);
        return;
      }
    }
  }

  // The names without any value among the cells of `ranges`, each once, in the text's order;
  // at most kMaxMissingNames of them.
  QStringList MissingNames(const std::vector<std::pair<uint32_t, uint32_t>>& ranges) const {
    constexpr qsizetype kMaxMissingNames = 64;
    QStringList names;
    for (const auto& [first, last] : ranges) {
      for (uint32_t i = first; i < last && i < tokens_.size(); ++i) {
        const SourceToken& token = tokens_[i];
        if (token.Kind() != TokenKind::UnknownName)
          continue;
        const QString name = QString::fromUtf8(text_.data() + token.start, token.length);
        // names.contains keeps each name once and in the order first met; names that a define gave
        // a value before this token are left out.
        if (names.contains(name) || !collector_.NeverDefined(token))
          continue;
        names << name;
        if (names.size() == kMaxMissingNames)
          return names;
      }
    }
    return names;
  }

  // The first thing in the group that keeps it from being a table: a cell that cannot be one,
  // an operator or string, or a call.
  void ReportFirstProblemIn(const SourceGroup& group) {
    for (uint32_t i = group.open + 1; i < group.close; ++i) {
      const SourceToken& token = tokens_[i];
      const TokenKind kind = token.Kind();
      // A cell followed by a group that IsPostfixGroup accepts is a call. The message quotes the
      // cell and the one character after it.
      const bool calls = i + 1 < group.close && tokens_[i + 1].Kind() == TokenKind::Open &&
                         IsPostfixGroup(tokens_, i + 1);
      if (calls && IsCell(kind)) {
        const std::string_view call(text_.data() + token.start, token.length + 1u);
        collector_.Fail(BlockTextProblem::NotANumber, token.start, WordText(call));
        return;
      }
      const bool bad_cell = IsCell(kind) && kind != TokenKind::Number && kind != TokenKind::Name;
      // Cells other than numbers and names, and Other tokens, get their own problem. If nothing is
      // found, no problem is set, and Finish then reports NoNumber.
      if (bad_cell || kind == TokenKind::Other) {
        collector_.CellProblem(i);
        return;
      }
    }
  }

  std::string_view text_;
  std::vector<SourceToken>& tokens_;
  BlockCollector collector_;
};

BlockTextReading BracketProblem(std::string_view text, const std::vector<SourceToken>& tokens,
                                const SourceGroups& found) {
  BlockTextReading reading;
  const SourceToken& bad = tokens[found.bad_bracket];
  reading.line = LineAt(text, bad.start);
  reading.word = QString(QChar(bad.value));
  // When the lexer found the opener the bad bracket should have closed, the fault is a wrong pair,
  // quoting that opener and its line. Otherwise an opening bracket was never closed, or a closing
  // one has no opener.
  if (found.open_bracket != kNoToken) {
    reading.problem = BlockTextProblem::WrongBracket;
    reading.other_word = QString(QChar(tokens[found.open_bracket].value));
    reading.first_line = LineAt(text, tokens[found.open_bracket].start);
  } else {
    reading.problem = bad.Kind() == TokenKind::Open ? BlockTextProblem::UnclosedBracket
                                                    : BlockTextProblem::UnmatchedBracket;
  }
  return reading;
}

}  // namespace

BlockTextReading ReadSourceTables(std::string_view text, SourceTokens& lexed, bool keep_cells) {
  // stopped_at holds the offset where the lexer gave up; its line is reported.
  if (lexed.stopped_at != UINT32_MAX) {
    BlockTextReading reading;
    reading.problem = BlockTextProblem::TooManyTokens;
    reading.line = LineAt(text, lexed.stopped_at);
    return reading;
  }
  // Repeats are written out before groups are found, so tables see the copies as if they were
  // written in full.
  if (lexed.dialect.rust)
    lexed.repeats = ExpandRepeats(text, lexed.tokens);
  const SourceGroups found = FindSourceGroups(text, lexed.tokens);
  if (found.bad_bracket != kNoToken)
    return BracketProblem(text, lexed.tokens, found);
  // TableReader keeps references into lexed, and with keep_cells its tokens are rewritten.
  return TableReader(text, lexed, keep_cells).Read(found);
}

}  // namespace kletko
