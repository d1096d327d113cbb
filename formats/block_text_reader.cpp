#include "block_text_reader.h"

#include <algorithm>
#include <array>
#include <vector>

#include "block_texts.h"

namespace kletko {

namespace {

enum CharClass : uint8_t { kWordChar, kSeparator, kDigit, kLineBreak, kMinus };

struct CharClasses {
  std::array<uint8_t, 128> of{};

  CharClasses() {
    for (char c : {',', ';', ' ', '\t', '{', '}', '[', ']'})
      of[static_cast<uint8_t>(c)] = kSeparator;
    for (char c = '0'; c <= '9'; ++c)
      of[static_cast<uint8_t>(c)] = kDigit;
    of['\r'] = kLineBreak;
    of['\n'] = kLineBreak;
    of['-'] = kMinus;
  }
};

const CharClasses kClasses;

inline uint8_t ClassOf(char16_t c) {
  return c < 128 ? kClasses.of[c] : uint8_t{kWordChar};
}

inline bool EndsToken(const char16_t* p, const char16_t* end) {
  return p == end || ClassOf(*p) == kSeparator || ClassOf(*p) == kLineBreak;
}

inline int HexValue(char16_t c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Values above this mean "out of range" all the same; capping keeps the arithmetic small.
constexpr int kValueCap = 4096;

class TableReader {
 public:
  explicit TableReader(QStringView text)
      : begin_(text.utf16()), end_(text.utf16() + text.size()), p_(begin_) {
    codes_.reserve(static_cast<size_t>(std::min<qsizetype>(
        text.size() / 2 + 1, qsizetype{kMaxBlockTextRows} * kMaxBlockTextColumns)));
  }

  BlockTextReading Read() {
    while (true) {
      if (p_ == end_ || ClassOf(*p_) == kLineBreak) {
        if (!EndLine())
          return std::move(result_);
        if (p_ == end_)
          break;
        p_ += (*p_ == '\r' && p_ + 1 != end_ && p_[1] == '\n') ? 2 : 1;
        ++line_;
        on_line_ = 0;
        continue;
      }
      switch (ClassOf(*p_)) {
        case kSeparator:
          ++p_;
          break;
        case kDigit:
          if (!ReadNumber(false))
            return std::move(result_);
          break;
        case kMinus:
          if (p_ + 1 != end_ && ClassOf(p_[1]) == kDigit) {
            if (!ReadNumber(true))
              return std::move(result_);
            break;
          }
          [[fallthrough]];
        default:
          return Refuse(BlockTextProblem::NotANumber, WordAt(p_));
      }
    }
    if (rows_ == 0)
      return Refuse(BlockTextProblem::NoNumber, {});
    result_.block = CellBlock(width_, rows_, 1, std::move(codes_));
    return std::move(result_);
  }

 private:
  // A number from p_ on, the minus sign included when `negative`. Returns false on a problem.
  bool ReadNumber(bool negative) {
    const char16_t* start = p_;
    if (negative)
      ++p_;
    int value = 0;
    if (!negative && p_[0] == '0' && p_ + 2 < end_ && (p_[1] == 'x' || p_[1] == 'X') &&
        HexValue(p_[2]) >= 0) {
      p_ += 2;
      for (int digit; p_ != end_ && (digit = HexValue(*p_)) >= 0; ++p_)
        value = std::min(value * 16 + digit, kValueCap);
    } else {
      for (; p_ != end_ && ClassOf(*p_) == kDigit; ++p_)
        value = std::min(value * 10 + (*p_ - '0'), kValueCap);
    }
    if (!EndsToken(p_, end_)) {
      Refuse(BlockTextProblem::NotANumber, WordAt(start));
      return false;
    }
    if (value > 255 || (negative && value != 0)) {
      Refuse(BlockTextProblem::OutOfRange, WordAt(start));
      return false;
    }
    if (on_line_ == kMaxBlockTextColumns) {
      Refuse(BlockTextProblem::TooManyNumbers, {});
      return false;
    }
    codes_.push_back(static_cast<uint8_t>(value));
    ++on_line_;
    return true;
  }

  // Closes the current line as a row of the table, or as a line without numbers.
  bool EndLine() {
    if (on_line_ == 0) {
      if (rows_ > 0 && line_without_numbers_ == 0)
        line_without_numbers_ = line_;
      return true;
    }
    if (line_without_numbers_ != 0) {
      result_.line = line_without_numbers_;
      result_.problem = BlockTextProblem::LineWithoutNumbers;
      return false;
    }
    if (rows_ == 0) {
      width_ = on_line_;
      first_line_ = line_;
    } else if (on_line_ != width_) {
      Refuse(BlockTextProblem::RaggedRow, {});
      result_.count = on_line_;
      result_.expected = width_;
      result_.first_line = first_line_;
      return false;
    }
    if (++rows_ > kMaxBlockTextRows) {
      Refuse(BlockTextProblem::TooManyRows, {});
      return false;
    }
    return true;
  }

  // The word that starts at `start`, up to the next separator or line end, shortened when long.
  QString WordAt(const char16_t* start) const {
    constexpr qsizetype kShown = 30;
    const char16_t* stop = start;
    while (!EndsToken(stop, end_))
      ++stop;
    QString word = QString::fromUtf16(start, std::min<qsizetype>(stop - start, kShown));
    if (stop - start > kShown)
      word += QChar(0x2026);
    return word;
  }

  BlockTextReading Refuse(BlockTextProblem problem, QString word) {
    result_.problem = problem;
    result_.line = line_;
    result_.word = std::move(word);
    return result_;
  }

  const char16_t* begin_;
  const char16_t* end_;
  const char16_t* p_;
  std::vector<uint8_t> codes_;
  int line_ = 1;
  int on_line_ = 0;
  int rows_ = 0;
  int width_ = 0;
  int first_line_ = 0;
  int line_without_numbers_ = 0;
  BlockTextReading result_;
};

bool HasDigit(QStringView text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; });
}

QString CountOfNumbers(int count) {
  const int tens = count % 100;
  const int ones = count % 10;
  const char* noun = texts::kNumberMany;
  if (ones == 1 && tens != 11)
    noun = texts::kNumberOne;
  else if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
    noun = texts::kNumberFew;
  return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(noun);
}

QString Detail(const BlockTextReading& reading) {
  const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
  switch (reading.problem) {
    case BlockTextProblem::None:
    case BlockTextProblem::NoNumber:
      return {};
    case BlockTextProblem::TooMuchText:
      return text(texts::kBlockTextTooLong);
    case BlockTextProblem::NotANumber:
      return text(texts::kBlockTextNotANumber).arg(reading.line).arg(reading.word);
    case BlockTextProblem::OutOfRange:
      return text(texts::kBlockTextOutOfRange).arg(reading.line).arg(reading.word);
    case BlockTextProblem::TooManyNumbers:
      return text(texts::kBlockTextTooManyNumbers).arg(reading.line);
    case BlockTextProblem::TooManyRows:
      return text(texts::kBlockTextTooManyRows).arg(reading.line);
    case BlockTextProblem::RaggedRow:
      return text(texts::kBlockTextRagged)
          .arg(reading.line)
          .arg(CountOfNumbers(reading.count))
          .arg(reading.first_line)
          .arg(reading.expected);
    case BlockTextProblem::LineWithoutNumbers:
      return text(texts::kBlockTextLineWithoutNumbers).arg(reading.line);
  }
  return {};
}

}  // namespace

BlockTextReading ReadBlockText(QStringView text) {
  if (!HasDigit(text)) {
    BlockTextReading none;
    none.problem = BlockTextProblem::NoNumber;
    return none;
  }
  if (text.size() > kMaxBlockTextLength) {
    BlockTextReading too_long;
    too_long.problem = BlockTextProblem::TooMuchText;
    return too_long;
  }
  return TableReader(text).Read();
}

QString BlockTextMessage(const BlockTextReading& reading) {
  const QString detail = Detail(reading);
  if (detail.isEmpty())
    return {};
  return QString::fromUtf8(texts::kBlockTextRefused) + QLatin1Char('\n') + detail;
}

}  // namespace kletko
