#include "block_text_reader.h"

#include <algorithm>
#include <array>
#include <type_traits>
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

template <typename Char>
inline uint8_t ClassOf(Char c) {
  const auto unit = static_cast<std::make_unsigned_t<Char>>(c);
  return unit < 128 ? kClasses.of[unit] : uint8_t{kWordChar};
}

template <typename Char>
inline unsigned DigitValue(Char c) {
  return static_cast<unsigned>(static_cast<std::make_unsigned_t<Char>>(c)) - '0';
}

template <typename Char>
inline bool EndsToken(const Char* p, const Char* end) {
  return p == end || ClassOf(*p) == kSeparator || ClassOf(*p) == kLineBreak;
}

template <typename Char>
inline int HexValue(Char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Values above this mean "out of range" all the same; capping keeps the arithmetic small.
constexpr unsigned kValueCap = 4096;

QString WordText(const char16_t* begin, qsizetype size) {
  return QString::fromUtf16(begin, size);
}

QString WordText(const char* begin, qsizetype size) {
  return QString::fromUtf8(begin, size);
}

// One pass over the text. Codes go into a buffer sized for the most numbers the text can hold
// (each takes a digit and a separator), so the pass never reallocates. The position, the
// output and the line's count live in locals: written through a byte pointer, members would be
// read again after every code.
template <typename Char>
class TableReader {
 public:
  TableReader(const Char* begin, qsizetype size)
      : begin_(begin),
        end_(begin + size),
        codes_(static_cast<size_t>(std::min<qsizetype>(
            size / 2 + 1, qsizetype{kMaxBlockTextRows + 1} * kMaxBlockTextColumns))) {}

  BlockTextReading Read() {
    const Char* p = begin_;
    const Char* const end = end_;
    uint8_t* out = codes_.data();
    int on_line = 0;
    while (p != end) {
      const Char* const start = p;
      unsigned value = DigitValue(*p);
      if (value < 10) {
        ++p;
        if (value == 0 && IsHexPrefix(p)) {
          p = ReadHex(p + 1, value);
        } else {
          for (unsigned digit; p != end && (digit = DigitValue(*p)) < 10; ++p)
            value = std::min(value * 10 + digit, kValueCap);
        }
      } else if (*p == ' ' || *p == ',') {
        ++p;
        continue;
      } else if (ClassOf(*p) == kLineBreak) {
        if (!EndLine(on_line))
          return std::move(result_);
        p += (*p == '\r' && p + 1 != end && p[1] == '\n') ? 2 : 1;
        ++line_;
        on_line = 0;
        continue;
      } else if (ClassOf(*p) == kSeparator) {
        ++p;
        continue;
      } else if (ClassOf(*p) == kMinus && p + 1 != end && DigitValue(p[1]) < 10) {
        // Any number but 0 with a minus is out of range.
        bool nonzero = false;
        for (++p; p != end && DigitValue(*p) < 10; ++p)
          nonzero = nonzero || DigitValue(*p) != 0;
        value = nonzero ? kValueCap : 0;
      } else {
        return Refuse(BlockTextProblem::NotANumber, WordAt(start));
      }
      if (!EndsToken(p, end))
        return Refuse(BlockTextProblem::NotANumber, WordAt(start));
      if (value > 255)
        return Refuse(BlockTextProblem::OutOfRange, WordAt(start));
      if (on_line == kMaxBlockTextColumns)
        return Refuse(BlockTextProblem::TooManyNumbers, {});
      *out++ = static_cast<uint8_t>(value);
      ++on_line;
    }
    if (!EndLine(on_line))
      return std::move(result_);
    if (rows_ == 0)
      return Refuse(BlockTextProblem::NoNumber, {});
    codes_.resize(static_cast<size_t>(out - codes_.data()));
    result_.block = CellBlock(width_, rows_, 1, std::move(codes_));
    return std::move(result_);
  }

 private:
  // "x" or "X" followed by a hexadecimal digit, right after a 0.
  bool IsHexPrefix(const Char* p) const {
    return p + 1 < end_ && (*p == 'x' || *p == 'X') && HexValue(p[1]) >= 0;
  }

  const Char* ReadHex(const Char* p, unsigned& value) const {
    value = 0;
    for (int digit; p != end_ && (digit = HexValue(*p)) >= 0; ++p)
      value = std::min(value * 16 + static_cast<unsigned>(digit), kValueCap);
    return p;
  }

  // Closes the current line as a row of the table, or as a line without numbers.
  bool EndLine(int on_line) {
    if (on_line == 0) {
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
      width_ = on_line;
      first_line_ = line_;
    } else if (on_line != width_) {
      Refuse(BlockTextProblem::RaggedRow, {});
      result_.count = on_line;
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
  QString WordAt(const Char* start) const {
    constexpr qsizetype kShown = 30;
    const Char* stop = start;
    while (!EndsToken(stop, end_))
      ++stop;
    QString word = WordText(start, stop - start);
    if (word.size() > kShown)
      word = word.left(kShown) + QChar(0x2026);
    return word;
  }

  BlockTextReading Refuse(BlockTextProblem problem, QString word) {
    result_.problem = problem;
    result_.line = line_;
    result_.word = std::move(word);
    return result_;
  }

  const Char* const begin_;
  const Char* const end_;
  std::vector<uint8_t> codes_;
  int line_ = 1;
  int rows_ = 0;
  int width_ = 0;
  int first_line_ = 0;
  int line_without_numbers_ = 0;
  BlockTextReading result_;
};

template <typename Char>
bool HasDigit(const Char* begin, qsizetype size) {
  return std::any_of(begin, begin + size, [](Char c) { return DigitValue(c) < 10; });
}

template <typename Char>
BlockTextReading ReadTable(const Char* begin, qsizetype size) {
  BlockTextReading reading;
  if (!HasDigit(begin, size))
    reading.problem = BlockTextProblem::NoNumber;
  else if (size > kMaxBlockTextLength)
    reading.problem = BlockTextProblem::TooMuchText;
  else
    reading = TableReader<Char>(begin, size).Read();
  return reading;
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
  return ReadTable(text.utf16(), text.size());
}

BlockTextReading ReadBlockText(QByteArrayView utf8) {
  return ReadTable(utf8.data(), utf8.size());
}

QString BlockTextMessage(const BlockTextReading& reading) {
  const QString detail = Detail(reading);
  if (detail.isEmpty())
    return {};
  return QString::fromUtf8(texts::kBlockTextRefused) + QLatin1Char('\n') + detail;
}

}  // namespace kletko
