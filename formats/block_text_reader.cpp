/*
 * Turns clipboard text into a block reading, and a refused reading into a message for the user.
 * Both ReadBlockText forms hand UTF-8 text and a length limit to ReadSourceForms and keep only its
 * reading. RefuseBlockTextEarly runs cheap checks before any parse, in a fixed order: UTF-16
 * first, then no ASCII digit (looking for a digit of another script to name), then length.
 * BlockTextMessage puts a general refusal line above the text that Detail builds for the problem
 * by filling its template with the reading's line, words and counts.
 */
#include "block_text_reader.h"

#include <algorithm>

#include "block_texts.h"
#include "source_forms.h"

namespace kletko {

namespace {

bool HasAsciiDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The characters that bound the word shown around a foreign digit: blanks, separators and
// brackets.
bool EndsWord(QChar c) {
  return c.isSpace() || c == u',' || c == u';' || c == u'{' || c == u'}' || c == u'[' ||
         c == u']' || c == u'(' || c == u')';
}

// The first digit of another script in a text without digits 0-9, with the word around it.
std::optional<BlockTextReading> FirstForeignDigit(std::string_view text) {
  // Only bytes at 0x80 or above can be part of a non-ASCII character, so a pure ASCII text is
  // refused without decoding it.
  if (std::none_of(text.begin(), text.end(),
                   [](char c) { return static_cast<uint8_t>(c) >= 0x80; }))
    return std::nullopt;
  const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  int line = 1;
  for (qsizetype i = 0; i < decoded.size(); ++i) {
    const QChar c = decoded[i];
    if (c == u'\n' || (c == u'\r' && (i + 1 == decoded.size() || decoded[i + 1] != u'\n')))
      ++line;
    char32_t code = c.unicode();
    // A digit beyond the 16-bit range comes as a surrogate pair and is joined so its category is
    // that of the whole code point; the low half, on the next pass, is no decimal digit by itself.
    if (c.isHighSurrogate() && i + 1 < decoded.size() && decoded[i + 1].isLowSurrogate())
      code = QChar::surrogateToUcs4(c, decoded[i + 1]);
    // ASCII codes are passed over, since the caller has already found no digit 0-9 among them.
    if (code <= 127 || QChar::category(code) != QChar::Number_DecimalDigit)
      continue;
    // The word is widened left and right up to the nearest EndsWord character.
    qsizetype start = i;
    while (start > 0 && !EndsWord(decoded[start - 1]))
      --start;
    qsizetype stop = i;
    while (stop < decoded.size() && !EndsWord(decoded[stop]))
      ++stop;
    constexpr qsizetype kShown = 30;
    BlockTextReading reading;
    reading.problem = BlockTextProblem::ForeignDigit;
    reading.line = line;
    reading.word = decoded.mid(start, stop - start);
    // A word of more than 30 characters is cut to its first 30 and an ellipsis.
    if (reading.word.size() > kShown)
      reading.word = reading.word.left(kShown) + QChar(0x2026);
    return reading;
  }
  return std::nullopt;
}

// Only the reading is kept from what ReadSourceForms returns.
BlockTextReading ReadText(std::string_view text, qsizetype max_length, const SourceNames& given) {
  return ReadSourceForms(text, max_length, given, false).reading;
}

// A count with its noun in the form the count takes: `one` (1, 21), `few` (2-4, 22) or `many`.
QString CountWithNoun(int count, const char* one, const char* few, const char* many) {
  // The noun follows the last two digits: 21 has ones 1 and tens 21, so `one`; 11 has tens 11, so
  // `many`; 22 gives `few`; 112 has tens 12, so `many`.
  const int tens = count % 100;
  const int ones = count % 10;
  const char* noun = many;
  if (ones == 1 && tens != 11)
    noun = one;
  else if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
    noun = few;
  return QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(noun);
}

QString CountOfNumbers(int count) {
  return CountWithNoun(count, texts::kNumberOne, texts::kNumberFew, texts::kNumberMany);
}

// None and NoNumber give an empty text, which makes BlockTextMessage empty: a text that is no
// table at all is not reported as an error.
QString Detail(const BlockTextReading& r) {
  const auto text = [](const char* utf8) { return QString::fromUtf8(utf8); };
  using P = BlockTextProblem;
  switch (r.problem) {
    case P::None:
    case P::NoNumber:
      return {};
    case P::TooMuchText:
      return text(texts::kBlockTextTooLong);
    case P::TooManyTokens:
      return text(texts::kBlockTextTooManyTokens).arg(r.line);
    case P::NotANumber:
      return text(texts::kBlockTextNotANumber).arg(r.line).arg(r.word);
    case P::ForeignDigit:
      return text(texts::kBlockTextForeignDigit).arg(r.line).arg(r.word);
    case P::OutOfRange:
      return text(texts::kBlockTextOutOfRange).arg(r.line).arg(r.word);
    case P::NameNotDefined:
      return text(texts::kBlockTextNameNotDefined).arg(r.line).arg(r.word);
    case P::NameWithoutValue:
      // An empty `other_word` means the #define itself gives no value; otherwise it names the name
      // inside that #define which has none.
      if (r.other_word.isEmpty())
        return text(texts::kBlockTextNameWithoutValue).arg(r.line).arg(r.word).arg(r.first_line);
      return text(texts::kBlockTextNameOfUnknown)
          .arg(r.line)
          .arg(r.word)
          .arg(r.first_line)
          .arg(r.other_word);
    case P::NameOutOfRange:
      return text(texts::kBlockTextNameOutOfRange).arg(r.line).arg(r.word).arg(r.value);
    case P::EmptyField:
      return text(texts::kBlockTextEmptyField).arg(r.line);
    case P::TooManyNumbers:
      return text(texts::kBlockTextTooManyNumbers).arg(r.line);
    case P::TooManyRows:
      return text(texts::kBlockTextTooManyRows).arg(r.line);
    case P::RaggedRow:
      return text(texts::kBlockTextRagged)
          .arg(r.line)
          .arg(CountOfNumbers(r.count))
          .arg(r.first_line)
          .arg(r.expected);
    case P::CellOutsideRows:
      return text(texts::kBlockTextCellOutsideRows).arg(r.line).arg(r.word);
    case P::LayerSize:
      return text(texts::kBlockTextLayerSize)
          .arg(r.line)
          .arg(r.count)
          .arg(r.height)
          .arg(r.first_line)
          .arg(r.expected)
          .arg(r.expected_height);
    case P::TooManyLayers:
      return text(texts::kBlockTextTooManyLayers).arg(r.line);
    case P::UnmatchedBracket:
      return text(texts::kBlockTextUnmatchedBracket).arg(r.line).arg(r.word);
    case P::WrongBracket:
      return text(texts::kBlockTextWrongBracket)
          .arg(r.line)
          .arg(r.word)
          .arg(r.other_word)
          .arg(r.first_line);
    case P::UnclosedBracket:
      return text(texts::kBlockTextUnclosedBracket).arg(r.line).arg(r.word);
    case P::BadOctal:
      return text(texts::kBlockTextBadOctal).arg(r.line).arg(r.word);
    case P::NameCycle:
      return text(texts::kBlockTextNameCycle).arg(r.line).arg(r.word).arg(r.first_line);
    case P::Utf16:
      return text(texts::kBlockTextUtf16);
    case P::NotUtf8:
      return text(texts::kBlockTextNotUtf8).arg(r.line);
    case P::RaggedString:
      return text(texts::kBlockTextRaggedString)
          .arg(r.line)
          .arg(r.word)
          .arg(CountWithNoun(r.count, texts::kCharacterOne, texts::kCharacterFew,
                             texts::kCharacterMany))
          .arg(r.first_line)
          .arg(r.expected);
    case P::NotAscii:
      return text(texts::kBlockTextNotAscii).arg(r.line).arg(r.word);
  }
  // A problem value outside the enum's cases gets no message.
  return {};
}

// UTF-16 by its byte order mark, or by the zero bytes that stand beside every ASCII character.
bool LooksLikeUtf16(std::string_view text) {
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
    return true;
  const size_t looked = std::min<size_t>(text.size(), 4096) & ~size_t{1};
  size_t zeros = 0;
  for (size_t i = 0; i < looked; ++i)
    zeros += text[i] == '\0' ? 1 : 0;
  return looked >= 4 && zeros * 4 >= looked;
}

}  // namespace

// UTF-16 is checked before digits because its ASCII digits are still single bytes that
// HasAsciiDigit would find. A text that is too long but has no digit is reported as NoNumber or
// ForeignDigit, not TooMuchText.
std::optional<BlockTextReading> RefuseBlockTextEarly(std::string_view text, qsizetype max_length) {
  if (LooksLikeUtf16(text)) {
    BlockTextReading reading;
    reading.problem = BlockTextProblem::Utf16;
    return reading;
  }
  if (!HasAsciiDigit(text)) {
    if (std::optional<BlockTextReading> foreign = FirstForeignDigit(text))
      return foreign;
    BlockTextReading reading;
    reading.problem = BlockTextProblem::NoNumber;
    return reading;
  }
  if (static_cast<qsizetype>(text.size()) > max_length) {
    BlockTextReading reading;
    reading.problem = BlockTextProblem::TooMuchText;
    return reading;
  }
  return std::nullopt;
}

// A text refused only for having no digit may still be a table of names when the caller gives
// values for names and the text is within the limit.
bool MayBeTableOfNames(const BlockTextReading& refused, std::string_view text, qsizetype max_length,
                       const SourceNames& given) {
  return refused.problem == BlockTextProblem::NoNumber && !given.IsEmpty() &&
         static_cast<qsizetype>(text.size()) <= max_length;
}

void NoteGivenValue(BlockTextReading& reading, const SourceNames& given) {
  // The reader knows the values of the text's own #defines; 0 is never out of range.
  if (reading.problem == BlockTextProblem::NameOutOfRange && reading.value == 0) {
    // When `given` has no value for the name either, the value stays 0.
    if (const std::optional<int64_t> value = given.ValueOf(reading.word.toStdString()))
      reading.value = *value;
  }
}

BlockTextReading ReadBlockText(QStringView text, const SourceNames& given) {
  // For a text of at most the limit in characters, the byte limit is raised to its UTF-8 size: 10
  // million two-byte characters are 20 million bytes, and the limit becomes 20 million instead of
  // 16 MiB. A longer text keeps 16 MiB and is refused.
  const QByteArray utf8 = text.toUtf8();
  // The limit counts characters here, as the text came.
  const qsizetype limit = text.size() <= kMaxBlockTextLength
                              ? std::max<qsizetype>(kMaxBlockTextLength, utf8.size())
                              : kMaxBlockTextLength;
  return ReadText(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), limit,
                  given);
}

BlockTextReading ReadBlockText(QByteArrayView utf8, const SourceNames& given) {
  // Bytes from the clipboard are held to the limit in bytes, with no raising.
  return ReadText(std::string_view(utf8.data(), static_cast<size_t>(utf8.size())),
                  kMaxBlockTextLength, given);
}

QString BlockTextMessage(const BlockTextReading& reading) {
  const QString detail = Detail(reading);
  if (detail.isEmpty())
    return {};
  // The general refusal line comes first, the detail on the next line.
  return QString::fromUtf8(texts::kBlockTextRefused) + QLatin1Char('\n') + detail;
}

}  // namespace kletko
