/*
 * Builds the tree of bracket groups over a token list and decides which groups are tables of
 * numbers. Pair walks the tokens once with a stack, linking each group to its parent and siblings
 * and gathering flags for the kinds of tokens inside. A mismatched or unclosed bracket stops the
 * work and leaves only its position in the result. Classify then walks the tree from the outside
 * in: a group becomes a table when the tokens around it and its flags agree; otherwise it is
 * opened to its children. Groups inside function bodies, found by brace signatures or Python `def`
 * blocks, are held for a second walk that runs only when the first finds no table.
 */
#include "source_groups.h"

#include <algorithm>
#include <array>

namespace kletko {

namespace {

// kNone means the group cannot be a table. kStrong makes it a table when it holds any valid cell.
// kWeak does so only when it also holds no faulty one.
enum class Context { kNone, kWeak, kStrong };

bool IsNameKind(TokenKind kind) {
  return kind == TokenKind::Name || kind == TokenKind::BigName || kind == TokenKind::UnknownName;
}

// Numbers and names with values make a group valid, cells that could not be read make it faulty,
// and any other sign makes it unclean. All other kinds, line breaks among them, add nothing.
uint8_t FlagOf(TokenKind kind) {
  switch (kind) {
    case TokenKind::Number:
    case TokenKind::Name:
      return kGroupValid;
    case TokenKind::BigNumber:
    case TokenKind::BigName:
    case TokenKind::UnknownName:
    case TokenKind::BadWord:
    case TokenKind::EmptyField:
      return kGroupFaulty;
    case TokenKind::Other:
      return kGroupUnclean;
    default:
      return 0;
  }
}

// Any bracket other than `{` or `[` is treated as `(`.
char ClosingOf(uint8_t open) {
  return open == '{' ? '}' : open == '[' ? ']' : ')';
}

class GroupFinder {
 public:
  GroupFinder(std::string_view text, const std::vector<SourceToken>& tokens)
      : text_(text), tokens_(tokens) {}

  // Classify runs only when every bracket pairs; otherwise the result holds the bad bracket and no
  // tables.
  SourceGroups Find() {
    if (Pair())
      Classify();
    return std::move(out_);
  }

 private:
  std::string_view TextOf(uint32_t index) const {
    const SourceToken& token = tokens_[index];
    return text_.substr(token.start, token.length);
  }

  bool IsOther(uint32_t index, char c) const {
    return tokens_[index].Kind() == TokenKind::Other && tokens_[index].value == c;
  }

  // Two tokens with nothing between them.
  bool Adjacent(uint32_t first, uint32_t second) const {
    return tokens_[first].start + tokens_[first].length == tokens_[second].start;
  }

  // `=` or `:=` that assigns: not part of `==`, `<=`, `>=`, `!=`, `=>`.
  bool IsAssignment(uint32_t index) const {
    if (!IsOther(index, '='))
      return false;
    const auto operator_char = [&](uint32_t other, const char* chars) {
      return tokens_[other].Kind() == TokenKind::Other &&
             std::string_view(chars).find(static_cast<char>(tokens_[other].value)) !=
                 std::string_view::npos;
    };
    // `==` and `=>` fail on the token after, and `<=` and `!=` fail on the token before. `:=`
    // passes because `:` is not in the list.
    if (index + 1 < tokens_.size() && Adjacent(index, index + 1) && operator_char(index + 1, "=>"))
      return false;
    return !(index > 0 && Adjacent(index - 1, index) && operator_char(index - 1, "=!<>~"));
  }

  bool IsKeyword(uint32_t index) const {
    // These are words after which a bracket starts a value rather than indexing a name, as in
    // `return {1, 2}` or `x in [1, 2]`.
    static constexpr std::array<std::string_view, 10> kKeywords = {
        "return", "yield", "in", "of", "await", "else", "then", "do", "case", "when"};
    const std::string_view word = TextOf(index);
    return std::find(kKeywords.begin(), kKeywords.end(), word) != kKeywords.end();
  }

