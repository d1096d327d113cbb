#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kletko {

enum class ConditionalKind : uint8_t { kIf, kIfdef, kIfndef, kElif, kElse, kEndif };

// A line `#if`, `#ifdef`, `#ifndef`, `#elif`, `#else` or `#endif` that pairs up with the others
// of its group.
struct ConditionalDirective {
  uint32_t offset = 0;  // of its `#`
  uint32_t word = 0;    // where the text after the directive's word starts
  ConditionalKind kind = ConditionalKind::kIf;
  int32_t next = -1;  // the next directive of its group: `#elif`, `#else` or `#endif`
};

// The conditional directives of a text that pair up, in the order of the text. A line counts
// where `#` starts it (after blanks) and the word follows (after blanks, as C allows). Lines
// that do not pair are left out, so that the reader takes them as comments: a Python or shell
// comment `#else`, `#if we need it` without an `#endif`, an `#endif` without an `#if`, and every
// branch of a group that is never closed. One pass, and a stack as deep as the nesting.
std::vector<ConditionalDirective> PairConditionals(std::string_view text);

}  // namespace kletko
