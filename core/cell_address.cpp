/*
 * Parses a typed cell address and checks it against a MatrixSize. The address is either "@N"
 * (decimal) or "0xN" (hex), an offset counted across all cells layer by layer and row by row, or
 * two or three numbers for column, row and optional layer. A line is first checked for form and
 * only then against the size, so a malformed line gets the format refusal even when the matrix has
 * no cells. Refusals name the value as typed and the valid range, and CellAddressRanges builds the
 * same ranges as a hint.
 */
#include "cell_address.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace kletko {

namespace {

constexpr char kBadLine[] =
    "Напишите столбец и строку («X Y» или «X, Y»), слой третьим числом, или смещение в "
    "бинарном файле («@N» или «0xHEX»)";
constexpr char kNoCells[] = "В матрице нет ячеек";
constexpr char kNoColumn[] = "Столбца %1 нет: столбцы %2";
constexpr char kNoRow[] = "Строки %1 нет: строки %2";
constexpr char kNoLayer[] = "Слоя %1 нет: слои %2";
constexpr char kNoOffset[] = "Смещения %1 нет: смещения %2";
constexpr char kPlaces[] = "%1: %2, %3: %4, %5: %6";
constexpr char kColumnsWord[] = "Столбцы";
constexpr char kColumnWord[] = "Столбец";
constexpr char kRowsWord[] = "строки";
constexpr char kRowWord[] = "строка";
constexpr char kLayersWord[] = "слои";
constexpr char kLayerWord[] = "слой";
constexpr char kOffsets[] = "Смещение в бинарном файле: %1 (%2)";

// Numbers are read up to this value; any larger one is outside every matrix all the same.
constexpr qint64 kHuge = qint64{1} << 40;

QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

QString Hex(qint64 value) {
  // Upper-case digits after a lower-case prefix: 255 becomes "0xFF".
  return QStringLiteral("0x") + QString::number(value, 16).toUpper();
}

// "a–b", or "a" alone when the range holds one value.
QString Range(qint64 first, qint64 last, QString (*show)(qint64)) {
  // QChar(0x2013) is the en dash.
  return first == last ? show(first) : show(first) + QChar(0x2013) + show(last);
}

QString Decimal(qint64 value) {
  return QString::number(value);
}

// Only ASCII digits count, so digits of other scripts end a number.
int DigitValue(QChar c, int base) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9')
    return u - u'0';
  if (base == 16 && u >= u'a' && u <= u'f')
    return u - u'a' + 10;
  if (base == 16 && u >= u'A' && u <= u'F')
    return u - u'A' + 10;
  return -1;
}

// A number as typed, and its value (read up to kHuge).
struct Number {
  qint64 value = 0;
  QString text;
};

// Reads the digits of a number from `pos` on; nothing when there is none.
std::optional<Number> ReadNumber(const QString& text, qsizetype& pos, int base) {
  qint64 value = 0;
  const qsizetype start = pos;
  // Stops at the first character that is not a digit and leaves pos there for the caller.
  for (int digit; pos < text.size() && (digit = DigitValue(text[pos], base)) >= 0; ++pos)
    value = std::min(value * base + digit, kHuge);
  if (pos == start)
    return std::nullopt;
  return Number{value, text.mid(start, pos - start)};
}

// A whole line that is one number after a prefix, or nothing. "@ N" may have blanks after the
// sign; "0x" is one word with its digits.
std::optional<Number> Offset(const QString& line, qsizetype prefix, int base) {
  // Only the decimal form is trimmed, so "@ 12" is read but "0x 1F" is refused.
  const QString text = base == 10 ? line.mid(prefix).trimmed() : line.mid(prefix);
  qsizetype pos = 0;
  std::optional<Number> number = ReadNumber(text, pos, base);
  if (pos != text.size() || !number)
    return std::nullopt;
  // The whole line replaces the digits, so a refusal quotes "@12" or "0x1F" as typed.
  number->text = line;
  return number;
}

bool IsSeparatorMark(QChar c) {
  // A comma, or the "x" of the status bar's read-out (Latin or Cyrillic, or the sign).
  return c == u',' || c == u'x' || c == u'X' || c == u'х' || c == u'Х' || c == u'×';
}

