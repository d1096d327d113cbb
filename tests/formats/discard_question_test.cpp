// New and Open on a modified document: after the answer Yes they go on only when the save
// completed.
#include <gtest/gtest.h>

#include <QDir>

#include "file_commands.h"
#include "format_fixtures.h"

namespace kletko::testing {
namespace {

// SaveOutcome lists three ways a save started by answering Yes can stop short: the save dialog is
// cancelled, replacing an existing file is refused, or writing fails.
enum class Command { New, Open };
enum class SaveOutcome { DialogCancelled, ReplaceRefused, SaveFailed };

struct DiscardCase {
  const char* name;
  Command command;
  SaveOutcome outcome;
};

void PrintTo(const DiscardCase& c, std::ostream* out) {
  *out << c.name;
}

class DiscardQuestion : public ::testing::TestWithParam<DiscardCase> {
 protected:
  // Dimensions 4x3x2 with filled cells and shapes, marked modified so both commands must ask the
  // save question first.
  void SetUp() override {
    SetDimensions(document_, 4, 3, 2);
    FillCells(document_, 1);
    FillShapes(document_, 2);
    document_.SetModified(true);
  }

  // Returns what the command reports, false meaning it did not go on.
  bool Run() {
    return GetParam().command == Command::New ? NewCommand(document_, ui_)
                                              : OpenCommand(document_, ui_);
  }

  QString Question() const {
    return GetParam().command == Command::New ? kSaveChangesOnNew : kSaveChangesOnOpen;
  }

  // A valid 2x2x1 matrix file (4 cell bytes, 51200 shape bytes), so an Open that wrongly continued
  // would load it and change the document, which the snapshot check would catch.
  QString MatrixFile(const QString& name) const {
    return files_.Write(name, MatrixFileBytes(2, 2, 1, PatternBytes(4, 3), PatternBytes(51200, 4)));
  }

  TempFiles files_;
  Document document_;
  ScriptedDialogs ui_;
};

TEST_P(DiscardQuestion, UnfinishedSaveEndsTheCommandWithNothingChanged) {
  ui_.answers.push_back(Answer::Yes);
  switch (GetParam().outcome) {
    case SaveOutcome::DialogCancelled:
      // An empty name stands for the user cancelling the save dialog.
      ui_.save_names.push_back(QString());
      break;
    case SaveOutcome::ReplaceRefused:
      // The chosen file already exists, and the following No refuses to replace it.
      ui_.save_names.push_back(files_.Write(QStringLiteral("taken.mtx"), QByteArray("taken")));
      ui_.answers.push_back(Answer::No);
      break;
    case SaveOutcome::SaveFailed:
      // The document already has a path, so no save name is queued; the missing directory makes
      // the write fail.
      document_.SetFilePath(files_.Path(QStringLiteral("missing/doc.mtx")));
      break;
  }
  // Queued in every case so an Open that continued would find a file; the check further down
  // proves its dialog never appeared.
  ui_.open_names.push_back(MatrixFile(QStringLiteral("other.mtx")));
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);

  EXPECT_FALSE(Run());

