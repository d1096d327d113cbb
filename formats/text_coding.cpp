#include "text_coding.h"

#include <array>
#include <cstring>

#include "capacity.h"
#include "label_codec.h"

namespace kletko {

namespace {

// " 0" .. " 255", formatted once in the text's character type: the coding of the largest
// matrix formats three million cells.
template <typename Char>
struct DigitTable {
  std::array<std::array<Char, 4>, kCodeCount> text{};
  std::array<uint8_t, kCodeCount> length{};

  DigitTable() {
    for (int code = 0; code < kCodeCount; ++code) {
      const QByteArray digits = ' ' + QByteArray::number(code);
      for (qsizetype i = 0; i < digits.size(); ++i)
        text[code][static_cast<size_t>(i)] = static_cast<Char>(digits[i]);
      length[code] = static_cast<uint8_t>(digits.size());
    }
  }
};

template <typename Char>
const DigitTable<Char>& Digits() {
  static const DigitTable<Char> table;
  return table;
}

// Where the digit coding takes its rows from: the document's matrix or a block.
struct DigitSource {
  int width;
  int height;
  int layer_count;
  const uint8_t* (*row)(const void* owner, int row, int layer);
  const void* owner;
};

DigitSource SourceOf(const Document& document) {
  const MatrixGeometry& geometry = document.Geometry();
  return {geometry.Width(), geometry.Height(), geometry.LayerCount(),
          [](const void* owner, int row, int layer) {
            return static_cast<const Document*>(owner)->Cells().Row(row, layer);
          },
          &document};
}

DigitSource SourceOf(const CellBlock& block) {
  return {block.Width(), block.Height(), block.LayerCount(),
          [](const void* owner, int row, int layer) {
            return static_cast<const CellBlock*>(owner)->Row(row - 1, layer - 1);
          },
          &block};
}

// The most characters the digit coding can take: " 255," per cell and CR LF per line.
qsizetype MaxDigitCodingSize(const DigitSource& source) {
  const qsizetype lines = qsizetype{source.height} * source.layer_count;
  return lines * (qsizetype{source.width} * 5 + 2);
}

// Writes the digit coding from `out` on (room for MaxDigitCodingSize characters, width at
// least 1) and returns the end of the text. The text is built straight in the character type
// the caller keeps, so the largest coding is written once and takes no second buffer.
template <typename Char>
Char* WriteDigitCoding(const DigitSource& source, Char* out) {
  const int width = source.width;
  const DigitTable<Char>& digits = Digits<Char>();
  for (int layer = 1; layer <= source.layer_count; ++layer) {
    for (int row = 1; row <= source.height; ++row) {
      const uint8_t* cells = source.row(source.owner, row, layer);
      for (int column = 0; column < width; ++column) {
        std::memcpy(out, digits.text[cells[column]].data(), 4 * sizeof(Char));
        out += digits.length[cells[column]];
        *out++ = Char{','};
      }
      --out;  // the last column ends its line instead of taking a comma
      *out++ = Char{'\r'};
      *out++ = Char{'\n'};
    }
  }
  return out;
}

QByteArray BuildDigitBytes(const DigitSource& source) {
  // Lines end at a row's last column: a matrix without columns has no lines at all.
  if (source.width <= 0)
    return {};
  QByteArray text(MaxDigitCodingSize(source), Qt::Uninitialized);
  const char* end = WriteDigitCoding(source, text.data());
  text.truncate(end - text.constData());
  return text;
}

// Each code's label as the characters the coding appends (zero bytes already left out).
struct LabelTable {
  std::array<QString, kCodeCount> text;

  explicit LabelTable(const SymbolTable& symbols) {
    for (int code = 0; code < kCodeCount; ++code)
      text[code] = LabelToText(symbols.LabelOf(code));
  }
};

QString BuildCharacterCoding(const Document& document) {
  const MatrixGeometry& geometry = document.Geometry();
  const int width = geometry.Width();
  const LabelTable labels(document.Symbols());

  // Size the text exactly first, so it is filled without reallocating.
  qsizetype total = 0;
  for (int layer = 1; layer <= geometry.LayerCount(); ++layer) {
    for (int row = 1; row <= geometry.Height(); ++row) {
      const uint8_t* cells = document.Cells().Row(row, layer);
      for (int column = 0; column < width; ++column)
        total += labels.text[cells[column]].size();
      total += 2;
    }
  }

  QString text(total, Qt::Uninitialized);
  QChar* out = text.data();
  for (int layer = 1; layer <= geometry.LayerCount(); ++layer) {
    for (int row = 1; row <= geometry.Height(); ++row) {
      const uint8_t* cells = document.Cells().Row(row, layer);
      for (int column = 0; column < width; ++column) {
        const QString& label = labels.text[cells[column]];
        std::memcpy(out, label.constData(), static_cast<size_t>(label.size()) * sizeof(QChar));
        out += label.size();
      }
      *out++ = QLatin1Char('\r');
      *out++ = QLatin1Char('\n');
    }
  }
  return text;
}

QString BuildDigitText(const Document& document) {
  const DigitSource source = SourceOf(document);
  QString text(MaxDigitCodingSize(source), Qt::Uninitialized);
  auto* begin = reinterpret_cast<char16_t*>(text.data());
  text.truncate(WriteDigitCoding(source, begin) - begin);
  return text;
}

}  // namespace

QByteArray BuildDigitCoding(const Document& document) {
  return BuildDigitBytes(SourceOf(document));
}

QByteArray BuildDigitCoding(const CellBlock& block) {
  return BuildDigitBytes(SourceOf(block));
}

QString BuildCodingText(const Document& document, int mode) {
  // Lines end at a row's last column: a matrix without columns has no lines at all.
  if (document.Geometry().Width() == 0)
    return {};
  switch (static_cast<CodingMode>(mode)) {
    case CodingMode::DigitSequence:
      return BuildDigitText(document);
    case CodingMode::CharacterSequence:
      return BuildCharacterCoding(document);
  }
  return {};
}

}  // namespace kletko
