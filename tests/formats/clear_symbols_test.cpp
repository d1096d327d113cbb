// Clearing all symbols: the question, what is cleared and what marks the document modified.
#include <gtest/gtest.h>

#include "format_fixtures.h"
#include "symbol_commands.h"

namespace kletko::testing {
namespace {

// The exact text the fake dialogs record for the confirmation: an Ask call with Yes and No
// buttons, which every case expects as the first UI call.
const QString kQuestion = QStringLiteral(
    "Ask|Вы уверены, что хотите полностью очистить все условные обозначения?|YesNo|");

// One scenario per row: whether shapes are filled beforehand, the modified flag before, the
// scripted answer, the flag expected after, and whether a caption refresh is expected.
struct ClearCase {
  const char* name;
  bool has_shapes;
  bool modified_before;
  Answer answer;
  bool modified_after;
  bool caption_refreshed;
};

// Prints only the case name, so gtest names the failing row instead of dumping the struct's bytes.
void PrintTo(const ClearCase& c, std::ostream* out) {
  *out << c.name;
}

class ClearAllSymbols : public ::testing::TestWithParam<ClearCase> {
 protected:
  Document document_;
  // Built from a reference to document_, so document_ must stay declared above it and be
  // constructed first.
  CaptionRecordingDialogs ui_{document_};
};

TEST_P(ClearAllSymbols, ClearsOnYesAndMarksOnlyARealChange) {
  const ClearCase& c = GetParam();
  FillCells(document_, 1);
  // Without this block the shape table is left as the document starts, which the YesOnEmptyTable
  // row relies on to expect no change.
  if (c.has_shapes) {
    FillShapes(document_, 2);
    Symbol code0{};
    code0[19].SetField(10, 1);  // code 0 keeps only its last byte
    document_.SetShapes(0, code0);
  }
  // Labels at codes 0 and 200, one and two bytes long, let the test check that clearing shapes
  // leaves labels alone.
  document_.SetLabel(0, Label{'z'});
  document_.SetLabel(200, Label{0xE0, 0xFF});
  // The path shows up in the refreshed caption, with an asterisk added when the document is
  // modified.
  document_.SetFilePath(QStringLiteral("/x/doc.mtx"));
  document_.SetModified(c.modified_before);
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  ui_.answers.push_back(c.answer);

  ClearAllSymbolsCommand(document_, ui_);

  const DocumentSnapshot after = DocumentSnapshot::Of(document_);
  ASSERT_FALSE(ui_.calls.isEmpty());
  EXPECT_EQ(ui_.calls.first(), kQuestion);
  EXPECT_EQ(ui_.calls.count(QStringLiteral("PaintTools")), 1);
  EXPECT_FALSE(ui_.calls.contains(QStringLiteral("SelectTool")));
  // Two calls are the question and PaintTools; a refresh adds a third, e.g. YesClearsAndMarks
  // expects 3 and NoKeepsModified expects 2.
  EXPECT_EQ(ui_.calls.size(), c.caption_refreshed ? 3 : 2) << ui_.calls.join(u',').toStdString();
  if (c.caption_refreshed) {
    EXPECT_EQ(ui_.captions, QStringList{QStringLiteral("Клеткограф - /x/doc.mtx*")});
  }
  if (c.answer == Answer::Yes) {
    // 256 codes of 200 bytes each gives 51200, so the whole shape block must be zero after Yes.
    EXPECT_EQ(after.shapes, QByteArray(51200, '\0'));
  } else {
    EXPECT_EQ(after.shapes, before.shapes);
  }
  // YesOnEmptyTable expects false after Yes: clearing a table with nothing in it must not mark the
  // document.
  EXPECT_EQ(document_.Modified(), c.modified_after);
  // SameBytes reports the first differing byte instead of two large arrays.
  EXPECT_TRUE(SameBytes(before.cells, after.cells));
  EXPECT_EQ(after.labels, before.labels);
  EXPECT_EQ(after.file_path, before.file_path);
  EXPECT_TRUE(ui_.unexpected.isEmpty()) << ui_.unexpected.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClearAllSymbols,
    ::testing::Values(ClearCase{"YesClearsAndMarks", true, false, Answer::Yes, true, true},
                      ClearCase{"YesOnModified", true, true, Answer::Yes, true, true},
                      ClearCase{"NoKeepsUnmodified", true, false, Answer::No, false, false},
                      ClearCase{"NoKeepsModified", true, true, Answer::No, true, false},
                      ClearCase{"YesOnEmptyTable", false, false, Answer::Yes, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Code 0 with a single field set in its first element must still be cleared by Yes and mark the
// document; the caption is not checked here, so plain ScriptedDialogs is enough.
TEST(ClearAllSymbolsCodeZero, TheOnlyShapeByteOfCodeZeroIsCleared) {
  Document document;
  ScriptedDialogs ui;
  Symbol code0{};
  code0[0].SetField(1, 4);
  document.SetShapes(0, code0);
  ui.answers.push_back(Answer::Yes);

  ClearAllSymbolsCommand(document, ui);

  EXPECT_EQ(document.Symbols().Shapes(0), Symbol{});
  EXPECT_TRUE(document.Modified());
}

}  // namespace
}  // namespace kletko::testing