  // The snapshot covers cells, shapes, labels, geometry, path, modified flag and change count, so
  // nothing at all may differ.
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  ASSERT_FALSE(ui_.calls.isEmpty());
  EXPECT_EQ(ui_.calls.first(), Question());
  EXPECT_FALSE(ui_.calls.contains(QStringLiteral("Open|Open|Файл матрицы (*.mtx)")));
  EXPECT_FALSE(ui_.calls.contains(QStringLiteral("SelectTool")));  // ClearDocument never ran
  EXPECT_FALSE(ui_.calls.contains(QStringLiteral("PaintTools")));
  // Keeps every call containing the error prefix; exactly one, the save error, is allowed, and
  // only when the write failed.
  const QStringList errors = ui_.calls.filter(QStringLiteral("Error|"));
  if (GetParam().outcome == SaveOutcome::SaveFailed) {
    EXPECT_EQ(errors, QStringList{QStringLiteral("Error|") + kSaveError});
  } else {
    EXPECT_TRUE(errors.isEmpty());
  }
  // The refused file must keep its content; in the other cases it was never written, and Read
  // returns empty for a missing file.
  EXPECT_EQ(TempFiles::Read(files_.Path(QStringLiteral("taken.mtx"))),
            GetParam().outcome == SaveOutcome::ReplaceRefused ? QByteArray("taken") : QByteArray());
  EXPECT_TRUE(ui_.unexpected.isEmpty()) << ui_.unexpected.join(u'\n').toStdString();
}

// Six cases: both commands, each with the three outcomes.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, DiscardQuestion,
    ::testing::Values(DiscardCase{"NewDialogCancelled", Command::New, SaveOutcome::DialogCancelled},
                      DiscardCase{"NewReplaceRefused", Command::New, SaveOutcome::ReplaceRefused},
                      DiscardCase{"NewSaveFailed", Command::New, SaveOutcome::SaveFailed},
                      DiscardCase{"OpenDialogCancelled", Command::Open,
                                  SaveOutcome::DialogCancelled},
                      DiscardCase{"OpenReplaceRefused", Command::Open, SaveOutcome::ReplaceRefused},
                      DiscardCase{"OpenSaveFailed", Command::Open, SaveOutcome::SaveFailed}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses seeds 5 and 6 so the saved bytes differ from those of the parameterised fixture.
class DiscardQuestionSaved : public CommandFixture {
 protected:
  void SetUp() override {
    SetDimensions(document_, 4, 3, 2);
    FillCells(document_, 5);
    FillShapes(document_, 6);
    document_.SetModified(true);
  }
};

TEST_F(DiscardQuestionSaved, NewSavesThroughSaveAsThenClears) {
  // Computed before the command runs, because New then clears the document.
  const QByteArray expected_save = ExpectedMatrixFile(document_);
  const QString path = files_.Path(QStringLiteral("saved.mtx"));
  ui_.answers.push_back(Answer::Yes);
  ui_.save_names.push_back(path);

  EXPECT_TRUE(NewCommand(document_, ui_));

  EXPECT_TRUE(SameBytes(expected_save, TempFiles::Read(path)));
  const QStringList calls = ui_.CallsWithoutProgressValues();
  ASSERT_GE(calls.size(), 2);
  EXPECT_EQ(calls[0], kSaveChangesOnNew);
  EXPECT_EQ(calls[1], QStringLiteral("Save|Save|Файл матрицы (*.mtx)"));
  EXPECT_TRUE(
      calls.contains(QStringLiteral("ProgressCaption|Подготовка поля. Пожалуйста подождите...")));
  // After New the path reads "*", the document is unmodified, and the dimensions stay 4x3x2, so 24
  // zero cell bytes and an all-zero shape block are expected.
  EXPECT_EQ(document_.FilePath(), QStringLiteral("*"));
  EXPECT_FALSE(document_.Modified());
  EXPECT_EQ(CellBlockOf(document_), QByteArray(4 * 3 * 2, '\0'));
  EXPECT_EQ(ShapeBlockOf(document_), QByteArray(51200, '\0'));
  EXPECT_TRUE(ui_.unexpected.isEmpty()) << ui_.unexpected.join(u'\n').toStdString();
}

TEST_F(DiscardQuestionSaved, OpenSavesThroughSaveAsThenLoads) {
  const QByteArray expected_save = ExpectedMatrixFile(document_);
  const QString saved = files_.Path(QStringLiteral("saved.mtx"));
  // Four cell bytes fill the 2x2x1 file, which after loading is exactly the document's cell block.
  const QByteArray cells = PatternBytes(4, 7);
  const QString opened = files_.Write(QStringLiteral("other.mtx"),
                                      MatrixFileBytes(2, 2, 1, cells, PatternBytes(51200, 8)));
  ui_.answers.push_back(Answer::Yes);
  ui_.save_names.push_back(saved);
  ui_.open_names.push_back(opened);

  EXPECT_TRUE(OpenCommand(document_, ui_));

  EXPECT_TRUE(SameBytes(expected_save, TempFiles::Read(saved)));
  const QStringList calls = ui_.CallsWithoutProgressValues();
  ASSERT_GE(calls.size(), 2);
  EXPECT_EQ(calls[0], kSaveChangesOnOpen);
  EXPECT_EQ(calls[1], QStringLiteral("Save|Save|Файл матрицы (*.mtx)"));
  EXPECT_TRUE(calls.contains(QStringLiteral("Open|Open|Файл матрицы (*.mtx)")));
  EXPECT_EQ(document_.FilePath(), opened);
  EXPECT_FALSE(document_.Modified());
  EXPECT_EQ(CellBlockOf(document_), cells);
  EXPECT_TRUE(ui_.unexpected.isEmpty()) << ui_.unexpected.join(u'\n').toStdString();
}

// Without modifications neither command asks: New goes on, and Open stops only because the single
// queued open name is empty, meaning its dialog was cancelled.
TEST_F(DiscardQuestionSaved, UnmodifiedDocumentIsNotAsked) {
  document_.SetModified(false);
  ui_.open_names.push_back(QString());

  EXPECT_TRUE(NewCommand(document_, ui_));
  EXPECT_FALSE(OpenCommand(document_, ui_));

  EXPECT_TRUE(ui_.calls.filter(QStringLiteral("Ask|")).isEmpty());
  EXPECT_TRUE(ui_.unexpected.isEmpty()) << ui_.unexpected.join(u'\n').toStdString();
}

}  // namespace
}  // namespace kletko::testing
