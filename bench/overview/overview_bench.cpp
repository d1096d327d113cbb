// The overview of a 1000 x 1000 layer whose codes all have twenty shapes, one pixel a cell:
// drawn whole, after a paint stroke of 50 cells, after a fill of the whole layer and with a code
// highlighted. Each includes showing the changed pixels as the window does, by painting the
// picture clipped to them onto a surface of its size.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <random>

#include "area_operations.h"
#include "busy_scene.h"
#include "capacity.h"
#include "overview_picture.h"

namespace kletko {
namespace {

constexpr QSize kArea(kMaxColumns, kMaxRows);

struct Scene {
  Scene() : picture(qRgb(128, 128, 128)), screen(kArea, QImage::Format_RGB32) {
    FillBusySymbols(document);
    MatrixGeometry& geometry = document.Geometry();
    geometry.SetWidth(kMaxColumns);
    geometry.SetHeight(kMaxRows);
    geometry.SetLayerCount(2);
    std::mt19937 random(11);
    for (int layer = 1; layer <= 2; ++layer) {
      for (int row = 1; row <= kMaxRows; ++row) {
        for (int column = 1; column <= kMaxColumns; ++column)
          document.SetCell(column, row, layer, static_cast<uint8_t>(random()));
      }
    }
    picture.SetArea(kArea);
    Show(picture.Follow(document));
  }

  // What the window's paint event does with the changed pixels.
  void Show(const QRegion& changed) {
    QPainter painter(&screen);
    painter.setClipRegion(changed);
    painter.drawImage(QPoint(0, 0), picture.Image());
  }

  Document document;
  OverviewPicture picture;
  QImage screen;
};

void BM_OverviewDrawnWhole(benchmark::State& state) {
  Scene scene;
  int layer = 1;
  for (auto _ : state) {
    layer = 3 - layer;  // another layer: the whole picture anew
    scene.document.Geometry().SetCurrentLayer(layer);
    scene.Show(scene.picture.Follow(scene.document));
  }
}
BENCHMARK(BM_OverviewDrawnWhole)->Unit(benchmark::kMillisecond);

void BM_OverviewAfterStrokeOf50Cells(benchmark::State& state) {
  Scene scene;
  int next = 0;
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i, ++next) {
      scene.document.SetCell(next % 900 + 50, next / 900 % 900 + 50, 1, static_cast<uint8_t>(next));
    }
    scene.Show(scene.picture.Follow(scene.document));
  }
}
BENCHMARK(BM_OverviewAfterStrokeOf50Cells)->Unit(benchmark::kMicrosecond);

void BM_OverviewAfterWholeLayerFill(benchmark::State& state) {
  Scene scene;
  uint8_t code = 1;
  for (auto _ : state) {
    state.PauseTiming();
    FillRectangle(scene.document, 1, {1, 1, kMaxColumns, kMaxRows}, code++);
    state.ResumeTiming();
    scene.Show(scene.picture.Follow(scene.document));
  }
}
BENCHMARK(BM_OverviewAfterWholeLayerFill)->Unit(benchmark::kMillisecond);

// H pressed in the overview, or another code selected while it is on: the whole picture anew
// with the code's cells in white.
void BM_OverviewHighlightOfACode(benchmark::State& state) {
  Scene scene;
  scene.picture.SetHighlight(true);
  uint8_t code = 0;
  for (auto _ : state) {
    scene.document.SetSelectedCode(code++);
    scene.Show(scene.picture.Follow(scene.document));
  }
}
BENCHMARK(BM_OverviewHighlightOfACode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kletko
