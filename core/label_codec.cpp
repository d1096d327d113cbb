#include "label_codec.h"

#include <QHash>
#include <QStringDecoder>
#include <array>

namespace kletko {

namespace {

// Both directions of Windows-1251, built once from Qt's converter. Looking code points up
// ourselves lets a character with no code become "?" rather than the converter's own
// substitute byte.
struct Cp1251Tables {
  std::array<char32_t, 256> to_unicode{};
  QHash<char32_t, uint8_t> from_unicode;

  Cp1251Tables() {
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
      all[b] = static_cast<char>(b);
    QStringDecoder decoder("windows-1251");
    const QString text = decoder.decode(all);
    const QList<uint> code_points = text.toUcs4();
    for (int b = 0; b < 256 && b < code_points.size(); ++b) {
      to_unicode[b] = code_points[b];
      from_unicode.insert(code_points[b], static_cast<uint8_t>(b));
    }
  }
};

const Cp1251Tables& Tables() {
  static const Cp1251Tables tables;
  return tables;
}

}  // namespace

QString LabelToText(const Label& label) {
  QString text;
  for (uint8_t byte : label) {
    if (byte == 0)
      continue;
    const char32_t code_point = Tables().to_unicode[byte];
    text += QString::fromUcs4(&code_point, 1);
  }
  return text;
}

Label TextToLabel(const QString& text) {
  Label label{};
  const QList<uint> code_points = text.toUcs4();
  for (int i = 0; i < kLabelLength && i < code_points.size(); ++i) {
    label[i] = Tables().from_unicode.value(code_points[i], uint8_t{'?'});
  }
  return label;
}

}  // namespace kletko
