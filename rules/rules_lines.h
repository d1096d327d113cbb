#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "rules_error.h"

namespace kletko {

// The most bytes a rules file may hold; a larger one is refused at the line that crosses it.
inline constexpr qsizetype kMaxRulesFileBytes = 1024 * 1024;

// One line of a rules file as words: blanks and tabs separate words, "#" starts a comment, and
// "=" and "->" are words of their own even when written against their neighbours. The words
// are views of the text that RulesLines holds.
struct RulesLine {
  int number = 0;
  std::vector<QStringView> words;
};

struct RulesLines {
  QString text;                  // the whole file, decoded once
  std::vector<RulesLine> lines;  // only the lines that hold words
  std::optional<RulesError> error;
};

// Splits a rules file's text into lines of words: a byte order mark at the start is skipped,
// lines end with LF or CR LF, and every line must be UTF-8.
RulesLines SplitRulesLines(const QByteArray& text);

}  // namespace kletko