// Two or three numbers with blanks or one separator mark between them; nothing otherwise.
std::optional<std::vector<Number>> Numbers(const QString& text) {
  std::vector<Number> numbers;
  qsizetype pos = 0;
  while (true) {
    std::optional<Number> number = ReadNumber(text, pos, 10);
    if (!number)
      return std::nullopt;
    numbers.push_back(std::move(*number));
    if (pos == text.size())
      break;
    const qsizetype before = pos;
    // Accepts "3 4", "3,4" and "3 x 4", but "3,,4" fails: after one mark the next character must
    // begin a number.
    while (pos < text.size() && text[pos].isSpace())
      ++pos;
    if (pos < text.size() && IsSeparatorMark(text[pos])) {
      ++pos;
      while (pos < text.size() && text[pos].isSpace())
        ++pos;
    } else if (pos == before) {
      return std::nullopt;
    }
  }
  if (numbers.size() < 2 || numbers.size() > 3)
    return std::nullopt;
  return numbers;
}

CellAddressResult Refused(const QString& error) {
  return {std::nullopt, error};
}

// The offset is (layer − 1)·w·h + (row − 1)·w + (column − 1). For example, with 10×5×2 and offset
// 57: 50 cells a layer, 7 within the layer, so column 8, row 1, layer 2. Offsets are never
// negative, because ReadNumber reads no sign.
CellAddressResult FromOffset(const Number& offset, const MatrixSize& size) {
  const qint64 layer_cells = qint64{size.width} * size.height;
  const qint64 cells = layer_cells * size.layers;
  if (offset.value >= cells) {
    return Refused(
        Text(kNoOffset).arg(offset.text, Range(0, cells - 1, Decimal) + QStringLiteral(" (") +
                                             Range(0, cells - 1, Hex) + QLatin1Char(')')));
  }
  const qint64 in_layer = offset.value % layer_cells;
  return {CellAddress{static_cast<int>(in_layer % size.width) + 1,
                      static_cast<int>(in_layer / size.width) + 1,
                      static_cast<int>(offset.value / layer_cells) + 1},
          {}};
}

CellAddressResult FromNumbers(const std::vector<Number>& numbers, const MatrixSize& size) {
  const struct {
    const char* refusal;
    int last;
  } axes[] = {{kNoColumn, size.width}, {kNoRow, size.height}, {kNoLayer, size.layers}};
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i].value < 1 || numbers[i].value > axes[i].last)
      return Refused(Text(axes[i].refusal).arg(numbers[i].text, Range(1, axes[i].last, Decimal)));
  }
  CellAddress address{static_cast<int>(numbers[0].value), static_cast<int>(numbers[1].value),
                      std::nullopt};
  // Without a third number the layer stays empty.
  if (numbers.size() == 3)
    address.layer = static_cast<int>(numbers[2].value);
  return {address, {}};
}

bool HasCells(const MatrixSize& size) {
  return size.width > 0 && size.height > 0 && size.layers > 0;
}

}  // namespace

CellAddressResult ParseCellAddress(const QString& line, const MatrixSize& size) {
  const QString text = line.trimmed();
  std::optional<Number> offset;
  std::optional<std::vector<Number>> numbers;
  if (text.startsWith(u'@'))
    offset = Offset(text, 1, 10);
  else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    offset = Offset(text, 2, 16);
  else
    numbers = Numbers(text);
  if (!offset && !numbers)
    return Refused(Text(kBadLine));
  if (!HasCells(size))
    return Refused(Text(kNoCells));
  return offset ? FromOffset(*offset, size) : FromNumbers(*numbers, size);
}

QString CellAddressRanges(const MatrixSize& size) {
  if (!HasCells(size))
    return Text(kNoCells);
  const auto word = [](int last, const char* many, const char* one) {
    // The singular word is used when an axis holds one value, matching Range showing one number.
    return Text(last == 1 ? one : many);
  };
  const qint64 last_offset = qint64{size.width} * size.height * size.layers - 1;
  return Text(kPlaces).arg(
             word(size.width, kColumnsWord, kColumnWord), Range(1, size.width, Decimal),
             word(size.height, kRowsWord, kRowWord), Range(1, size.height, Decimal),
             word(size.layers, kLayersWord, kLayerWord), Range(1, size.layers, Decimal)) +
         QLatin1Char('\n') +
         Text(kOffsets).arg(Range(0, last_offset, Decimal), Range(0, last_offset, Hex));
}

}  // namespace kletko
