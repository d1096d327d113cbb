// The overview's picture: one colour a code taken from the palette's drawing, the matrix fitted
// into the area (whole pixels up, nearest cells down, centred), the view's pixels, and following
// each kind of change by redrawing only what it touched, ending where a fresh drawing ends.
#include "overview_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "area_operations.h"
#include "color_table.h"
#include "layers_beneath.h"
#include "symbol_builder.h"

namespace kletko {
namespace {

constexpr QRgb kBackground = qRgb(1, 2, 3);

// Codes 0..15 each a box filling its square in colour-table entry `code`; every cell (c, r) of
// layer 1 holds (c + 2r) % 16, layer 2 holds 15.
void DrawScene(Document& document, int width, int height) {
  for (int code = 0; code < 16; ++code)
    document.SetShapes(code, MakeSymbol({Element(kFilledBox, code, 0, 0, 255, 255)}));
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(width);
  geometry.SetHeight(height);
  geometry.SetLayerCount(2);
  for (int row = 1; row <= height; ++row) {
    for (int column = 1; column <= width; ++column) {
      document.SetCell(column, row, 1, static_cast<uint8_t>((column + 2 * row) % 16));
      document.SetCell(column, row, 2, 15);
    }
  }
}

QRgb ColourOfCell(const OverviewPicture& picture, const Document& document, int column, int row) {
  const int layer = document.Geometry().CurrentLayer();
  return picture.Colours()[document.Cells().At(column, row, layer)];
}

TEST(OverviewPictureTest, EachCodeIsTheAverageOfItsPaletteCell) {
  Document document;
  Symbol red_half = MakeSymbol({Element(kFilledBox, 12, 0, 0, 255, 127)});
  document.SetShapes(1, MakeSymbol({Element(kFilledBox, 12, 0, 0, 255, 255)}));
  document.SetShapes(2, red_half);
  OverviewPicture picture(kBackground);
  picture.SetArea(QSize(10, 10));
  picture.Follow(document);
  const CodeColours& colours = picture.Colours();
  EXPECT_EQ(colours[0], colours[200]) << "two empty symbols";
  // An empty cell is its black background and a little of its blue grid line.
  EXPECT_EQ(qRed(colours[0]), 0);
  EXPECT_GT(qBlue(colours[0]), 0);
  EXPECT_LT(qBlue(colours[0]), 64);
  // A filled red square is red but for its grid lines; half of it is about half as red.
  EXPECT_GT(qRed(colours[1]), 200);
  EXPECT_NEAR(qRed(colours[2]), qRed(colours[1]) / 2, 20);

  // A changed symbol gets its colour anew (its palette cell may be a pixel wider or higher).
  document.SetShapes(200, document.Symbols().Shapes(1));
  picture.Follow(document);
  EXPECT_NEAR(qRed(picture.Colours()[200]), qRed(colours[1]), 3);
  EXPECT_NEAR(qBlue(picture.Colours()[200]), qBlue(colours[1]), 3);
}

// Where the picture lies for a matrix and an area, and which cell every pixel shows.
TEST(OverviewPictureTest, FitsTheMatrixIntoTheArea) {
  struct Case {
    int width, height;
    QSize area;
    QRect expected;
    int scale;  // whole pixels a cell, 0 when scaled down
  };
  const std::vector<Case> cases = {
      {300, 200, QSize(300, 200), QRect(0, 0, 300, 200), 1},
      {10, 5, QSize(100, 100), QRect(0, 25, 100, 50), 10},
      {7, 3, QSize(20, 20), QRect(3, 7, 14, 6), 2},
      {1000, 1000, QSize(400, 300), QRect(50, 0, 300, 300), 0},
      {1000, 10, QSize(250, 250), QRect(0, 124, 250, 2), 0},
      {0, 10, QSize(50, 50), QRect(25, 25, 0, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    Document document;
    DrawScene(document, c.width, c.height);
    OverviewPicture picture(kBackground);
    picture.SetArea(c.area);
    EXPECT_FALSE(picture.Follow(document).isEmpty());
    EXPECT_EQ(picture.PictureRect(), c.expected);
    const QImage& image = picture.Image();
    ASSERT_EQ(image.size(), c.area);
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (!c.expected.contains(x, y)) {
          wrong += pixel != kBackground;
          continue;
        }
        const int px = x - c.expected.x(), py = y - c.expected.y();
        if (c.scale > 0) {
          wrong += pixel != ColourOfCell(picture, document, px / c.scale + 1, py / c.scale + 1);
          continue;
        }
        // Scaled down: the colour of one of the cells the pixel covers.
        const int first_column = px * c.width / c.expected.width();
        const int first_row = py * c.height / c.expected.height();
        const QPoint cell = *picture.CellAt(QPoint(x, y));
        wrong += cell.x() - 1 != first_column || cell.y() - 1 != first_row ||
                 pixel != ColourOfCell(picture, document, cell.x(), cell.y());
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(OverviewPictureTest, ViewPixelsAndCellsUnderPixels) {
  Document document;
  DrawScene(document, 100, 100);
  OverviewPicture picture(kBackground);
  picture.SetArea(QSize(60, 50));  // 50 x 50 pixels at x 5: two cells a pixel
  picture.Follow(document);
  EXPECT_EQ(picture.PixelsOf({11, 21, 40, 30}), QRect(10, 10, 20, 15));
  EXPECT_EQ(picture.PixelsOf({100, 100, 1, 1}), QRect(54, 49, 1, 1)) << "at least one pixel";
  EXPECT_EQ(picture.CellAt(QPoint(5, 0)), QPoint(1, 1));
  EXPECT_EQ(picture.CellAt(QPoint(30, 25)), QPoint(51, 51));
  EXPECT_EQ(picture.CellAt(QPoint(0, 200)), QPoint(1, 99)) << "beside the picture: the nearest";
}

// Each change against a fresh drawing of the document after it, and the pixels reported.
TEST(OverviewPictureTest, FollowsEveryKindOfChange) {
  struct Case {
    const char* change;
    std::function<void(Document&)> run;
    QRect changed;  // the pixels reported, or the whole image
  };
  const QRect whole(0, 0, 40, 40);
  const std::vector<Case> cases = {
      {"nothing", [](Document&) {}, QRect()},
      {"a painted cell", [](Document& d) { d.SetCell(3, 4, 1, 9); }, QRect(4, 6, 2, 2)},
      {"a cell on another layer", [](Document& d) { d.SetCell(3, 4, 2, 9); }, QRect()},
      {"a rectangle",
       [](Document& d) {
         FillRectangle(d, 1, {2, 2, 3, 2}, 0);
       },
       QRect(2, 2, 6, 4)},
      {"a stroke undone",
       [](Document& d) {
         d.RevertCellChanges({{static_cast<uint32_t>(MatrixCells::Index(20, 20, 1)), 13, 0}});
       },
       QRect(38, 38, 2, 2)},
      {"another layer", [](Document& d) { d.Geometry().SetCurrentLayer(2); }, whole},
      {"new dimensions", [](Document& d) { d.Geometry().SetWidth(10); }, whole},
      {"a symbol", [](Document& d) { d.SetShapes(5, Symbol{}); }, whole},
      {"New's clearing", [](Document& d) { d.ClearCells(); }, whole},
      {"the view scrolled", [](Document& d) { d.Geometry().SetFirstRow(3); }, QRect()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Document document;
    DrawScene(document, 20, 20);
    document.Geometry().SetViewWidth(5);
    document.Geometry().SetViewHeight(5);
    OverviewPicture picture(kBackground);
    picture.SetArea(QSize(40, 40));
    picture.Follow(document);
    c.run(document);
    const QRegion changed = picture.Follow(document);
    EXPECT_EQ(changed.boundingRect(), c.changed);
    OverviewPicture fresh(kBackground);
    fresh.SetArea(QSize(40, 40));
    fresh.Follow(document);
    EXPECT_EQ(picture.Image(), fresh.Image());
  }
}

// Many changes between two looks: each is redrawn, even more than the log keeps.
TEST(OverviewPictureTest, CatchesUpAfterManyChanges) {
  for (const int strokes : {10, 5000}) {
    SCOPED_TRACE(strokes);
    Document document;
    DrawScene(document, 100, 100);
    OverviewPicture picture(kBackground);
    picture.SetArea(QSize(100, 100));
    picture.Follow(document);
    for (int i = 0; i < strokes; ++i)
      document.SetCell(i % 100 + 1, i / 100 % 100 + 1, 1, static_cast<uint8_t>(i % 7 + 1));
    picture.Follow(document);
    OverviewPicture fresh(kBackground);
    fresh.SetArea(QSize(100, 100));
    fresh.Follow(document);
    EXPECT_EQ(picture.Image(), fresh.Image());
  }
}

// With the layers beneath in sight, one pixel a cell on three layers: a code 0 shows the dimmed
// colour of the nearest code below, another code its symbol's cover over that; layer 1 and cells
// of 0 everywhere keep their colours, and the option off brings back the same picture.
TEST(OverviewPictureTest, ShowsTheLayersBeneathWhenAsked) {
  Document document;
  document.SetShapes(3, MakeSymbol({Element(kFilledBox, 12, 0, 0, 255, 255)}));
  document.SetShapes(5, MakeSymbol({Element(kFilledBox, 14, 0, 0, 255, 255)}));
  document.SetShapes(9, MakeSymbol({Element(kFilledBox, 10, 0, 0, 255, 127)}));
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(6);
  geometry.SetHeight(1);
  geometry.SetLayerCount(3);
  struct Cell {
    std::array<uint8_t, 3> codes;  // layers 1 to 3
    int beneath;                   // the code shown dimmed on layer 3, -1 for none
  };
  const Cell cells[] = {
      {{3, 0, 0}, 3},  {{3, 5, 0}, 5}, {{3, 0, 9}, 3},
      {{0, 0, 0}, -1}, {{0, 0, 9}, 0}, {{0, 5, 5}, 5},
  };
  for (int column = 1; column <= 6; ++column) {
    for (int layer = 1; layer <= 3; ++layer)
      document.SetCell(column, 1, layer, cells[column - 1].codes[layer - 1]);
  }
  OverviewPicture picture(kBackground);
  picture.SetArea(QSize(6, 1));
  picture.Follow(document);
  const QImage layer1 = picture.Image().copy();
  geometry.SetCurrentLayer(3);
  picture.Follow(document);
  const QImage alone = picture.Image().copy();

  picture.SetLayersBeneath(true);
  EXPECT_EQ(picture.Follow(document).boundingRect(), QRect(0, 0, 6, 1));
  const CodeColours& colours = picture.Colours();
  EXPECT_EQ(picture.Covers()[9].share, 128) << "the upper half of the cell";
  EXPECT_EQ(picture.Covers()[9].colour, kColorTable[10]);
  EXPECT_EQ(picture.Covers()[0].share, 0);
  for (int column = 1; column <= 6; ++column) {
    SCOPED_TRACE(column);
    const Cell& cell = cells[column - 1];
    const uint8_t code = cell.codes[2];
    QRgb expected = colours[code];
    if (cell.beneath >= 0) {
      expected = Dimmed(colours[cell.beneath]);
      if (code != 0)
        expected = ColourOver(picture.Covers()[code], expected);
    }
    EXPECT_EQ(picture.Image().pixel(column - 1, 0), expected);
  }
  // Half green over dimmed red: the mean of the two.
  const QRgb half = picture.Image().pixel(2, 0);
  EXPECT_EQ(half,
            qRgb((qRed(Dimmed(colours[3])) + 1) / 2, (255 + qGreen(Dimmed(colours[3])) + 1) / 2,
                 (qBlue(Dimmed(colours[3])) + 1) / 2));

  geometry.SetCurrentLayer(1);
  picture.Follow(document);
  EXPECT_EQ(picture.Image(), layer1) << "layer 1 as without the option";
  geometry.SetCurrentLayer(3);
  picture.SetLayersBeneath(false);
  picture.Follow(document);
  EXPECT_EQ(picture.Image(), alone) << "the option off";
}

// Highlighting: white where the selected code stands, everything else at a quarter of its
// colour; it follows the selected code and changes, and off it gives back the same picture.
TEST(OverviewPictureTest, HighlightsTheSelectedCode) {
  Document document;
  DrawScene(document, 20, 20);
  OverviewPicture picture(kBackground);
  picture.SetArea(QSize(20, 20));
  picture.Follow(document);
  const QImage plain = picture.Image().copy();
  document.SetSelectedCode(7);
  picture.SetHighlight(true);
  picture.Follow(document);
  const auto expect_highlight = [&](uint8_t code) {
    int wrong = 0;
    for (int row = 1; row <= 20; ++row) {
      for (int column = 1; column <= 20; ++column) {
        const QRgb colour = ColourOfCell(picture, document, column, row);
        const uint8_t here = document.Cells().At(column, row, 1);
        const QRgb expected = here == code
                                  ? qRgb(255, 255, 255)
                                  : qRgb(qRed(colour) / 4, qGreen(colour) / 4, qBlue(colour) / 4);
        wrong += picture.Image().pixel(column - 1, row - 1) != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << "code " << int(code);
  };
  expect_highlight(7);
  document.SetSelectedCode(8);
  EXPECT_FALSE(picture.Follow(document).isEmpty());
  expect_highlight(8);
  document.SetCell(4, 4, 1, 8);
  EXPECT_EQ(picture.Follow(document).boundingRect(), QRect(2, 2, 2, 2));
  expect_highlight(8);
  picture.SetHighlight(false);
  picture.Follow(document);
  document.SetCell(4, 4, 1, 12);  // back to what the scene had there
  picture.Follow(document);
  EXPECT_EQ(picture.Image(), plain);
}

// Scaled down, a pixel stands for every cell nearest to it: a lone cell of the code shows,
// though the pixel's colour comes from another cell; changes find the pixels that stand for
// them. Checked against fresh drawings with the highlight and the layers beneath.
TEST(OverviewPictureTest, HighlightScaledDownShowsEveryCellOfTheCode) {
  Document document;
  DrawScene(document, 1000, 1000);
  document.Geometry().SetLayerCount(3);
  document.SetSelectedCode(200);
  // Pixel 150 samples cell 501 and pixel 151 cell 504: cells 502 and 503 have no pixel of their
  // own and pixel 150 stands for them.
  document.SetCell(502, 503, 1, 200);
  OverviewPicture picture(kBackground);
  picture.SetArea(QSize(300, 300));
  picture.SetHighlight(true);
  picture.Follow(document);
  const auto white_pixels = [&] {
    std::vector<QPoint> found;
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 300; ++x) {
        if (picture.Image().pixel(x, y) == qRgb(255, 255, 255))
          found.push_back(QPoint(x, y));
      }
    }
    return found;
  };
  ASSERT_EQ(white_pixels(), std::vector<QPoint>{QPoint(150, 150)});
  EXPECT_EQ(picture.CellAt(QPoint(150, 150)), QPoint(501, 501));

  const std::vector<std::function<void(Document&)>> changes = {
      [](Document& d) { d.SetCell(1000, 1000, 1, 200); },
      [](Document& d) { d.SetCell(2, 1, 1, 200); },
      [](Document& d) { d.SetCell(502, 503, 1, 3); },
      [](Document& d) {
        FillRectangle(d, 1, {100, 100, 7, 5}, 200);
      },
      [](Document& d) { d.Geometry().SetCurrentLayer(2); },
      [](Document& d) { d.SetCell(301, 301, 2, 0); },
      [](Document& d) { d.SetCell(301, 301, 1, 9); },  // beneath: shows through
      [](Document& d) { d.SetCell(299, 301, 2, 200); },
  };
  picture.SetLayersBeneath(true);
  for (size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    changes[i](document);
    picture.Follow(document);
    OverviewPicture fresh(kBackground);
    fresh.SetArea(QSize(300, 300));
    fresh.SetHighlight(true);
    fresh.SetLayersBeneath(true);
    fresh.Follow(document);
    EXPECT_EQ(picture.Image(), fresh.Image());
  }
}

}  // namespace
}  // namespace kletko
