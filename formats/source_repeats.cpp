/*
 * Writes out Rust-style `[VALUE; N]` repeats in a token list as N copies of VALUE. Prepare pairs
 * every bracket in close_of_ and tells whether any repeat exists. Expand then copies the tokens
 * and hands each repeat not inside another one to Group. Group and Element recurse into nested
 * groups, mark each copy after the first as following a separator, and build a shape string in
 * which `\x01` stands for one cell. ExpandRepeats replaces the caller's tokens only when both
 * passes succeed, so on any failure the tokens are left as they were and no repeats are returned.
 */
#include "source_repeats.h"

#include "source_number.h"

namespace kletko {

namespace {

// A count above this makes CountOf return 0, so the group is left as written.
constexpr uint64_t kMaxCount = 1000;

class RepeatExpander {
 public:
  // close_of_ holds, for each opening bracket, the index of its closing one; every other entry
  // stays UINT32_MAX.
  RepeatExpander(std::string_view text, const std::vector<SourceToken>& tokens)
      : text_(text), tokens_(tokens), close_of_(tokens.size(), UINT32_MAX) {}

  // False when the brackets do not pair (the reader names that) or the text has no repeat.
  bool Prepare() {
    std::vector<uint32_t> open;
    bool any = false;
    for (uint32_t i = 0; i < tokens_.size(); ++i) {
      const TokenKind kind = tokens_[i].Kind();
      if (kind == TokenKind::Open) {
        open.push_back(i);
      } else if (kind == TokenKind::Close) {
        if (open.empty())
          return false;
        close_of_[open.back()] = i;
        // Inner groups close before their outer ones, so close_of_ already knows them here;
        // CountOf relies on that for a VALUE that is itself a group.
        any = any || CountOf(open.back(), i) > 0;
        open.pop_back();
      }
    }
    return open.empty() && any;
  }

  bool Expand(std::vector<SourceToken>& out, std::vector<SourceRepeat>& repeats) {
    out.reserve(tokens_.size());
    for (uint32_t i = 0; i < tokens_.size(); ++i) {
      // Only repeats found at this level start a SourceRepeat. A plain group's tokens are copied
      // one by one, so a repeat inside it is still reached by this loop, while repeats inside a
      // repeat are expanded by Group without entries of their own.
      if (tokens_[i].Kind() == TokenKind::Open && CountOf(i, close_of_[i]) > 0) {
        SourceRepeat repeat;
        repeat.text_start = tokens_[i].start;
        // One past the closing bracket, so the range covers the whole repeat, brackets included.
        repeat.text_stop = tokens_[close_of_[i]].start + 1;
        if (!Group(i, out, repeat.shape))
          return false;
        repeats.push_back(std::move(repeat));
        // Jumps to the closing bracket; the loop's increment then steps past it.
        i = close_of_[i];
      } else {
        out.push_back(tokens_[i]);
      }
      if (out.size() > kMaxSourceTokens)
        return false;
    }
    return true;
  }

 private:
  static bool IsCount(TokenKind kind) {
    return kind == TokenKind::Number || kind == TokenKind::BigNumber || kind == TokenKind::Name;
  }

