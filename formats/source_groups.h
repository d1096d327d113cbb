#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "source_lexer.h"

namespace kletko {

// A bracket group of a text: its opening and closing tokens and its place among the others.
// Groups are numbered in the order of their opening brackets.
struct SourceGroup {
  uint32_t open = 0;
  uint32_t close = 0;
  int32_t parent = -1;
  int32_t first_child = -1;
  int32_t last_child = -1;
  int32_t next_sibling = -1;
  uint8_t flags = 0;  // SourceGroupFlag values of everything inside, nested groups included

  bool IsLeaf() const { return first_child < 0; }
};

enum SourceGroupFlag : uint8_t {
  kGroupUnclean = 1,  // an operator, a string, a call or a subscript: code, not a table
  kGroupValid = 2,    // a number or a defined name of 0..255
  kGroupFaulty = 4,   // a cell that cannot be one: out of range, unknown, bad, an empty field
};

// A table: one group, or sibling groups joined by commas, as the rows of an array that a
// programmer selects (`{1, 2},` and `{3, 4}` on the next line): from `first` to `last`.
struct SourceTable {
  int32_t first = -1;
  int32_t last = -1;
};

// The groups of a text and those that are tables. When brackets do not pair, `bad_bracket` is
// the token that shows it (and `open_bracket` the opening one that it does not close).
struct SourceGroups {
  std::vector<SourceGroup> groups;
  std::vector<SourceTable> tables;  // in the order of the text
  // With no table: the first group that would be one but for a cell that cannot be (its first
  // bad cell is the reason), and the first that would be one but holds code.
  int32_t first_faulty = -1;
  int32_t first_unclean = -1;
  uint32_t bad_bracket = UINT32_MAX;
  uint32_t open_bracket = UINT32_MAX;
};

// Pairs the brackets and tells which groups are tables (see ReadSourceTables).
SourceGroups FindSourceGroups(std::string_view text, const std::vector<SourceToken>& tokens);

// Whether the group opened at `open` is a call, a subscript or a code block: `f(...)`,
// `a[...]`, `) {`.
bool IsPostfixGroup(const std::vector<SourceToken>& tokens, uint32_t open);

}  // namespace kletko
