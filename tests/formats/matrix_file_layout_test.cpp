// The bytes of a matrix file: head, cells in layer/row/column order, then the shape block.
#include <gtest/gtest.h>

#include "file_commands.h"
#include "format_fixtures.h"

namespace kletko::testing {
namespace {

// Reads the byte at a 1-based position, the way the format's positions are counted, so position 15
// is bytes.at(14); the cast to uint8_t makes values above 127 compare as 0..255.
int At(const QByteArray& bytes, int position) {
  return static_cast<uint8_t>(bytes.at(position - 1));
}

// Saves through SaveMatrixFile into saved.mtx with a ScriptedDialogs that has no scripted answers,
// so any question or error lands in unexpected and fails the test; a later call in the same folder
// overwrites the same file.
QByteArray Saved(Document& document, const TempFiles& files) {
  ScriptedDialogs ui;
  const QString path = files.Path(QStringLiteral("saved.mtx"));
  EXPECT_TRUE(SaveMatrixFile(document, ui, path));
  EXPECT_TRUE(ui.unexpected.isEmpty()) << ui.unexpected.join(u'\n').toStdString();
  return TempFiles::Read(path);
}

// A fresh document is 10 x 10 x 1, so the file is 14 head bytes + 100 cells + 51200 shape bytes =
// 51314; the cell at column c, row r is at 15 + (r - 1) * 10 + (c - 1), e.g. column 1, row 2 at 25
// and column 10, row 10 at 114.
TEST(MatrixFileLayout, StartUpDocumentGivesTheDocumentedPositions) {
  TempFiles files;
  Document document;
  FillCells(document, 1);
  FillShapes(document, 2);

  const QByteArray bytes = Saved(document, files);

  ASSERT_EQ(bytes.size(), 51314);
  EXPECT_EQ(bytes.left(9), QByteArray("Tegrin1.0"));
  EXPECT_EQ((QList<int>{At(bytes, 10), At(bytes, 11), At(bytes, 12), At(bytes, 13), At(bytes, 14)}),
            (QList<int>{0, 10, 0, 10, 1}));
  EXPECT_EQ(At(bytes, 15), document.Cells().At(1, 1, 1));
  EXPECT_EQ(At(bytes, 16), document.Cells().At(2, 1, 1));
  EXPECT_EQ(At(bytes, 25), document.Cells().At(1, 2, 1));
  EXPECT_EQ(At(bytes, 114), document.Cells().At(10, 10, 1));
  // mid takes a 0-based index, so index 114 is position 115, the first shape byte right after the
  // last cell.
  EXPECT_EQ(bytes.mid(114, 200), ShapeBlockOf(document).left(200));
  EXPECT_TRUE(SameBytes(ExpectedMatrixFile(document), bytes));
}

struct HeadCase {
  int width, height, layers;
  QList<int> head_bytes;  // positions 10..14
};

void PrintTo(const HeadCase& c, std::ostream* out) {
  *out << c.width << "x" << c.height << "x" << c.layers;
}

class MatrixFileHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(MatrixFileHead, DimensionsAreWrittenHighByteFirstAndReadBack) {
  const HeadCase& c = GetParam();
  TempFiles files;
  Document document;
  SetDimensions(document, c.width, c.height, c.layers);
  FillCells(document, 4);
  FillShapes(document, 5);

  const QByteArray bytes = Saved(document, files);

  // Each dimension takes two bytes, high then low: 300 = 1 * 256 + 44 gives 1, 44 and 1000 = 3 *
  // 256 + 232 gives 3, 232; the layer count takes one byte.
  const qint64 cells = qint64{c.width} * c.height * c.layers;
  ASSERT_EQ(bytes.size(), 14 + cells + 51200);
  EXPECT_EQ((QList<int>{At(bytes, 10), At(bytes, 11), At(bytes, 12), At(bytes, 13), At(bytes, 14)}),
            c.head_bytes);
  EXPECT_TRUE(SameBytes(ExpectedMatrixFile(document), bytes));

