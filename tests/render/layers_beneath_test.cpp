// The field with the layers beneath in sight: which code shows beneath a cell, the composite
// cell's pixels for codes on each layer, cells that must look exactly as PaintField draws them,
// and the dimmed cells kept between repaints following changed symbols and cell sizes.
#include "layers_beneath.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "color_table.h"
#include "field_painting.h"
#include "picture.h"
#include "symbol_builder.h"

namespace kletko {
namespace {

using Rows = std::vector<std::string>;

// Picture() with one more letter: a pixel at half the brightness of colour-table entry k is
// 'A' + k (half of black is black, '0').
Rows CompositePicture(const QImage& image) {
  Rows rows = Picture(image);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      for (int k = 1; k < 16; ++k) {
        if (image.pixel(x, y) == Dimmed(kColorTable[k]))
          rows[y][x] = static_cast<char>('A' + k);
      }
    }
  }
  return rows;
}

void SetLayers(Document& document, int width, int height, int layers, int current) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(width);
  geometry.SetHeight(height);
  geometry.SetLayerCount(layers);
  geometry.SetViewWidth(width);
  geometry.SetViewHeight(height);
  geometry.SetCurrentLayer(current);
}

TEST(CodeBeneath, NearestCodeBelowThatIsNot0ElseLayer1s) {
  struct Case {
    std::vector<uint8_t> codes;  // layers 1, 2, ...; the last is the current one
    std::optional<uint8_t> expected;
  };
  const Case cases[] = {
      {{5}, std::nullopt},  // layer 1 shows nothing beneath
      {{0}, std::nullopt},
      {{5, 0}, 5},
      {{5, 6}, 5},
      {{5, 7, 0}, 7},             // the nearest
      {{5, 0, 6}, 5},             // 0 between is passed over
      {{0, 0, 6}, 0},             // layer 1's 0 beneath a code
      {{0, 0, 0}, std::nullopt},  // 0 everywhere: as alone
      {{0, 3, 0}, 3},
  };
  for (const Case& c : cases) {
    Document document;
    const int layer = static_cast<int>(c.codes.size());
    SetLayers(document, 2, 2, layer, layer);
    for (int l = 1; l <= layer; ++l)
      document.SetCell(2, 1, l, c.codes[l - 1]);
    EXPECT_EQ(CodeBeneath(document.Cells(), 2, 1, layer), c.expected)
        << "layer " << layer << ", code " << int(c.codes.back());
  }
}

// One cell of 9 x 9 pixels (its outline on the first and last): code 5 a red square over all
// of it, 6 a green square in its middle (pixels 2 to 6), 7 a light blue square over all of it.
TEST(LayersBeneathPainter, CompositeCellOfTheCodesOnEachLayer) {
  struct Case {
    const char* name;
    std::vector<uint8_t> codes;  // layers 1 to 3
    int layer;
    bool code_0_drawn;  // code 0 is a white point at pixel (1, 1), else nothing
    Rows expected;
    bool as_alone;  // PaintField draws the same
  };
  const std::string edge = "111111111";
  const auto plain = [&](const std::string& inner) {
    Rows rows(9, inner);
    rows.front() = rows.back() = edge;
    return rows;
  };
  const std::vector<Case> cases = {
      {"layer 1 alone", {5, 6, 7}, 1, false, plain("1ccccccc1"), true},
      {"code 0 over code 5", {5, 0, 0}, 2, false, plain("1MMMMMMM1"), false},
      {"code 6 over code 5 two layers down",
       {5, 0, 6},
       3,
       false,
       {edge, "1MMMMMMM1", "1MaaaaaM1", "1MaaaaaM1", "1MaaaaaM1", "1MaaaaaM1", "1MaaaaaM1",
        "1MMMMMMM1", edge},
       false},
      {"the nearest layer below shows", {5, 7, 0}, 3, false, plain("1JJJJJJJ1"), false},
      {"code 6 over an empty code 0",
       {0, 6, 0},
       2,
       false,
       {edge, "100000001", "10aaaaa01", "10aaaaa01", "10aaaaa01", "10aaaaa01", "10aaaaa01",
        "100000001", edge},
       true},
      {"code 6 over a drawn code 0, dimmed",
       {0, 6, 0},
       2,
       true,
       {edge, "1P0000001", "10aaaaa01", "10aaaaa01", "10aaaaa01", "10aaaaa01", "10aaaaa01",
        "100000001", edge},
       false},
      {"0 on every layer, code 0 drawn: as alone",
       {0, 0, 0},
       3,
       true,
       {edge, "1f0000001", "100000001", "100000001", "100000001", "100000001", "100000001",
        "100000001", edge},
       true},
      {"0 on every layer", {0, 0, 0}, 2, false, plain("100000001"), true},
      {"code 0 over code 6",
       {6, 0, 0},
       2,
       false,
       {edge, "100000001", "10KKKKK01", "10KKKKK01", "10KKKKK01", "10KKKKK01", "10KKKKK01",
        "100000001", edge},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document document;
    SetLayers(document, 1, 1, 3, c.layer);
    document.SetShapes(5, MakeSymbol({Element(kFilledBox, 12, 0, 0, 255, 255)}));
    document.SetShapes(6, MakeSymbol({Element(kFilledBox, 10, 64, 64, 191, 191)}));
    document.SetShapes(7, MakeSymbol({Element(kFilledBox, 9, 0, 0, 255, 255)}));
    if (c.code_0_drawn)
      document.SetShapes(0, MakeSymbol({Element(kPoint, 15, 32, 32)}));
    for (int layer = 1; layer <= 3; ++layer)
      document.SetCell(1, 1, layer, c.codes[layer - 1]);
    DrawingSurface field(QSize(9, 9), 1, kTestBackground);
    LayersBeneathPainter painter;
    painter.Paint(document, field);
    EXPECT_EQ(CompositePicture(field.Image()), c.expected);
    DrawingSurface alone(QSize(9, 9), 1, kTestBackground);
    PaintField(document, alone);
    EXPECT_EQ(field.Image() == alone.Image(), c.as_alone);
  }
}

// Twenty shapes of every kind for every code but 0, at random places and colours.
void FillBusySymbols(Document& document, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int code = 1; code < kCodeCount; ++code) {
    Symbol symbol{};
    for (int e = 0; e < kElementsPerSymbol; ++e) {
      symbol[e] =
          Element(static_cast<uint8_t>(1 + (code + e) % 4), static_cast<uint8_t>(byte(random) % 16),
                  static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)),
                  static_cast<uint8_t>(byte(random)), static_cast<uint8_t>(byte(random)));
    }
    document.SetShapes(code, symbol);
  }
}

