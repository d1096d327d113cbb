#include "source_conditionals.h"

#include <array>
#include <cstring>
#include <optional>

namespace kletko {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// By the word's length first, so that each comparison is with a constant of its size: texts of
// hundreds of thousands of directives ask this for every one.
std::optional<ConditionalKind> KindOf(std::string_view word) {
  switch (word.size()) {
    case 2:
      if (word == "if")
        return ConditionalKind::kIf;
      break;
    case 4:
      if (word == "else")
        return ConditionalKind::kElse;
      if (word == "elif")
        return ConditionalKind::kElif;
      break;
    case 5:
      if (word == "endif")
        return ConditionalKind::kEndif;
      if (word == "ifdef")
        return ConditionalKind::kIfdef;
      break;
    case 6:
      if (word == "ifndef")
        return ConditionalKind::kIfndef;
      break;
    default:
      break;
  }
  return std::nullopt;
}

// The directive on the line that starts at `at`, if it is one.
std::optional<ConditionalDirective> DirectiveAt(std::string_view text, size_t at, size_t stop) {
  while (at < stop && IsBlank(text[at]))
    ++at;
  if (at == stop || text[at] != '#')
    return std::nullopt;
  ConditionalDirective directive;
  directive.offset = static_cast<uint32_t>(at);
  size_t q = at + 1;
  while (q < stop && IsBlank(text[q]))
    ++q;
  const size_t word_start = q;
  while (q < stop && IsWordChar(text[q]))
    ++q;
  const std::optional<ConditionalKind> kind = KindOf(text.substr(word_start, q - word_start));
  if (!kind)
    return std::nullopt;
  directive.kind = *kind;
  directive.word = static_cast<uint32_t>(q);
  return directive;
}

}  // namespace

std::vector<ConditionalDirective> PairConditionals(std::string_view text) {
  std::vector<ConditionalDirective> found;
  std::vector<bool> keep;
  // For each open group, the index in `found` of its `#if` and of its last directive so far.
  std::vector<std::pair<size_t, size_t>> open;
  size_t line = 0;
  while (line < text.size()) {
    const void* newline = std::memchr(text.data() + line, '\n', text.size() - line);
    const size_t stop = newline
                            ? static_cast<size_t>(static_cast<const char*>(newline) - text.data())
                            : text.size();
    if (std::optional<ConditionalDirective> directive = DirectiveAt(text, line, stop)) {
      const ConditionalKind kind = directive->kind;
      const size_t index = found.size();
      if (kind == ConditionalKind::kIf || kind == ConditionalKind::kIfdef ||
          kind == ConditionalKind::kIfndef) {
        open.emplace_back(index, index);
        found.push_back(*directive);
        keep.push_back(false);
      } else if (!open.empty()) {
        found[open.back().second].next = static_cast<int32_t>(index);
        found.push_back(*directive);
        keep.push_back(false);
        if (kind == ConditionalKind::kEndif) {
          // The group closes: all of its directives pair up.
          for (int32_t i = static_cast<int32_t>(open.back().first); i >= 0;
               i = found[static_cast<size_t>(i)].next)
            keep[static_cast<size_t>(i)] = true;
          open.pop_back();
        } else {
          open.back().second = index;
        }
      }
    }
    line = stop + 1;
  }
  // Only the directives that pair up stay, their links renumbered.
  std::vector<int32_t> new_index(found.size(), -1);
  std::vector<ConditionalDirective> paired;
  for (size_t i = 0; i < found.size(); ++i) {
    if (keep[i]) {
      new_index[i] = static_cast<int32_t>(paired.size());
      paired.push_back(found[i]);
    }
  }
  for (ConditionalDirective& directive : paired) {
    if (directive.next >= 0)
      directive.next = new_index[static_cast<size_t>(directive.next)];
  }
  return paired;
}

}  // namespace kletko