  // Pairs every bracket; false (with the bad bracket named) when they do not pair.
  bool Pair() {
    std::vector<int32_t> open_groups;
    for (uint32_t i = 0; i < tokens_.size(); ++i) {
      const TokenKind kind = tokens_[i].Kind();
      if (kind == TokenKind::Open) {
        SourceGroup group;
        group.open = i;
        // Groups are numbered in the order their opening brackets appear. A parent's index is
        // therefore below its children's, and first_child and next_sibling chain the children in
        // text order.
        group.parent = open_groups.empty() ? -1 : open_groups.back();
        const auto index = static_cast<int32_t>(out_.groups.size());
        if (group.parent >= 0) {
          SourceGroup& parent = out_.groups[static_cast<size_t>(group.parent)];
          if (parent.last_child < 0)
            parent.first_child = index;
          else
            out_.groups[static_cast<size_t>(parent.last_child)].next_sibling = index;
          parent.last_child = index;
        }
        out_.groups.push_back(group);
        open_groups.push_back(index);
      } else if (kind == TokenKind::Close) {
        if (open_groups.empty()) {
          out_.bad_bracket = i;
          return false;
        }
        SourceGroup& group = out_.groups[static_cast<size_t>(open_groups.back())];
        if (ClosingOf(tokens_[group.open].value) != static_cast<char>(tokens_[i].value)) {
          out_.bad_bracket = i;
          out_.open_bracket = group.open;
          return false;
        }
        group.close = i;
        open_groups.pop_back();
        if (!open_groups.empty()) {
          SourceGroup& parent = out_.groups[static_cast<size_t>(open_groups.back())];
          // A closed group passes its flags to its parent, so in the end each group's flags cover
          // every token it holds at any depth.
          parent.flags |= group.flags;
          // A call or subscript inside makes the parent unclean, as in `{f(1), 2}` or `{a[0]}`.
          if (IsPostfixGroup(tokens_, group.open))
            parent.flags |= kGroupUnclean;
        }
      } else if (!open_groups.empty()) {
        // Tokens outside every group add no flags.
        out_.groups[static_cast<size_t>(open_groups.back())].flags |= FlagOf(kind);
      }
    }
    if (!open_groups.empty()) {
      // This reports the outermost bracket left open, which is the first one on the stack.
      out_.bad_bracket = out_.groups[static_cast<size_t>(open_groups.front())].open;
      return false;
    }
    return true;
  }

  // Whether an `=` stands before `open` on its line, with only names, numbers, whole groups and
  // the signs of a type between (`std::array<uint8_t, 4> m`, `new int[][]`, `&`).
  bool AssignedOnLine(uint32_t open) const {
    int depth = 0;
    // The walk stops at the line's start, after 64 tokens, or at the text's start. Whole groups
    // are skipped by counting closes against opens.
    for (uint32_t j = open, steps = 0; j > 0 && steps < 64; ++steps) {
      --j;
      const TokenKind kind = tokens_[j].Kind();
      if (kind == TokenKind::Line)
        return false;
      if (kind == TokenKind::Close) {
        ++depth;
      } else if (kind == TokenKind::Open) {
        // An unmatched open means `open` lies inside another group, so no `=` is looked for beyond
        // that group's bracket.
        if (depth == 0)
          return false;
        --depth;
      } else if (depth == 0 && kind == TokenKind::Other) {
        if (IsAssignment(j))
          return true;
        // Signs of types, such as template brackets, `.`, `::`, `&` and `*`, are passed over; any
        // other sign ends the search.
        if (std::string_view("<>.:&*!?@").find(static_cast<char>(tokens_[j].value)) ==
            std::string_view::npos)
          return false;
      }
    }
    return false;
  }

