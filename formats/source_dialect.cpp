#include "source_dialect.h"

#include <array>

namespace kletko {

namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
    ++at;
  return at;
}

size_t SkipName(std::string_view text, size_t at) {
  while (at < text.size() && IsNameChar(text[at]))
    ++at;
  return at;
}

// `word` stands in the text as a word of its own, then blanks, a name (after `mut` in Rust),
// blanks and one of `then`: `let level =`, `let mut map:`, `fn main(`, `local map =`. A word
// in a comment's prose ("let the player") has no such sign after the name.
bool HasKeyword(std::string_view text, std::string_view word, std::string_view then) {
  for (size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + word.size())) {
    if (at > 0 && IsNameChar(text[at - 1]))
      continue;
    size_t q = at + word.size();
    const size_t name = SkipBlanks(text, q);
    if (name == q)
      continue;
    q = SkipName(text, name);
    if (q == name)
      continue;
    if (text.substr(name, q - name) == "mut")
      q = SkipName(text, SkipBlanks(text, q));
    q = SkipBlanks(text, q);
    if (q < text.size() && then.find(text[q]) != std::string_view::npos)
      return true;
  }
  return false;
}

// `[` and one of `types`, then `;`: a Rust array type. Looked for by the type, as a text may
// hold millions of `[`.
bool HasArrayType(std::string_view text, std::initializer_list<std::string_view> types) {
  for (const std::string_view type : types) {
    for (size_t at = text.find(type); at != std::string_view::npos;
         at = text.find(type, at + type.size())) {
      const size_t after = at + type.size();
      if (at > 0 && text[at - 1] == '[' && after < text.size() && text[after] == ';')
        return true;
    }
  }
  return false;
}

bool HasAny(std::string_view text, std::initializer_list<std::string_view> marks) {
  for (const std::string_view mark : marks) {
    if (text.find(mark) != std::string_view::npos)
      return true;
  }
  return false;
}

// `-- ` or `--[` as the first characters of a line: a Lua comment (C's decrement stands after a
// name, and a line of dashes in a C comment goes on with a dash).
bool HasLineComment(std::string_view text) {
  for (size_t at = text.find("--"); at != std::string_view::npos; at = text.find("--", at + 2)) {
    const char after = at + 2 < text.size() ? text[at + 2] : '\n';
    if (after != ' ' && after != '[' && after != '\t')
      continue;
    size_t before = at;
    while (before > 0 && (text[before - 1] == ' ' || text[before - 1] == '\t'))
      --before;
    if (before == 0 || text[before - 1] == '\n' || text[before - 1] == '\r')
      return true;
  }
  return false;
}

}  // namespace

SourceDialect DetectDialect(std::string_view text) {
  SourceDialect dialect;
  if (text.find_first_of("{[(") == std::string_view::npos) {
    dialect.zero_is_octal = false;
    return dialect;
  }
  dialect.lua = HasKeyword(text, "local", "=,") ||
                (HasLineComment(text) && text.find("= {") != std::string_view::npos);
  const bool rust = HasKeyword(text, "let", "=:") || HasKeyword(text, "fn", "(<") ||
                    HasAny(text, {": [[u8"}) ||
                    HasArrayType(text, {"u8", "i8", "u16", "i16", "u32", "i32", "usize"});
  const bool c_sharp = HasAny(text, {"int[,]", "new int[", "byte[,]", "new byte["});
  dialect.rust = rust;
  dialect.zero_is_octal = !(rust || c_sharp || dialect.lua);
  return dialect;
}

}  // namespace kletko