  // N of `[VALUE; N]` from `open` to `close`, or 0 when the group is no repeat.
  uint64_t CountOf(uint32_t open, uint32_t close) const {
    // A repeat needs a `[` and at least the open, VALUE, count and close tokens, so close is at
    // least open + 3.
    if (close == UINT32_MAX || tokens_[open].value != '[' || close < open + 3)
      return 0;
    const SourceToken& count = tokens_[close - 1];
    if (!IsCount(count.Kind()) || !count.AfterSeparator())
      return 0;
    const uint32_t value_end = close - 2;  // the last token of VALUE
    const SourceToken& last = tokens_[value_end];
    // The text between VALUE's last token and the count must hold a `;`; this tells `[7; 3]` apart
    // from the list `[7, 3]`.
    const std::string_view between =
        text_.substr(last.start + last.length, count.start - last.start - last.length);
    if (between.find(';') == std::string_view::npos)
      return 0;
    // VALUE is either one cell that is not an empty field, or exactly one group spanning
    // everything up to the token before the count.
    const bool one_cell =
        value_end == open + 1 && IsCell(last.Kind()) && last.Kind() != TokenKind::EmptyField;
    const bool one_group =
        tokens_[open + 1].Kind() == TokenKind::Open && close_of_[open + 1] == value_end;
    if (!one_cell && !one_group)
      return 0;
    // A BigNumber is read again from its text, with values capped at kNumberCap. For example `[0;
    // 1000]` counts 1000, while `[0; 4096]` counts 0 and stays unexpanded.
    uint64_t value = count.value;
    if (count.Kind() == TokenKind::BigNumber) {
      const NumberParse parse =
          ParseNumber(text_.data() + count.start, text_.data() + count.start + count.length);
      value = parse.ok ? parse.value : 0;
    }
    return value <= kMaxCount ? value : 0;
  }

  // The group from `open`, its repeats written out, into `out`; its list form into `shape`.
  bool Group(uint32_t open, std::vector<SourceToken>& out, std::string& shape) {
    const uint32_t close = close_of_[open];
    // close - open is the fewest tokens this group can add, so an overflow is caught before any
    // copying. The depth increment is undone on refusal.
    if (out.size() + (close - open) > kMaxSourceTokens || ++depth_ > 256) {
      --depth_;
      return false;
    }
    out.push_back(tokens_[open]);
    shape += '[';
    bool ok = true;
    // For `[7; 3]` the tokens `[ 7 7 7 ]` are written, with the separator flag on the second and
    // third 7, and the shape is `[\x01, \x01, \x01]`. The `;` and count tokens are dropped.
    if (const uint64_t count = CountOf(open, close); count > 0) {
      const uint32_t value = open + 1;
      for (uint64_t copy = 0; ok && copy < count; ++copy) {
        if (copy > 0)
          shape += ", ";
        const size_t first = out.size();
        ok = Element(value, out, shape);
        if (ok && copy > 0)
          out[first].kind_and_flag |= SourceToken::kAfterSeparator;
      }
    } else {
      // Inside a plain group, tokens that are neither cells nor groups, such as separators and
      // line ends, are copied without entering the shape. Each cell or nested group becomes one
      // element, and the index skips past a nested group's closing bracket.
      bool first_element = true;
      for (uint32_t i = open + 1; ok && i < close; ++i) {
        const TokenKind kind = tokens_[i].Kind();
        if (kind != TokenKind::Open && !IsCell(kind)) {
          out.push_back(tokens_[i]);
          continue;
        }
        if (!first_element)
          shape += ", ";
        first_element = false;
        ok = Element(i, out, shape);
        if (kind == TokenKind::Open)
          i = close_of_[i];
      }
    }
    out.push_back(tokens_[close]);
    shape += ']';
    --depth_;
    return ok && out.size() <= kMaxSourceTokens;
  }

  // A group goes through Group, which decides itself whether it is a repeat; a cell is copied as
  // it is and shows as `\x01` in the shape.
  bool Element(uint32_t at, std::vector<SourceToken>& out, std::string& shape) {
    if (tokens_[at].Kind() == TokenKind::Open)
      return Group(at, out, shape);
    out.push_back(tokens_[at]);
    shape += '\x01';
    return true;
  }

  std::string_view text_;
  const std::vector<SourceToken>& tokens_;
  std::vector<uint32_t> close_of_;
  int depth_ = 0;
};

}  // namespace

std::vector<SourceRepeat> ExpandRepeats(std::string_view text, std::vector<SourceToken>& tokens) {
  RepeatExpander expander(text, tokens);
  if (!expander.Prepare())
    return {};
  std::vector<SourceToken> out;
  std::vector<SourceRepeat> repeats;
  if (!expander.Expand(out, repeats))
    return {};
  // The tokens are replaced only after Prepare and Expand both succeeded.
  tokens = std::move(out);
  return repeats;
}

}  // namespace kletko
