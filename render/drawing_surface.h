#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>

#include "pixel_grid.h"

namespace kletko {

// A retained picture with a user coordinate system. User coordinates are mapped linearly to
// device pixels and drawn without antialiasing by writing the image's pixels directly, so a pen
// is exactly one device pixel wide and tests can check exact pixels. Whatever falls outside the
// image is clipped.
class DrawingSurface {
 public:
  // client_size in logical pixels; the image holds client_size x device_pixel_ratio pixels.
  DrawingSurface(QSize client_size, qreal device_pixel_ratio, QRgb background);

  // A new client size or pixel ratio: the image is re-made in the background colour.
  void Resize(QSize client_size, qreal device_pixel_ratio);

  void SetUserScale(double width, double height);
  void ClearSurface();
  void DrawPoint(double x, double y, QRgb color);
  void DrawLine(double x1, double y1, double x2, double y2, QRgb color);
  void DrawBox(double x1, double y1, double x2, double y2, QRgb color);
  void FillBox(double x1, double y1, double x2, double y2, QRgb color);
  // A frame `thickness` device pixels wide whose outer edge lies `inset` device pixels inside
  // the pixels that DrawBox would set for the same corners. A side of the box that lies off the
  // surface is left out, so a box cut by the surface's edge shows no side there.
  void DrawInnerFrame(double x1, double y1, double x2, double y2, int inset, int thickness,
                      QRgb color);

  // The device pixels that FillBox sets for the same corners, clipped to the image; empty when
  // none of them lies on it.
  QRect PixelBox(double x1, double y1, double x2, double y2) const;

  // A point in logical pixels of the client area to user units.
  QPointF ToUser(QPointF logical) const;

  const QImage& Image() const { return image_; }
  // The picture for painters that write device pixels themselves, as the overlay over the
  // field does.
  QImage& WritableImage() { return image_; }
  QSize ClientSize() const { return client_size_; }
  QRgb Background() const { return background_; }
  double UserWidth() const { return user_width_; }
  double UserHeight() const { return user_height_; }

 private:
  // User units to a device pixel column or row: floor(u * pixels / user size). A coordinate on
  // the far edge (== pixels) is drawn on the last pixel so outer outlines show; anything else
  // outside is left to the clipping.
  int MapX(double x) const { return MapToPixel(x, x_factor_, pixel_width_, user_width_); }
  int MapY(double y) const { return MapToPixel(y, y_factor_, pixel_height_, user_height_); }
  static int MapToPixel(double user, double factor, int pixels, double user_size);
  void UpdateFactors();
  // The image's pixels, fetched per operation: bits() detaches a copy someone may still hold.
  PixelGrid Grid();

  QImage image_;
  int pixel_width_ = 0;
  int pixel_height_ = 0;
  double x_factor_ = 0;  // pixels per user unit
  double y_factor_ = 0;
  QSize client_size_;
  QRgb background_;
  double user_width_ = 1;
  double user_height_ = 1;
};

}  // namespace kletko
