/*
 * Splits a rules file's bytes into numbered lines of words. Every line is first checked as bytes
 * against the size limit, UTF-8 and NUL bytes; only then is the whole text decoded once into
 * result.text. The words are views into that string, so they hold only while it lives unchanged.
 * Line numbers count every line, blank or comment, so errors name the file's own line, though
 * lines without words are left out.
 */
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
    // The bounds follow UTF-8: second-byte limits reject overlong forms after E0 and F0,
    // surrogates after ED and code points past U+10FFFF after F4. Leads C0, C1 and F5 up are
    // refused outright, so E0 80 80 fails.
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
    // The length is checked before p[1] is read, so a sequence cut off by the line's end fails
    // instead of reading past it.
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

bool IsBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
         c == QLatin1Char('\v') || c == QLatin1Char('\f');
}

// The words of one line, up to a comment.
std::vector<QStringView> WordsOf(QStringView line) {
  std::vector<QStringView> words;
  qsizetype word = -1;
  const auto flush = [&](qsizetype from, qsizetype to) {
    if (to > from)
      words.push_back(line.mid(from, to - from));
  };
  qsizetype i = 0;
  // '#' ends the words anywhere, even inside one: "a#b" yields "a". "->" and "=" are words of
  // their own without spaces, so "x->3" yields "x", "->", "3". A '-' not followed by '>' stays in
  // its word, as in "-5".
  for (; i < line.size() && line[i] != QLatin1Char('#'); ++i) {
    const QChar c = line[i];
    if (IsBlank(c)) {
      if (word >= 0)
        flush(word, i);
      word = -1;
      continue;
    }
    const bool arrow =
        c == QLatin1Char('-') && i + 1 < line.size() && line[i + 1] == QLatin1Char('>');
    if (arrow || c == QLatin1Char('=')) {
      if (word >= 0)
        flush(word, i);
      word = -1;
      const qsizetype length = arrow ? 2 : 1;
      flush(i, i + length);
      i += length - 1;
      continue;
    }
    if (word < 0)
      word = i;
  }
  if (word >= 0)
    flush(word, i);
  return words;
}

}  // namespace

RulesLines SplitRulesLines(const QByteArray& text) {
  RulesLines result;
  const char* data = text.constData();
  const char* end = data + text.size();
  const char* start = data;
  // A leading three-byte mark is dropped before lines are counted and decoded.
  if (text.startsWith("\xEF\xBB\xBF"))
    start += 3;
  // The bytes first: every line within the size and UTF-8.
  int number = 0;
  for (const char* p = start; p < end;) {
    ++number;
    const char* line_end = std::find(p, end, '\n');
    // Measured from the buffer's start, mark included; the error names the line whose end passes
    // the limit.
    if (line_end - data > kMaxRulesFileBytes) {
      result.error =
          RulesError{number, RulesProblem::FileTooLarge, {QString::number(kMaxRulesFileBytes)}};
      return result;
    }
    if (!IsUtf8(p, line_end) || std::find(p, line_end, '\0') != line_end) {
      result.error = RulesError{number, RulesProblem::NotUtf8, {}};
      return result;
    }
    p = line_end < end ? line_end + 1 : end;
  }
  // Then the words, as views of the text decoded once.
  result.text = QString::fromUtf8(start, end - start);
  const QStringView all(result.text);
  number = 0;
  for (qsizetype p = 0; p < all.size();) {
    ++number;
    qsizetype line_end = all.indexOf(QLatin1Char('\n'), p);
    if (line_end < 0)
      line_end = all.size();
    std::vector<QStringView> words = WordsOf(all.mid(p, line_end - p));
    if (!words.empty())
      result.lines.push_back({number, std::move(words)});
    p = line_end + 1;
  }
  return result;
}

}  // namespace kletko