  Context ContextOf(const SourceGroup& group) const {
    const uint32_t open = group.open;
    const auto bracket = static_cast<char>(tokens_[open].value);
    const uint32_t next = group.close + 1;
    const bool has_next = next < tokens_.size();
    // An example is the `[4]` in `int m[4] = {...}`.
    if (has_next && IsAssignment(next))
      return Context::kNone;  // a dimension or type before `=`
    Context context = Context::kWeak;
    if (open == 0 || tokens_[open - 1].Kind() == TokenKind::Line) {
      context = Context::kStrong;  // first on its line
    } else if (!tokens_[open].AfterSeparator()) {
      const uint32_t previous = open - 1;
      const TokenKind kind = tokens_[previous].Kind();
      if (IsNameKind(kind) && IsKeyword(previous)) {
        context = Context::kStrong;
      } else if (IsCell(kind) || kind == TokenKind::Close || IsOther(previous, '"')) {
        // A bracket other than `{` after a name, value or closer is a call or subscript, and `){`
        // opens a code block. A `{` after a name is strong only when an `=` stands earlier on its
        // line.
        if (bracket != '{' || (kind == TokenKind::Close && tokens_[previous].value == ')'))
          return Context::kNone;  // a call, a subscript, a code block
        context = AssignedOnLine(open) ? Context::kStrong : Context::kWeak;
      } else if (kind == TokenKind::Other) {
        // After a sign, the group is strong when that sign assigns, is `:`, or when an `=` stands
        // earlier on the line.
        context = IsAssignment(previous) || IsOther(previous, ':') || AssignedOnLine(open)
                      ? Context::kStrong
                      : Context::kWeak;
      }
    }
    // So `(1, 2)` after a separator is never a table, while `= (1, 2)` can be.
    if (bracket == '(' && context != Context::kStrong)
      return Context::kNone;
    // `[3][4]uint8{`: a dimension before the type.
    if (bracket == '[' && has_next && !tokens_[next].AfterSeparator() &&
        tokens_[next].Kind() != TokenKind::Line &&
        ((tokens_[next].Kind() == TokenKind::Open && tokens_[next].value == '[') ||
         IsNameKind(tokens_[next].Kind())))
      return Context::kNone;
    return context;
  }

  // Groups are looked at from the outside in. The bodies of functions are code: their groups
  // are looked at only when the text has no table outside them (a function that returns the
  // level).
  void Classify() {
    FindPythonBodies();
    std::vector<int32_t> pending;
    // Top-level groups are pushed last to first, so the stack pops them in text order.
    for (auto g = static_cast<int32_t>(out_.groups.size()) - 1; g >= 0; --g) {
      if (out_.groups[static_cast<size_t>(g)].parent < 0)
        pending.push_back(g);
    }
    std::vector<int32_t> bodies;
    Explore(pending, &bodies);
    if (out_.tables.empty() && !bodies.empty()) {
      // Bodies were held in the order they were met, and reversing makes the stack pop the first
      // one first. Passing nullptr turns holding off, so groups nested in these bodies are
      // explored directly.
      std::reverse(bodies.begin(), bodies.end());
      Explore(bodies, nullptr);
    }
  }

