#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "busy_scene.h"
#include "code_numbers.h"
#include "field_overlay_painting.h"
#include "field_painting.h"
#include "layers_beneath.h"
#include "palette_painting.h"
#include "qpainter_reference.h"

namespace kletko {
namespace {

// The field's client area at the largest view, and the palette's.
constexpr QSize kFieldSize(626, 628);
constexpr QSize kToolsSize(140, 514);
constexpr QRgb kWorkspace = qRgb(171, 171, 171);
constexpr QRgb kFace = qRgb(240, 240, 240);

const Document& BusyDocument() {
  static Document* document = [] {
    auto* made = new Document;
    MakeBusyField(*made);
    return made;
  }();
  return *document;
}

void BM_PaintField(benchmark::State& state) {
  const Document& document = BusyDocument();
  DrawingSurface field(kFieldSize, 1, kWorkspace);
  for (auto _ : state) {
    PaintField(document, field);
    benchmark::DoNotOptimize(field.Image().constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintField)->Unit(benchmark::kMicrosecond);

// The repaint during a Shift-drag: the field, then the outline of a rectangle that the view
// cuts on its right and bottom.
void BM_PaintFieldWithOutline(benchmark::State& state) {
  const Document& document = BusyDocument();
  DrawingSurface field(kFieldSize, 1, kWorkspace);
  const MatrixGeometry& geometry = document.Geometry();
  const FieldOverlay overlay{CellRect{geometry.FirstColumn() + 3, geometry.FirstRow() + 2,
                                      geometry.ViewWidth(), geometry.ViewHeight()}};
  for (auto _ : state) {
    PaintField(document, field);
    PaintFieldOverlay(overlay, geometry, field);
    benchmark::DoNotOptimize(field.Image().constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintFieldWithOutline)->Unit(benchmark::kMicrosecond);

const Document& BusyLayeredDocument() {
  static Document* document = [] {
    auto* made = new Document;
    MakeBusyLayeredField(*made);
    return made;
  }();
  return *document;
}

// The repaint of layer 3 with the layers beneath in sight, the painter kept between repaints as
// the main window keeps it; against the repaint of the same view without them.
void BM_PaintFieldWithLayersBeneath(benchmark::State& state) {
  const Document& document = BusyLayeredDocument();
  DrawingSurface field(kFieldSize, 1, kWorkspace);
  LayersBeneathPainter painter;
  for (auto _ : state) {
    painter.Paint(document, field);
    benchmark::DoNotOptimize(field.Image().constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintFieldWithLayersBeneath)->Unit(benchmark::kMicrosecond);

void BM_PaintFieldWithLayersBeneath_Reference(benchmark::State& state) {
  const Document& document = BusyLayeredDocument();
  DrawingSurface field(kFieldSize, 1, kWorkspace);
  for (auto _ : state) {
    PaintField(document, field);
    benchmark::DoNotOptimize(field.Image().constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintFieldWithLayersBeneath_Reference)->Unit(benchmark::kMicrosecond);

// A level pasted without its symbols: the busy field's codes, no shapes at all, so every cell
// but those of code 0 shows its number in the numbers view.
const Document& ShapelessDocument() {
  // The numbers are drawn as text, which needs the application's fonts.
  static int argc = 1;
  static char name[] = "render_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* application =
      QCoreApplication::instance() == nullptr ? new QGuiApplication(argc, argv) : nullptr;
  (void)application;
  static Document* document = [] {
    auto* made = new Document;
    MakeBusyField(*made);
    made->ClearSymbolShapes();
    return made;
  }();
  return *document;
}

// The repaint with the numbers view on, the painter kept between repaints as the main window
// keeps it; against the plain field of the same view.
void BM_PaintFieldWithCodeNumbers(benchmark::State& state) {
  const Document& document = ShapelessDocument();
  DrawingSurface field(kFieldSize, 1, kWorkspace);
  CodeNumbersPainter painter;
  for (auto _ : state) {
    painter.Paint(document, field);
    benchmark::DoNotOptimize(field.Image().constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintFieldWithCodeNumbers)->Unit(benchmark::kMicrosecond);

void BM_PaintFieldWithCodeNumbers_Reference(benchmark::State& state) {
  const Document& document = ShapelessDocument();
  DrawingSurface field(kFieldSize, 1, kWorkspace);
  for (auto _ : state) {
    PaintField(document, field);
    benchmark::DoNotOptimize(field.Image().constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintFieldWithCodeNumbers_Reference)->Unit(benchmark::kMicrosecond);

void BM_PaintField_QPainterReference(benchmark::State& state) {
  const Document& document = BusyDocument();
  QImage image(kFieldSize, QImage::Format_RGB32);
  for (auto _ : state) {
    PaintFieldWithQPainter(document, image, kWorkspace);
    benchmark::DoNotOptimize(image.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintField_QPainterReference)->Unit(benchmark::kMicrosecond);

void BM_PaintTools(benchmark::State& state) {
  const Document& document = BusyDocument();
  DrawingSurface tools(kToolsSize, 1, kFace);
  for (auto _ : state) {
    PaintTools(document.Symbols(), tools);
    benchmark::DoNotOptimize(tools.Image().constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintTools)->Unit(benchmark::kMicrosecond);

void BM_PaintTools_QPainterReference(benchmark::State& state) {
  const Document& document = BusyDocument();
  QImage image(kToolsSize, QImage::Format_RGB32);
  image.fill(kFace);
  for (auto _ : state) {
    PaintToolsWithQPainter(document.Symbols(), image);
    benchmark::DoNotOptimize(image.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintTools_QPainterReference)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kletko
