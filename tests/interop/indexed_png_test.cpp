// Pictures of colour indices written as PNG at the fewest bits a pixel: they decode to the same
// colours whatever the depth and whatever a row leaves of its last byte.
#include "indexed_png.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <random>

namespace kletko::interop::testing {
namespace {

QImage RandomPicture(int width, int height, int colors, std::mt19937& random) {
  QImage picture(width, height, QImage::Format_Indexed8);
  QList<QRgb> table;
  for (int i = 0; i < colors; ++i)
    table.append(qRgb(random() % 256, random() % 256, random() % 256));
  picture.setColorTable(table);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.setPixel(x, y, random() % colors);
  }
  return picture;
}

QByteArray Written(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(WriteIndexedPng(buffer, picture));
  return bytes;
}

TEST(IndexedPng, DecodesToTheSameColoursAtEveryBitDepth) {
  std::mt19937 random(5);
  const struct {
    int colors;
    int depth;
  } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}, {17, 8}, {256, 8}};
  for (const auto& c : cases) {
    for (const int width : {1, 2, 3, 5, 7, 8, 9, 33}) {
      SCOPED_TRACE(::testing::Message() << c.colors << " colours, " << width << " wide");
      const QImage picture = RandomPicture(width, 3, c.colors, random);
      const QByteArray bytes = Written(picture);
      ASSERT_GT(bytes.size(), 25);
      EXPECT_EQ(bytes[24], c.depth);  // the bit depth in the header
      QImage decoded;
      ASSERT_TRUE(decoded.loadFromData(bytes, "PNG"));
      EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32),
                picture.convertToFormat(QImage::Format_RGB32));
    }
  }
}

// Pictures of several bands of rows compressed apart (about a megabyte each, the last one
// shorter) whose compressed pixels fill many IDAT chunks: noise, whose later bands go by runs
// alone, and stripes, which compress well.
TEST(IndexedPng, LargePicturesSpanSeveralBandsAndChunks) {
  std::mt19937 random(6);
  QImage stripes = RandomPicture(2100, 1100, 256, random);
  for (int y = 0; y < stripes.height(); ++y) {
    for (int x = 0; x < stripes.width(); ++x)
      stripes.setPixel(x, y, (x / 7 + y / 3) % 256);
  }
  const struct {
    const char* name;
    QImage picture;
    int least_chunks;
  } cases[] = {{"noise", RandomPicture(2100, 1100, 256, random), 30}, {"stripes", stripes, 2}};
  for (const auto& c : cases) {
    const QByteArray bytes = Written(c.picture);
    EXPECT_GT(bytes.count("IDAT"), c.least_chunks) << c.name;
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(bytes, "PNG")) << c.name;
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32),
              c.picture.convertToFormat(QImage::Format_RGB32))
        << c.name;
  }
}

TEST(IndexedPng, RefusesWhatItCannotWrite) {
  std::mt19937 random(7);
  QImage no_colors(4, 4, QImage::Format_Indexed8);
  no_colors.fill(0);
  QByteArray bytes;
  QBuffer read_only(&bytes);
  read_only.open(QIODevice::ReadOnly);
  const struct {
    const char* name;
    QImage picture;
    QIODevice* device;
  } cases[] = {
      {"32-bit pixels", QImage(4, 4, QImage::Format_RGB32), nullptr},
      {"no colour table", no_colors, nullptr},
      {"null picture", QImage(), nullptr},
      {"a device that takes nothing", RandomPicture(4, 4, 3, random), &read_only},
  };
  for (const auto& c : cases) {
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(WriteIndexedPng(c.device ? *c.device : buffer, c.picture)) << c.name;
    EXPECT_TRUE(written.isEmpty()) << c.name;
  }
}

}  // namespace
}  // namespace kletko::interop::testing