  void Explore(std::vector<int32_t>& pending, std::vector<int32_t>* bodies) {
    std::vector<int32_t> children;
    while (!pending.empty()) {
      const int32_t index = pending.back();
      pending.pop_back();
      const SourceGroup& group = out_.groups[static_cast<size_t>(index)];
      if (bodies != nullptr && InFunctionBody(group)) {
        bodies->push_back(index);
        continue;
      }
      const Context context = ContextOf(group);
      const uint8_t flags = group.flags;
      const bool clean = (flags & kGroupUnclean) == 0;
      const bool valid = (flags & kGroupValid) != 0;
      const bool faulty = (flags & kGroupFaulty) != 0;
      // A strong group with any valid cell is a table even if some cells are faulty, while a weak
      // one needs no faulty cell. For example, `= {1, 2, x}` with x unknown is a table, but after
      // a separator only something like `{1, 2}` is.
      if (context != Context::kNone && clean) {
        if ((context == Context::kStrong && valid) ||
            (context == Context::kWeak && valid && !faulty)) {
          AddTable(index);
          continue;
        }
        if (context == Context::kStrong && faulty && out_.first_faulty < 0)
          out_.first_faulty = index;
      }
      if (context == Context::kStrong && !clean && out_.first_unclean < 0)
        out_.first_unclean = index;
      children.clear();
      for (int32_t child = group.first_child; child >= 0;
           child = out_.groups[static_cast<size_t>(child)].next_sibling)
        children.push_back(child);
      // A group that became a table is never opened. Otherwise its children are pushed in reverse
      // so the first child is popped next, which gives a depth-first walk in text order.
      pending.insert(pending.end(), children.rbegin(), children.rend());
    }
  }

  // The body of a function or method: `{` after `)` (with a return type, `throws`, `const` or a
  // line break between), after `=>`, or a group inside a Python `def`'s indented block.
  bool InFunctionBody(const SourceGroup& group) const {
    const uint32_t open = group.open;
    if (InPythonBody(tokens_[open].start))
      return true;
    if (tokens_[open].value != '{')
      return false;
    bool passed_token = false;
    int depth = 0;
    // The search looks back at most 48 tokens.
    for (uint32_t j = open, steps = 0; j > 0 && steps < 48; ++steps) {
      --j;
      const SourceToken& token = tokens_[j];
      const TokenKind kind = token.Kind();
      if (kind == TokenKind::Line) {
        // A line break is passed only before the first token met. So `f()` on the line above `{`
        // counts, but `x` on the line above the signature's last line ends the search.
        if (passed_token && depth == 0)
          return false;
        continue;
      }
      // depth counts the brackets of a return type, entered from their closing side.
      if (depth > 0) {  // inside a return type's brackets: `-> [u8; 4]`
        depth += kind == TokenKind::Close ? 1 : kind == TokenKind::Open ? -1 : 0;
        continue;
      }
      // A separator between two of these tokens means a list, not a signature.
      if (passed_token && tokens_[j + 1].AfterSeparator())
        return false;
      passed_token = true;
      if (kind == TokenKind::Close) {
        // A `)` at depth 0 ends a parameter list, so the brace is a body. Other closes start
        // skipping their content.
        if (token.value == ')')
          return true;
        ++depth;
        continue;
      }
      // Names pass, such as return types, `const` and `throws`.
      if (IsNameKind(kind))
        continue;
      if (kind != TokenKind::Other)
        return false;
      const char c = static_cast<char>(token.value);
      if (c == '>' && j > 0 && IsOther(j - 1, '=') && Adjacent(j - 1, j))
        return true;  // an arrow function
      // The signs of return types, such as `->`, `<`, `>`, `::`, `&` and `*`, pass; any other sign
      // means there is no signature.
      if (std::string_view("-<>:&*").find(c) == std::string_view::npos)
        return false;
    }
    return false;
  }

