#include "text_coding.h"

#include <array>
#include <cstring>

#include "capacity.h"
#include "label_codec.h"

namespace kletko {

namespace {

// " 0" .. " 255", formatted once: the coding of the largest matrix formats three million cells.
struct DigitTable {
  std::array<std::array<char, 4>, kCodeCount> text{};
  std::array<uint8_t, kCodeCount> length{};

  DigitTable() {
    for (int code = 0; code < kCodeCount; ++code) {
      const QByteArray digits = ' ' + QByteArray::number(code);
      std::memcpy(text[code].data(), digits.constData(), static_cast<size_t>(digits.size()));
      length[code] = static_cast<uint8_t>(digits.size());
    }
  }
};

const DigitTable& Digits() {
  static const DigitTable table;
  return table;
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

}  // namespace

QByteArray BuildDigitCoding(const Document& document) {
  const MatrixGeometry& geometry = document.Geometry();
  const int width = geometry.Width();
  if (width == 0)
    return {};
  const qsizetype lines = qsizetype{geometry.Height()} * geometry.LayerCount();
  // At most " 255," per cell and CR LF per line.
  QByteArray text(lines * (qsizetype{width} * 5 + 2), Qt::Uninitialized);
  char* out = text.data();
  const DigitTable& digits = Digits();
  for (int layer = 1; layer <= geometry.LayerCount(); ++layer) {
    for (int row = 1; row <= geometry.Height(); ++row) {
      const uint8_t* cells = document.Cells().Row(row, layer);
      for (int column = 0; column < width; ++column) {
        std::memcpy(out, digits.text[cells[column]].data(), 4);
        out += digits.length[cells[column]];
        *out++ = ',';
      }
      --out;  // the last column ends its line instead of taking a comma
      *out++ = '\r';
      *out++ = '\n';
    }
  }
  text.truncate(out - text.constData());
  return text;
}

QString BuildCodingText(const Document& document, int mode) {
  // Lines end at a row's last column: a matrix without columns has no lines at all.
  if (document.Geometry().Width() == 0)
    return {};
  switch (static_cast<CodingMode>(mode)) {
    case CodingMode::DigitSequence:
      return QString::fromLatin1(BuildDigitCoding(document));
    case CodingMode::CharacterSequence:
      return BuildCharacterCoding(document);
  }
  return {};
}

}  // namespace kletko