// A field of the main window's size, whose cells are 15 or 16 pixels wide and 20 or 21 high,
// over three layers of varied codes.
struct BusyField {
  explicit BusyField(unsigned seed) {
    FillBusySymbols(document, seed);
    MatrixGeometry& geometry = document.Geometry();
    geometry.SetWidth(60);
    geometry.SetHeight(50);
    geometry.SetLayerCount(3);
    geometry.SetViewWidth(40);
    geometry.SetViewHeight(30);
    geometry.SetFirstColumn(5);
    geometry.SetFirstRow(3);
    std::mt19937 random(seed);
    for (int layer = 1; layer <= 3; ++layer) {
      for (int row = 1; row <= 50; ++row) {
        for (int column = 1; column <= 60; ++column)
          document.SetCell(column, row, layer,
                           static_cast<uint8_t>(random() % 4 == 0 ? 0 : random()));
      }
    }
  }
  Document document;
};

TEST(LayersBeneathPainter, Layer1AndCellsOf0EverywhereLookAsAlone) {
  BusyField busy(7);
  Document& document = busy.document;
  LayersBeneathPainter painter;
  DrawingSurface field(QSize(626, 628), 1, kTestBackground);
  DrawingSurface alone(QSize(626, 628), 1, kTestBackground);
  painter.Paint(document, field);
  PaintField(document, alone);
  EXPECT_TRUE(field.Image() == alone.Image()) << "layer 1";

  // Layer 3 over two layers of 0, code 0 drawing nothing: every cell as alone.
  document.Geometry().SetCurrentLayer(3);
  for (int layer = 1; layer <= 2; ++layer) {
    for (int row = 1; row <= 50; ++row) {
      for (int column = 1; column <= 60; ++column)
        document.SetCell(column, row, layer, 0);
    }
  }
  painter.Paint(document, field);
  PaintField(document, alone);
  EXPECT_TRUE(field.Image() == alone.Image()) << "layer 3 over nothing";
}

// The dimmed cells kept between repaints: a changed symbol, another cell size and another
// document draw what a new painter draws.
TEST(LayersBeneathPainter, KeptCellsFollowSymbolsSizesAndDocuments) {
  BusyField busy(3);
  Document& document = busy.document;
  document.Geometry().SetCurrentLayer(3);
  LayersBeneathPainter painter;
  DrawingSurface field(QSize(626, 628), 1, kTestBackground);
  painter.Paint(document, field);
  const QImage before = field.Image().copy();

  const auto expect_as_new = [&](const char* what) {
    LayersBeneathPainter fresh;
    DrawingSurface fresh_field(field.ClientSize(), 1, kTestBackground);
    painter.Paint(document, field);
    fresh.Paint(document, fresh_field);
    EXPECT_TRUE(field.Image() == fresh_field.Image()) << what;
  };
  const uint8_t beneath = *CodeBeneath(document.Cells(), 5, 3, 3);
  document.SetShapes(beneath, MakeSymbol({Element(kFilledBox, 14, 0, 0, 255, 255)}));
  expect_as_new("a symbol beneath changed");
  EXPECT_FALSE(field.Image() == before);
  field.Resize(QSize(333, 250), 1);
  expect_as_new("smaller cells");
  field.Resize(QSize(626, 628), 1);
  expect_as_new("the first size again");
  BusyField other(4);
  other.document.Geometry().SetCurrentLayer(2);
  LayersBeneathPainter fresh;
  DrawingSurface fresh_field(field.ClientSize(), 1, kTestBackground);
  painter.Paint(other.document, field);
  fresh.Paint(other.document, fresh_field);
  EXPECT_TRUE(field.Image() == fresh_field.Image()) << "another document";
}

}  // namespace
}  // namespace kletko
