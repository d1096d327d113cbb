#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <ostream>

#include "document.h"
#include "file_bytes.h"
#include "scripted_dialogs.h"

// Readable failure output for Qt strings and byte arrays.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

namespace kletko::testing {

// The program's texts as the tests expect them, spelled out independently of the code.
inline const QString kTitleSave = QStringLiteral("Save");
inline const QString kTitleOpen = QStringLiteral("Open");
inline const QString kMatrixFilter = QStringLiteral("Файл матрицы (*.mtx)");
inline const QString kSymbolFilter = QStringLiteral("Условные обозначения (*.tls)");
inline const QString kBinaryFilter = QStringLiteral("Бинарный файл (*.bin)");
inline const QString kSavingCaption = QStringLiteral("Сохранение файла. Пожалуйста подождите...");
inline const QString kLoadingCaption = QStringLiteral("Загрузка файла. Пожалуйста подождите...");
inline const QString kSaveError = QStringLiteral("Произошла ошибка при сохранении");
inline const QString kOpenError = QStringLiteral("Произошла ошибка при открытии файла");
inline const QString kUnknownFormat = QStringLiteral("Неизвестный формат файла");
inline const QString kReplaceQuestion =
    QStringLiteral("Ask|Файл с таким именем существует, заменить?|YesNo|");
inline const QString kSaveChangesOnOpen = QStringLiteral("Ask|Сохранить изменения?|YesNoCancel|");
inline const QString kSaveChangesOnNew =
    QStringLiteral("Ask|Сохранить изменения?|YesNoCancel|Создание нового    ");

inline constexpr int kStoreColumns = 1000;
inline constexpr int kStoreRows = 1000;
inline constexpr int kStoreLayers = 3;
inline constexpr int kShapeBytes = 51200;

// The value FillCells puts into a cell.
uint8_t CellPattern(int column, int row, int layer, int seed);
// Fills every cell of the store, inside the dimensions and outside.
void FillCells(Document& document, int seed);
void FillShapes(Document& document, int seed);
void SetDimensions(Document& document, int width, int height, int layers);

// The cells inside the dimensions in file order (layer, row, column).
QByteArray CellBlockOf(const Document& document);
QByteArray ShapeBlockOf(const Document& document);
// The matrix file the document should produce, built from the layout.
QByteArray ExpectedMatrixFile(const Document& document);

// Everything a file command could change, to prove that a failed one changed nothing.
struct DocumentSnapshot {
  QByteArray cells;  // the whole store
  QByteArray shapes;
  QByteArray labels;
  int width, height, layers, view_width, view_height, first_column, first_row, current_layer;
  QString file_path;
  bool modified;
  int selected_code;
  quint64 change_count;

  static DocumentSnapshot Of(const Document& document);
  bool operator==(const DocumentSnapshot&) const = default;
};
void PrintTo(const DocumentSnapshot& snapshot, std::ostream* out);

// Compares bytes and names the first differing position (counted from 1) on failure.
::testing::AssertionResult SameBytes(const QByteArray& expected, const QByteArray& actual);

// A temporary folder for the test's files.
class TempFiles {
 public:
  QString Folder() const { return dir_.path(); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString Write(const QString& name, const QByteArray& bytes) const;
  static QByteArray Read(const QString& path);
  static bool Exists(const QString& path);

 private:
  QTemporaryDir dir_;
};

// Records the document's caption at each caption refresh, so a test sees what the user sees.
class CaptionRecordingDialogs : public ScriptedDialogs {
 public:
  explicit CaptionRecordingDialogs(const Document& document) : document_(document) {}
  void UpdateCaption() override;

  QStringList captions;

 private:
  const Document& document_;
};

// A document, a recording fake and a temporary folder: what every command test starts from.
class CommandFixture : public ::testing::Test {
 protected:
  void ExpectNoSurprises() const {
    EXPECT_TRUE(ui_.unexpected.isEmpty()) << ui_.unexpected.join(u'\n').toStdString();
  }

  TempFiles files_;
  Document document_;
  CaptionRecordingDialogs ui_{document_};
};

// The progress values 1..rows followed by rows + code for the codes 0..255.
QList<int> MatrixProgressValues(int rows_times_layers);
QList<int> Range(int first, int last);

}  // namespace kletko::testing