  // The indented blocks under Python's `def` lines, as ranges of offsets.
  void FindPythonBodies() {
    for (uint32_t i = 0; i < tokens_.size(); ++i) {
      const SourceToken& token = tokens_[i];
      if (token.Kind() != TokenKind::UnknownName || TextOf(i) != "def" ||
          (i > 0 && tokens_[i - 1].Kind() != TokenKind::Line))
        continue;
      const size_t line_start = text_.rfind('\n', token.start) + 1;  // npos + 1 is 0
      // The indent is counted in bytes, with a tab counting as one, and the lines below are
      // measured the same way.
      const size_t indent = token.start - line_start;
      size_t at = text_.find('\n', token.start);
      size_t body_end = at;
      while (at != std::string_view::npos) {
        const size_t next = at + 1;
        size_t blanks = next;
        while (blanks < text_.size() && (text_[blanks] == ' ' || text_[blanks] == '\t'))
          ++blanks;
        // Empty lines and `#` comment lines stay in the body whatever their indent.
        const bool empty = blanks >= text_.size() || text_[blanks] == '\n' ||
                           text_[blanks] == '\r' || text_[blanks] == '#';
        // The first other line indented no deeper than `def` ends the body, which then stops at
        // the newline before it. At the text's end, npos is clamped to the text size.
        if (!empty && blanks - next <= indent)
          break;
        at = text_.find('\n', next);
        body_end = at;
      }
      const auto end = static_cast<uint32_t>(std::min(body_end, text_.size()));
      python_bodies_.emplace_back(token.start, end);
      // Tokens inside the body are skipped, so a nested `def` adds no range. The ranges therefore
      // stay apart and in text order, which InPythonBody's binary search needs.
      while (i + 1 < tokens_.size() && tokens_[i + 1].start < end)
        ++i;
    }
  }

  bool InPythonBody(uint32_t offset) const {
    // This finds the first body that starts after offset; the one before it is the only body that
    // can hold offset.
    const auto after =
        std::upper_bound(python_bodies_.begin(), python_bodies_.end(), offset,
                         [](uint32_t value, const std::pair<uint32_t, uint32_t>& body) {
                           return value < body.first;
                         });
    return after != python_bodies_.begin() && offset < std::prev(after)->second;
  }

  // A table joins the one before when it follows it among the same brackets, after a comma,
  // with nothing but line breaks between: no blank line, no declaration, no statement.
  void AddTable(int32_t index) {
    if (!out_.tables.empty()) {
      SourceTable& before = out_.tables.back();
      const SourceGroup& last = out_.groups[static_cast<size_t>(before.last)];
      const SourceGroup& group = out_.groups[static_cast<size_t>(index)];
      // For example, `{1,2},` and `{3,4}` on the next line, inside one outer bracket, join into
      // one table running from first to last, while `{1,2}; x = {3,4}` stay two tables.
      if (last.parent == group.parent && tokens_[group.open].AfterSeparator() &&
          OnlyLineBreaksBetween(last.close, group.open)) {
        before.last = index;
        return;
      }
    }
    out_.tables.push_back({index, index});
  }

  bool OnlyLineBreaksBetween(uint32_t close, uint32_t open) const {
    for (uint32_t i = close + 1; i < open; ++i) {
      // Any token that is not a line break, and any line token whose value is 1, keeps the two
      // tables apart.
      if (tokens_[i].Kind() != TokenKind::Line || tokens_[i].value == 1)
        return false;
    }
    return true;
  }

  std::string_view text_;
  const std::vector<SourceToken>& tokens_;
  SourceGroups out_;
  std::vector<std::pair<uint32_t, uint32_t>> python_bodies_;  // in the order of the text
};

}  // namespace

bool IsPostfixGroup(const std::vector<SourceToken>& tokens, uint32_t open) {
  // A group right after a name or value, a closer, or `"`, with no separator between, is postfix,
  // as in `f(1)`, `a[0]` and `m[i][j]`. A `{` counts only after `)`.
  if (open == 0 || tokens[open].AfterSeparator())
    return false;
  const SourceToken& previous = tokens[open - 1];
  const TokenKind kind = previous.Kind();
  if (tokens[open].value == '{')
    return kind == TokenKind::Close && previous.value == ')';
  // An empty field before the bracket does not make the group postfix.
  return (IsCell(kind) && kind != TokenKind::EmptyField) || kind == TokenKind::Close ||
         (kind == TokenKind::Other && previous.value == '"');
}

SourceGroups FindSourceGroups(std::string_view text, const std::vector<SourceToken>& tokens) {
  return GroupFinder(text, tokens).Find();
}

}  // namespace kletko
