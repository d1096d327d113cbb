#include "drawing_surface.h"

#include <algorithm>
#include <cmath>

namespace kletko {

namespace {

// Far beyond any screen; keeps the pixel arithmetic inside int.
constexpr double kMaxImagePixels = 1 << 28;

// RGB32 pixels always carry an opaque alpha byte.
uint32_t Opaque(QRgb color) {
  return color | 0xFF000000u;
}

}  // namespace

DrawingSurface::DrawingSurface(QSize client_size, qreal device_pixel_ratio, QRgb background)
    : background_(background) {
  Resize(client_size, device_pixel_ratio);
}

void DrawingSurface::Resize(QSize client_size, qreal device_pixel_ratio) {
  if (!(device_pixel_ratio > 0))
    device_pixel_ratio = 1;
  client_size_ = client_size.expandedTo(QSize(0, 0));
  const double width = std::round(client_size_.width() * device_pixel_ratio);
  const double height = std::round(client_size_.height() * device_pixel_ratio);
  // No pixels (or too many, or no memory for them) leaves an empty image on which every
  // operation is void.
  const bool drawable = width >= 1 && height >= 1 && width * height <= kMaxImagePixels;
  image_ = drawable ? QImage(int(width), int(height), QImage::Format_RGB32) : QImage();
  pixel_width_ = image_.width();
  pixel_height_ = image_.height();
  UpdateFactors();
  if (image_.isNull())
    return;
  image_.setDevicePixelRatio(device_pixel_ratio);
  ClearSurface();
}

void DrawingSurface::SetUserScale(double width, double height) {
  // A scale is taken only as a whole, valid pair; NaN fails these tests too.
  if (!(width > 0) || !(height > 0) || std::isinf(width) || std::isinf(height))
    return;
  user_width_ = width;
  user_height_ = height;
  UpdateFactors();
}

void DrawingSurface::ClearSurface() {
  if (!image_.isNull())
    image_.fill(Opaque(background_));
}

void DrawingSurface::DrawPoint(double x, double y, QRgb color) {
  PutPixel(Grid(), MapX(x), MapY(y), Opaque(color));
}

void DrawingSurface::DrawLine(double x1, double y1, double x2, double y2, QRgb color) {
  PutLine(Grid(), MapX(x1), MapY(y1), MapX(x2), MapY(y2), Opaque(color));
}

void DrawingSurface::DrawBox(double x1, double y1, double x2, double y2, QRgb color) {
  FrameRect(Grid(), MapX(x1), MapY(y1), MapX(x2), MapY(y2), Opaque(color));
}

void DrawingSurface::FillBox(double x1, double y1, double x2, double y2, QRgb color) {
  FillRect(Grid(), MapX(x1), MapY(y1), MapX(x2), MapY(y2), Opaque(color));
}

void DrawingSurface::DrawInnerFrame(double x1, double y1, double x2, double y2, int inset,
                                    int thickness, QRgb color) {
  const PixelGrid grid = Grid();
  const int left = MapX(std::min(x1, x2));
  const int right = MapX(std::max(x1, x2));
  const int top = MapY(std::min(y1, y2));
  const int bottom = MapY(std::max(y1, y2));
  const auto on_surface = [](int pixel, int size) { return pixel >= 0 && pixel < size; };
  const uint32_t opaque = Opaque(color);
  for (int band = inset; band < inset + thickness; ++band) {
    const int band_left = left + band;
    const int band_right = right - band;
    const int band_top = top + band;
    const int band_bottom = bottom - band;
    if (band_left > band_right || band_top > band_bottom)
      return;
    if (on_surface(left, pixel_width_))
      FillRect(grid, band_left, band_top, band_left, band_bottom, opaque);
    if (on_surface(right, pixel_width_))
      FillRect(grid, band_right, band_top, band_right, band_bottom, opaque);
    if (on_surface(top, pixel_height_))
      FillRect(grid, band_left, band_top, band_right, band_top, opaque);
    if (on_surface(bottom, pixel_height_))
      FillRect(grid, band_left, band_bottom, band_right, band_bottom, opaque);
  }
}

QRect DrawingSurface::PixelBox(double x1, double y1, double x2, double y2) const {
  const int left = MapX(x1);
  const int right = MapX(x2);
  const int top = MapY(y1);
  const int bottom = MapY(y2);
  const QRect box(QPoint(std::min(left, right), std::min(top, bottom)),
                  QPoint(std::max(left, right), std::max(top, bottom)));
  return box.intersected(image_.rect());
}

QPointF DrawingSurface::ToUser(QPointF logical) const {
  const double x =
      client_size_.width() > 0 ? logical.x() * user_width_ / client_size_.width() : 0.0;
  const double y =
      client_size_.height() > 0 ? logical.y() * user_height_ / client_size_.height() : 0.0;
  return {x, y};
}

void DrawingSurface::UpdateFactors() {
  x_factor_ = pixel_width_ / user_width_;
  y_factor_ = pixel_height_ / user_height_;
}

int DrawingSurface::MapToPixel(double user, double factor, int pixels, double user_size) {
  double scaled = user * factor;
  // Coordinates far beyond any image are pulled in to the range the rasteriser handles; NaN
  // goes outside with them and is clipped.
  if (!(scaled >= -kMaxPixelCoordinate))
    return -kMaxPixelCoordinate;
  if (scaled > kMaxPixelCoordinate)
    return kMaxPixelCoordinate;
  // floor() by truncation: a library call here would cost more than the pixels of a shape.
  int pixel = static_cast<int>(scaled);
  if (pixel > scaled)
    --pixel;
  // The rounded factor can put a pixel edge a hair to the wrong side (11 x 30 / 22 is 15, but
  // 11 x (30 / 22) falls just short); near an edge the exact quotient decides.
  constexpr double kNearEdge = 1e-6;
  const double fraction = scaled - pixel;
  if (fraction < kNearEdge || fraction > 1 - kNearEdge) {
    scaled = user * pixels / user_size;
    pixel = static_cast<int>(scaled);
    if (pixel > scaled)
      --pixel;
  }
  return pixel == pixels ? pixels - 1 : pixel;
}

PixelGrid DrawingSurface::Grid() {
  if (image_.isNull())
    return {};
  return {reinterpret_cast<uint32_t*>(image_.bits()), pixel_width_, pixel_height_,
          image_.bytesPerLine() / 4};
}

}  // namespace kletko
