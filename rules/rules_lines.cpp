#include "rules_lines.h"

#include <algorithm>

namespace kletko {
namespace {

// Whether bytes [begin, end) are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(const char* begin, const char* end) {
  const auto* p = reinterpret_cast<const unsigned char*>(begin);
  const auto* stop = reinterpret_cast<const unsigned char*>(end);
  while (p < stop) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
      ++p;
      continue;
    }
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0)
        low = 0xA0;
      if (lead == 0xED)
        high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0)
        low = 0x90;
      if (lead == 0xF4)
        high = 0x8F;
    } else {
      return false;
    }
    if (stop - p < length || p[1] < low || p[1] > high)
      return false;
    for (int i = 2; i < length; ++i) {
      if (p[i] < 0x80 || p[i] > 0xBF)
        return false;
    }
    p += length;
  }
  return true;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words of one line's bytes, up to a comment.
std::vector<QString> WordsOf(const char* begin, const char* end) {
  std::vector<QString> words;
  const char* p = begin;
  const auto flush = [&](const char* from, const char* to) {
    if (to > from)
      words.push_back(QString::fromUtf8(from, to - from));
  };
  const char* word = nullptr;
  while (p < end && *p != '#') {
    if (IsBlank(*p)) {
      if (word != nullptr)
        flush(word, p);
      word = nullptr;
      ++p;
      continue;
    }
    const bool arrow = *p == '-' && p + 1 < end && p[1] == '>';
    if (arrow || *p == '=') {
      if (word != nullptr)
        flush(word, p);
      word = nullptr;
      const int length = arrow ? 2 : 1;
      flush(p, p + length);
      p += length;
      continue;
    }
    if (word == nullptr)
      word = p;
    ++p;
  }
  if (word != nullptr)
    flush(word, p);
  return words;
}

}  // namespace

RulesLines SplitRulesLines(const QByteArray& text) {
  RulesLines result;
  const char* data = text.constData();
  const char* end = data + text.size();
  const char* p = data;
  if (text.startsWith("\xEF\xBB\xBF"))
    p += 3;
  int number = 0;
  while (p < end) {
    ++number;
    const char* line_end = p;
    while (line_end < end && *line_end != '\n')
      ++line_end;
    if (line_end - data > kMaxRulesFileBytes) {
      result.error =
          RulesError{number, RulesProblem::FileTooLarge, {QString::number(kMaxRulesFileBytes)}};
      return result;
    }
    if (!IsUtf8(p, line_end) || std::find(p, line_end, '\0') != line_end) {
      result.error = RulesError{number, RulesProblem::NotUtf8, {}};
      return result;
    }
    std::vector<QString> words = WordsOf(p, line_end);
    if (!words.empty())
      result.lines.push_back({number, std::move(words)});
    p = line_end < end ? line_end + 1 : end;
  }
  return result;
}

}  // namespace kletko
