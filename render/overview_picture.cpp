/*
 * Keeps a small picture of the current layer, one colour per sampled cell, fitted into an area and
 * centred in it. Follow is the entry point: it compares the document's change counters with those
 * last seen, lays the picture out again when the matrix size changed, takes the code colours anew
 * when shapes changed, and redraws either the logged changed areas or the whole picture through
 * RedrawCells. The setters only mark state stale (change_count_ at its maximum, layer_ or width_
 * at -1), so their effect shows at the next Follow. PixelsOf and CellAt map between cells and
 * pixels with the same column and row maps.
 */
#include "overview_picture.h"

#include "code_numbers.h"

#include <algorithm>
#include <cstring>

#include "color_table.h"
#include "layers_beneath.h"

namespace kletko {

namespace {

// The first pixel of cell `index` (from 0) when `cells` cells share `pixels` pixels: the first
// pixel whose nearest-cell sample falls on it.
int FirstPixel(int index, int cells, int pixels) {
  // Rounds index * pixels / cells up, the inverse of CellOfPixel's rounding down. With 10 cells on
  // 4 pixels, cell 2 starts at (8 + 9) / 10 = 1 and cell 1 also at 1, so cell 1 has no pixel of
  // its own.
  return static_cast<int>((static_cast<qint64>(index) * pixels + cells - 1) / cells);
}

// The cells that pixel `pixel` stands for: from the cell it samples to the one before the next
// pixel's; at least the cell it samples.
int SpanEnd(const std::vector<int>& cell_of_pixel, int pixel, int cells) {
  const int next =
      pixel + 1 < static_cast<int>(cell_of_pixel.size()) ? cell_of_pixel[pixel + 1] : cells;
  // With 10 cells on 4 pixels the samples are 0, 2, 5, 7: pixel 0 stands for cells 0 and 1, and
  // the last pixel for cells 7 to 9.
  return std::max(cell_of_pixel[pixel] + 1, next);
}

constexpr QRgb kHighlightColour = kColorTable[15];

// Each channel a quarter, opaque.
constexpr QRgb Quartered(QRgb color) {
  // Shifting the whole word by two moves each channel's low bits into the channel below it; the
  // mask drops those bits, and alpha is set again.
  return ((color >> 2) & 0x003F3F3Fu) | 0xFF000000u;
}

std::vector<int> CellOfPixel(int cells, int pixels) {
  std::vector<int> map(static_cast<size_t>(pixels));
  for (int pixel = 0; pixel < pixels; ++pixel)
    map[pixel] = static_cast<int>(static_cast<qint64>(pixel) * cells / pixels);
  return map;
}

}  // namespace

OverviewPicture::OverviewPicture(QRgb background) : background_(background) {}

void OverviewPicture::SetArea(QSize area) {
  if (area == area_)
    return;
  area_ = area;
  change_count_ = ~quint64{0};
  width_ = -1;  // laid out anew at the next Follow
}

void OverviewPicture::SetLayersBeneath(bool shown) {
  if (shown != beneath_) {
    beneath_ = shown;
    ForceRedraw();
  }
}

void OverviewPicture::SetCodeNumbers(bool shown) {
  if (shown != numbers_) {
    numbers_ = shown;
    shapes_count_ = ~quint64{0};  // the colours are taken anew
    ForceRedraw();
  }
}

void OverviewPicture::SetHighlight(bool shown) {
  if (shown != highlight_) {
    highlight_ = shown;
    ForceRedraw();
  }
}

void OverviewPicture::ForceRedraw() {
  change_count_ = ~quint64{0};
  layer_ = -1;  // redrawn whole at the next Follow
}

void OverviewPicture::Layout(int width, int height) {
  width_ = width;
  height_ = height;
  const int area_width = std::max(0, area_.width());
  const int area_height = std::max(0, area_.height());
  picture_width_ = 0;
  picture_height_ = 0;
  if (width > 0 && height > 0 && area_width > 0 && area_height > 0) {
    if (width <= area_width && height <= area_height) {
      // The matrix fits: a whole number of pixels per cell. 40 x 30 cells in a 200 x 100 area take
      // scale min(5, 3) = 3, a 120 x 90 picture.
      const int scale = std::min(area_width / width, area_height / height);
      picture_width_ = width * scale;
      picture_height_ = height * scale;
    } else {
      // Larger than the area: one factor for both axes keeps the matrix's shape. 400 x 200 cells
      // in 200 x 150 take 0.5, a 200 x 100 picture; the clamp keeps at least one pixel per axis.
      const double factor = std::min(static_cast<double>(area_width) / width,
                                     static_cast<double>(area_height) / height);
      picture_width_ = std::clamp(static_cast<int>(width * factor), 1, area_width);
      picture_height_ = std::clamp(static_cast<int>(height * factor), 1, area_height);
    }
  }
  // With an empty picture the origin is the area's middle and the maps below are empty.
  origin_ = QPoint((area_width - picture_width_) / 2, (area_height - picture_height_) / 2);
  column_of_pixel_ = CellOfPixel(width, picture_width_);
  row_of_pixel_ = CellOfPixel(height, picture_height_);
  // Reallocated only when the area's size changed; its pixels are refilled by RedrawAll, which
  // Follow runs after every new layout.
  if (image_.size() != QSize(area_width, area_height))
    image_ = QImage(area_width, area_height, QImage::Format_RGB32);
}

QRegion OverviewPicture::Follow(const Document& document) {
  if (document.ChangeCount() == change_count_)
    return {};
  change_count_ = document.ChangeCount();
  const MatrixGeometry& geometry = document.Geometry();
  const bool new_colours = document.ShapesChangeCount() != shapes_count_;
  if (new_colours) {
    colours_ = AverageCodeColours(document.Symbols());
    covers_ = AverageSymbolCovers(document.Symbols());
    if (numbers_) {
      for (int code = 1; code < kCodeCount; ++code) {
        if (ShowsCodeNumber(document.Symbols(), static_cast<uint8_t>(code)))
          colours_[code] = CodeNumberColour(static_cast<uint8_t>(code));
      }
    }
    shapes_count_ = document.ShapesChangeCount();
  }
  const bool new_layout = geometry.Width() != width_ || geometry.Height() != height_;
  if (new_layout)
    Layout(geometry.Width(), geometry.Height());
  const ChangedAreaLog& log = document.ChangedAreas();
  QRegion changed;
  // Each of these changes every pixel, so the changed areas are not looked at.
  bool everything = new_layout || new_colours || geometry.CurrentLayer() != layer_ ||
                    (highlight_ && document.SelectedCode() != highlighted_code_);
  if (!everything) {
    // With the layers beneath in sight, a change below the current layer shows through.
    everything = !log.Since(areas_seen_, [&](const ChangedArea& area) {
      if (area.layer == layer_ || (beneath_ && area.layer < layer_))
        changed += RedrawCells(document, area.cells);
    });
  }
  // Taken on both paths, so areas already covered by a full redraw are not drawn again later.
  areas_seen_ = log.End();
  if (!everything)
    return changed;
  // Set before RedrawAll, whose RedrawCells draws layer_ and compares with highlighted_code_.
  layer_ = geometry.CurrentLayer();
  highlighted_code_ = document.SelectedCode();
  RedrawAll(document);
  return QRegion(image_.rect());
}

void OverviewPicture::RedrawAll(const Document& document) {
  image_.fill(background_);
  RedrawCells(document, {1, 1, width_, height_});
}

QRect OverviewPicture::RedrawCells(const Document& document, const CellRect& cells) {
  const CellRect shown = cells.Intersected({1, 1, width_, height_});
  if (shown.IsEmpty() || picture_width_ == 0 || picture_height_ == 0 || layer_ < 1 ||
      layer_ > kMaxLayers)
    return {};
  // Cell i covers the pixels from its first pixel up to the next cell's first; a cell without a
  // pixel of its own gives an empty range.
  int x0 = FirstPixel(shown.left - 1, width_, picture_width_);
  const int x1 = FirstPixel(shown.Right(), width_, picture_width_);
  int y0 = FirstPixel(shown.top - 1, height_, picture_height_);
  const int y1 = FirstPixel(shown.Bottom(), height_, picture_height_);
  if (highlight_) {
    // A pixel stands for the cells up to the next pixel's, so the pixel before the first cell's
    // own pixels may stand for it too.
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
  }
  const MatrixCells& store = document.Cells();
  // Not scaled down, every pixel stands for the one cell it samples.
  const bool own_cells = picture_width_ >= width_ && picture_height_ >= height_;
  for (int y = y0; y < y1; ++y) {
    const int row = row_of_pixel_[y] + 1;
    const uint8_t* codes = store.Row(row, layer_);
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(origin_.y() + y)) + origin_.x();
    // With the layers beneath, each pixel needs CodeBeneath's lookup; otherwise one table read per
    // pixel from the row's codes.
    if (beneath_) {
      for (int x = x0; x < x1; ++x)
        line[x] = CellColour(store, column_of_pixel_[x] + 1, row);
    } else {
      for (int x = x0; x < x1; ++x)
        line[x] = colours_[codes[column_of_pixel_[x]]];
    }
    if (!highlight_)
      continue;
    for (int x = x0; x < x1; ++x) {
      // Scaled down, a pixel is highlighted when any cell of its span holds the code, so a cell
      // with no pixel of its own still shows.
      const bool holds = own_cells ? codes[column_of_pixel_[x]] == highlighted_code_
                                   : StandsForCode(store, x, y, highlighted_code_);
      line[x] = holds ? kHighlightColour : Quartered(line[x]);
    }
  }
  return QRect(origin_.x() + x0, origin_.y() + y0, x1 - x0, y1 - y0);
}

