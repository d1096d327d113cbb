/*
 * Draws the symbol editor's two surfaces: the tool preview in fixed user coordinates scaled to its
 * client, and the canvas with the buffer's shapes under a guide grid.
 */
#include "tool_edit_drawing.h"

#include "color_table.h"
#include "draw_symbol.h"
#include "twips.h"

namespace kletko {

namespace {

constexpr double kPreviewUnitWidthTwips = 6.974988;
constexpr double kPreviewUnitHeightTwips = 3.975;
constexpr double kSymbolSide = 256;

}  // namespace

void SetToolPreviewScale(DrawingSurface& preview) {
  const QSize client = preview.ClientSize();
  // Pixels times twips per pixel, divided by one preview unit in twips, gives the number of units
  // across each side.
  preview.SetUserScale(client.width() * kTwipsPerPixel / kPreviewUnitWidthTwips,
                       client.height() * kTwipsPerPixel / kPreviewUnitHeightTwips);
}

void SetCanvasScale(DrawingSurface& canvas) {
  canvas.SetUserScale(kCanvasUserSize, kCanvasUserSize);
}

void DrawToolPreview(DrawingSurface& preview, uint8_t kind, uint8_t color) {
  preview.ClearSurface();
  const QRgb rgb = ColorTable(color);
  switch (static_cast<ElementKind>(kind)) {
    case ElementKind::Point:
      preview.DrawPoint(100, 100, rgb);
      break;
    case ElementKind::Line:
      preview.DrawLine(50, 150, 150, 50, rgb);
      break;
    case ElementKind::Box:
      preview.DrawBox(50, 50, 150, 150, rgb);
      break;
    case ElementKind::FilledBox:
      preview.FillBox(50, 50, 150, 150, rgb);
      break;
    case ElementKind::None:
      break;
  }
}

void DrawEditorCanvas(DrawingSurface& canvas, const Symbol& elements, int last, int grid_value) {
  canvas.ClearSurface();
  // The shapes go down first, so the grid lines are drawn over them.
  DrawSymbol(canvas, elements, 0, 0, kSymbolSide, last, EmptyElementRule::Skipped);
  const double step = kSymbolSide / (grid_value + 1);
  // With grid_value 3 the step is 64 and lines fall at 0, 64, 128 and 192; 256 exceeds 255 and
  // stops the loop.
  for (int k = 0; k * step <= kCanvasUserSize; ++k) {
    const double p = k * step;
    canvas.DrawLine(p, 0, p, kCanvasUserSize, kGridLineColor);
    canvas.DrawLine(0, p, kCanvasUserSize, p, kGridLineColor);
  }
}

}  // namespace kletko
