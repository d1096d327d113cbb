// A whole layer of the largest matrix drawn as kletkograf-cli png draws it at 4 pixels a cell,
// without the PNG encoding, against the least work that could fill the same picture: copying a
// ready 4 x 4 tile per cell with memcpy.
#include <benchmark/benchmark.h>

#include <QImage>
#include <array>
#include <cstring>
#include <iterator>

#include "color_table.h"
#include "largest_matrix.h"
#include "layer_stamping.h"

namespace kletko {
namespace {

constexpr int kCell = 4;

const Document& LargestDocument() {
  static Document* document = [] {
    auto* made = new Document;
    MakeLargestMatrix(*made);
    return made;
  }();
  return *document;
}

QImage LayerPicture() {
  QImage picture(kMaxColumns * kCell, kMaxRows * kCell, QImage::Format_Indexed8);
  picture.setColorTable(QList<QRgb>(std::begin(kColorTable), std::end(kColorTable)));
  picture.fill(0);
  return picture;
}

// Every code's cell drawn anew, as one run of png does, then copied over the layer.
void BM_LayerPicture(benchmark::State& state) {
  const Document& document = LargestDocument();
  QImage picture = LayerPicture();
  const QSize layer(kMaxColumns, kMaxRows);
  for (auto _ : state) {
    LayerStamper stamper(FieldCellDrawing(document.Symbols()), kCell, QImage::Format_Indexed8);
    if (!stamper.Draw(document.Cells(), 1, layer, {1, 1, kMaxColumns, kMaxRows}, picture, {}))
      state.SkipWithError("the layer was not drawn");
    benchmark::DoNotOptimize(picture.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LayerPicture)->Unit(benchmark::kMillisecond);

void BM_LayerPicture_Reference(benchmark::State& state) {
  const Document& document = LargestDocument();
  QImage picture = LayerPicture();
  std::array<std::array<uint8_t, kCell * kCell>, kCodeCount> tiles;
  for (int code = 0; code < kCodeCount; ++code)
    tiles[code].fill(static_cast<uint8_t>(code % 16));
  uint8_t* bits = picture.bits();
  const qsizetype stride = picture.bytesPerLine();
  for (auto _ : state) {
    for (int row = 1; row <= kMaxRows; ++row) {
      const uint8_t* codes = document.Cells().Row(row, 1);
      uint8_t* top = bits + (row - 1) * kCell * stride;
      for (int column = 0; column < kMaxColumns; ++column) {
        const uint8_t* tile = tiles[codes[column]].data();
        for (int y = 0; y < kCell; ++y)
          std::memcpy(top + y * stride + column * kCell, tile + y * kCell, kCell);
      }
    }
    benchmark::DoNotOptimize(picture.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LayerPicture_Reference)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kletko