  // A fresh, unmodified document is not asked about saving, so only the file name needs scripting.
  Document reopened;
  ScriptedDialogs ui;
  ui.open_names.push_back(files.Path(QStringLiteral("saved.mtx")));
  ASSERT_TRUE(OpenCommand(reopened, ui));
  EXPECT_EQ(reopened.Geometry().Width(), c.width);
  EXPECT_EQ(reopened.Geometry().Height(), c.height);
  EXPECT_EQ(reopened.Geometry().LayerCount(), c.layers);
}

INSTANTIATE_TEST_SUITE_P(Dimensions, MatrixFileHead,
                         ::testing::Values(HeadCase{300, 200, 2, {1, 44, 0, 200, 2}},
                                           HeadCase{200, 300, 1, {0, 200, 1, 44, 1}},
                                           HeadCase{256, 255, 3, {1, 0, 0, 255, 3}},
                                           HeadCase{1, 1, 1, {0, 1, 0, 1, 1}},
                                           HeadCase{1000, 1000, 3, {3, 232, 3, 232, 3}}));

// 1000 * 1000 * 3 = 3000000 cells plus 14 + 51200 gives 3051214; a row spans 1000 bytes and a
// layer 1000000, so the last cell sits at 14 + 3000000 = 3000014.
TEST(MatrixFileLayout, LargestMatrixIsThreeMillionAndSomeBytes) {
  TempFiles files;
  Document document;
  SetDimensions(document, 1000, 1000, 3);
  FillCells(document, 6);
  FillShapes(document, 7);

  const QByteArray bytes = Saved(document, files);

  ASSERT_EQ(bytes.size(), 3051214);
  EXPECT_EQ(At(bytes, 15 + 999), document.Cells().At(1000, 1, 1));
  EXPECT_EQ(At(bytes, 15 + 1000), document.Cells().At(1, 2, 1));
  EXPECT_EQ(At(bytes, 15 + 1000000), document.Cells().At(1, 1, 2));
  EXPECT_EQ(At(bytes, 3000014), document.Cells().At(1000, 1000, 3));
  EXPECT_EQ(bytes.mid(3000014), ShapeBlockOf(document));
}

TEST(MatrixFileLayout, EachShapeFieldLandsAtItsPosition) {
  struct Field {
    int code, element, field, value;
  };
  // Every value is nonzero and every position distinct, so the zero count below proves nothing
  // else was written; codes 0 and 255 take several fields each to show that edits to one code add
  // up.
  const QList<Field> fields = {
      {0, 1, 1, 201},   {0, 1, 2, 202},   {0, 1, 8, 203},   {0, 1, 9, 204}, {0, 1, 10, 205},
      {0, 20, 10, 206}, {1, 1, 1, 9},     {1, 2, 3, 250},   {17, 5, 8, 77}, {128, 11, 4, 255},
      {255, 1, 1, 4},   {255, 20, 3, 16}, {255, 20, 10, 1},
  };
  TempFiles files;
  Document document;
  SetDimensions(document, 3, 2, 2);
  for (const Field& f : fields) {
    // Shapes hands out the code's elements, which are edited and stored back whole, so fields set
    // earlier for the same code survive.
    Symbol shapes = document.Symbols().Shapes(f.code);
    shapes[f.element - 1].SetField(f.field, static_cast<uint8_t>(f.value));
    document.SetShapes(f.code, shapes);
  }

  const QByteArray bytes = Saved(document, files);

  ASSERT_EQ(bytes.size(), 14 + 12 + 51200);
  for (const Field& f : fields) {
    // After 14 head bytes and 12 cells, each code owns 20 elements of 10 fields; code 255, element
    // 20, field 10 gives 27 + 5119 * 10 + 9 = 51226, the file's last byte.
    const int position = 15 + 3 * 2 * 2 + (f.code * 20 + f.element - 1) * 10 + (f.field - 1);
    EXPECT_EQ(At(bytes, position), f.value)
        << "code " << f.code << " element " << f.element << " field " << f.field;
  }
  // mid(26) starts at position 27, the first shape byte; the other shape bytes of a fresh document
  // are zero, leaving exactly 13 nonzero ones.
  EXPECT_EQ(bytes.mid(26).count('\0'), 51200 - fields.size());
}

TEST(MatrixFileLayout, CellsOutsideTheDimensionsAreNotWritten) {
  TempFiles files;
  Document document;
  SetDimensions(document, 3, 2, 2);
  // Column 4, row 3 and layer 3 lie just outside 3 x 2 x 2; inside, (1,1,2) is cell index 6 and
  // (3,2,2) is 6 + 3 + 2 = 11, the last.
  document.SetCell(4, 1, 1, 99);
  document.SetCell(1, 3, 1, 98);
  document.SetCell(1, 1, 3, 97);
  document.SetCell(3, 2, 2, 5);
  document.SetCell(1, 1, 2, 6);

  const QByteArray bytes = Saved(document, files);

  ASSERT_EQ(bytes.size(), 14 + 12 + 51200);
  EXPECT_EQ(bytes.mid(14, 12), QByteArray("\0\0\0\0\0\0\x06\0\0\0\0\x05", 12));
}

TEST(MatrixFileLayout, SaveAndOpenRestoreEveryCellAndShapeByte) {
  TempFiles files;
  Document original;
  SetDimensions(original, 7, 5, 3);
  FillCells(original, 8);
  FillShapes(original, 9);  // every byte value: reserved fields, kinds above 4, colours above 15
  const QByteArray bytes = Saved(original, files);

  Document reopened;
  // Filled with other patterns first, so matching bytes can only come from the file.
  FillCells(reopened, 10);
  FillShapes(reopened, 11);
  ScriptedDialogs ui;
  ui.open_names.push_back(files.Path(QStringLiteral("saved.mtx")));
  ASSERT_TRUE(OpenCommand(reopened, ui));

  EXPECT_TRUE(SameBytes(ShapeBlockOf(original), ShapeBlockOf(reopened)));
  EXPECT_TRUE(SameBytes(CellBlockOf(original), CellBlockOf(reopened)));
  // The opened document would write the same file back, byte for byte.
  EXPECT_TRUE(SameBytes(bytes, ExpectedMatrixFile(reopened)));
}

}  // namespace
}  // namespace kletko::testing