QRgb OverviewPicture::CellColour(const MatrixCells& store, int column, int row) const {
  const uint8_t code = store.At(column, row, layer_);
  if (!beneath_)
    return colours_[code];
  const std::optional<uint8_t> beneath = CodeBeneath(store, column, row, layer_);
  if (!beneath)
    return colours_[code];
  const QRgb ground = Dimmed(colours_[*beneath]);
  // A code-0 cell shows only the dimmed ground; otherwise its symbol's cover is laid over that
  // ground through ColourOver.
  return code == 0 ? ground : ColourOver(covers_[code], ground);
}

bool OverviewPicture::StandsForCode(const MatrixCells& store, int x, int y, uint8_t code) const {
  const int first_column = column_of_pixel_[x];
  const int columns = SpanEnd(column_of_pixel_, x, width_) - first_column;
  const int end_row = SpanEnd(row_of_pixel_, y, height_);
  for (int row = row_of_pixel_[y]; row < end_row; ++row) {
    const uint8_t* codes = store.Row(row + 1, layer_) + first_column;
    // Scans the span's columns of one row for the code byte.
    if (std::memchr(codes, code, static_cast<size_t>(columns)) != nullptr)
      return true;
  }
  return false;
}

QRect OverviewPicture::PixelsOf(const CellRect& cells) const {
  if (width_ <= 0 || height_ <= 0 || picture_width_ == 0)
    return {};
  const auto edge = [](int index, int count, int pixels) {
    return FirstPixel(std::clamp(index, 0, count), count, pixels);
  };
  // Scaled down, the last cells may be shown by no pixel of their own: the last pixel stands in.
  const int x0 = std::min(edge(cells.left - 1, width_, picture_width_), picture_width_ - 1);
  const int x1 = std::max(x0 + 1, edge(cells.Right(), width_, picture_width_));
  const int y0 = std::min(edge(cells.top - 1, height_, picture_height_), picture_height_ - 1);
  const int y1 = std::max(y0 + 1, edge(cells.Bottom(), height_, picture_height_));
  return QRect(origin_.x() + x0, origin_.y() + y0, x1 - x0, y1 - y0);
}

std::optional<QPoint> OverviewPicture::CellAt(QPoint pixel) const {
  if (picture_width_ == 0 || picture_height_ == 0)
    return std::nullopt;
  // Points outside the picture are clamped to its edge, so they give the nearest border cell.
  const int x = std::clamp(pixel.x() - origin_.x(), 0, picture_width_ - 1);
  const int y = std::clamp(pixel.y() - origin_.y(), 0, picture_height_ - 1);
  return QPoint(column_of_pixel_[x] + 1, row_of_pixel_[y] + 1);
}

}  // namespace kletko
