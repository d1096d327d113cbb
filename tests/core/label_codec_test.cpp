/*
 * Tests the conversion between QString and Label, a fixed array of bytes holding Windows-1251
 * text. TextToLabel encodes up to ten characters, writing 63 ('?') for a character that has no
 * code and padding the rest with zeros. LabelToText decodes the bytes and skips every zero byte,
 * wherever it stands. The tests check fixed texts in both directions, every non-zero byte on its
 * own, and the cut at ten characters, which are counted as code points rather than as Qt's UTF-16
 * units.
 */
#include "label_codec.h"

#include <gtest/gtest.h>

#include <QSet>
#include <initializer_list>

#include "qt_printers.h"

namespace kletko {
namespace {

// Copies the given bytes to the front of a zeroed label. The cases below pass at most ten bytes.
Label MakeLabel(std::initializer_list<int> bytes) {
  Label label{};
  int i = 0;
  for (int byte : bytes)
    label[i++] = static_cast<uint8_t>(byte);
  return label;
}

// Every expected label below is padded with 0 after its text.
TEST(LabelCodec, RoundTripsWindows1251) {
  struct Case {
    QString text;
    Label bytes;
  };
  const Case cases[] = {
      {QString(), Label{}},
      {QStringLiteral("Wall"), MakeLabel({'W', 'a', 'l', 'l'})},
      {QStringLiteral("Дом"), MakeLabel({0xC4, 0xEE, 0xEC})},
      {QStringLiteral("АЯая"), MakeLabel({0xC0, 0xDF, 0xE0, 0xFF})},
      {QStringLiteral("Ёё"), MakeLabel({0xA8, 0xB8})},
      {QStringLiteral("№€\u00A0"), MakeLabel({0xB9, 0x88, 0xA0})},
      {QStringLiteral("Ключ 2"), MakeLabel({0xCA, 0xEB, 0xFE, 0xF7, ' ', '2'})},
      {QStringLiteral("0123456789"), MakeLabel({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'})},
      {QStringLiteral("?"), MakeLabel({'?'})},
  };
  // Each case must hold in both directions, so the mapping is exact for these texts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(TextToLabel(c.text), c.bytes);
    EXPECT_EQ(LabelToText(c.bytes), c.text);
  }
}

// 255 distinct one-character texts mean that no two bytes decode alike and that each one encodes
// back to itself. Byte 0 is left out because it decodes to nothing.
TEST(LabelCodec, EveryNonZeroByteIsOneDistinctCharacterThatComesBack) {
  QSet<QString> seen;
  for (int byte = 1; byte <= 255; ++byte) {
    SCOPED_TRACE(::testing::Message() << "byte " << byte);
    const QString text = LabelToText(MakeLabel({byte}));
    ASSERT_EQ(text.size(), 1);
    EXPECT_FALSE(seen.contains(text));
    seen.insert(text);
    EXPECT_EQ(TextToLabel(text), MakeLabel({byte}));
  }
}

// Zeros are skipped anywhere rather than taken as the end of the text, so 97, 0, 98 decodes to
// "ab".
TEST(LabelCodec, ZeroBytesAreSkippedWhereverTheyStand) {
  struct Case {
    Label bytes;
    QString text;
  };
  const Case cases[] = {
      {MakeLabel({97, 0, 98}), QStringLiteral("ab")},
      {MakeLabel({0, 0, 0, 0, 0, 0, 0, 0, 0, 97}), QStringLiteral("a")},
      {MakeLabel({0, 0xC4, 0, 0, 0xEE, 0, 0xEC}), QStringLiteral("Дом")},
      {Label{}, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(LabelToText(c.bytes), c.text);
  }
}

TEST(LabelCodec, CharacterWithoutCodeBecomesQuestionMark) {
  struct Case {
    const char* name;
    QString text;
    Label bytes;
  };
  const Case cases[] = {
      {"CJK", QStringLiteral("中"), MakeLabel({63})},
      {"Latin with diaeresis between", QStringLiteral("aüb"), MakeLabel({'a', 63, 'b'})},
      {"Greek", QStringLiteral("Ωλ"), MakeLabel({63, 63})},
      {"outside the BMP", QStringLiteral("😀"), MakeLabel({63})},
      {"two outside the BMP", QStringLiteral("😀Я😀"), MakeLabel({63, 0xDF, 63})},
  };
  // A character outside the BMP becomes a single 63, not one for each of its two UTF-16 units.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextToLabel(c.text), c.bytes);
  }
}

// The tenth character is the last one kept. In "123456789" followed by a character outside the
// BMP, that character becomes 63 and the trailing X is dropped.
TEST(LabelCodec, TextIsCutToTenCharacters) {
  struct Case {
    const char* name;
    QString text;
    Label bytes;
  };
  const Case cases[] = {
      {"eleven ASCII", QStringLiteral("0123456789X"),
       MakeLabel({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'})},
      {"eleven Cyrillic", QStringLiteral("абвгдежзийк"),
       MakeLabel({0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9})},
      // A character outside the BMP is one character, though Qt stores it as two units.
      {"tenth outside the BMP", QStringLiteral("123456789😀X"),
       MakeLabel({'1', '2', '3', '4', '5', '6', '7', '8', '9', 63})},
      {"eleven outside the BMP", QStringLiteral("😀😀😀😀😀😀😀😀😀😀😀"),
       MakeLabel({63, 63, 63, 63, 63, 63, 63, 63, 63, 63})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextToLabel(c.text), c.bytes);
  }
}

}  // namespace
}  // namespace kletko
