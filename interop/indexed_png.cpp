#include "indexed_png.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace kletko::interop {
namespace {

constexpr int kPaletteColorType = 3;
// zlib's fastest level: on a picture of cells it takes a fraction of the default level's time
// and finds most of the same repeats, as a cell repeats whole.
constexpr int kLevel = 1;
constexpr size_t kChunkBytes = 64 * 1024;   // the most compressed bytes one IDAT chunk holds
constexpr qint64 kBandBytes = 1024 * 1024;  // the rows deflated on their own

void PutBigEndian(uchar* out, uint32_t value) {
  out[0] = static_cast<uchar>(value >> 24);
  out[1] = static_cast<uchar>(value >> 16);
  out[2] = static_cast<uchar>(value >> 8);
  out[3] = static_cast<uchar>(value);
}

bool Put(QIODevice& out, const void* data, qint64 size) {
  return out.write(static_cast<const char*>(data), size) == size;
}

// One chunk: its length, type, data and the CRC-32 of type and data.
bool WriteChunk(QIODevice& out, const char (&type)[5], const uchar* data, size_t size) {
  uchar head[8];
  PutBigEndian(head, static_cast<uint32_t>(size));
  std::memcpy(head + 4, type, 4);
  uLong crc = crc32(0, head + 4, 4);
  if (size > 0)  // a null pointer would restart the CRC
    crc = crc32(crc, data, static_cast<uInt>(size));
  uchar tail[4];
  PutBigEndian(tail, static_cast<uint32_t>(crc));
  return Put(out, head, 8) && Put(out, data, static_cast<qint64>(size)) && Put(out, tail, 4);
}

int BitDepth(int colors) {
  return colors <= 2 ? 1 : colors <= 4 ? 2 : colors <= 16 ? 4 : 8;
}

// Indices packed into bytes, the leftmost pixel in the high bits, the last byte padded with 0.
template <int kDepth>
void PackRow(const uchar* pixels, int width, uchar* out) {
  if constexpr (kDepth == 8) {
    std::memcpy(out, pixels, width);
  } else {
    constexpr int kPerByte = 8 / kDepth;
    int x = 0;
    for (; x + kPerByte <= width; x += kPerByte) {
      uchar byte = 0;
      for (int k = 0; k < kPerByte; ++k)
        byte = static_cast<uchar>(byte << kDepth | pixels[x + k]);
      *out++ = byte;
    }
    if (x < width) {
      uchar byte = 0;
      int k = 0;
      for (; x < width; ++x, ++k)
        byte = static_cast<uchar>(byte << kDepth | pixels[x]);
      *out = static_cast<uchar>(byte << (kDepth * (kPerByte - k)));
    }
  }
}

void PackRow(int depth, const uchar* pixels, int width, uchar* out) {
  switch (depth) {
    case 1:
      return PackRow<1>(pixels, width, out);
    case 2:
      return PackRow<2>(pixels, width, out);
    case 4:
      return PackRow<4>(pixels, width, out);
    default:
      return PackRow<8>(pixels, width, out);
  }
}

// A band of rows deflated on its own: raw deflate blocks that end on a byte boundary, or end
// the stream for the last band, so the bands joined in order make one zlib stream's body.
struct Band {
  int first_row = 0;
  int rows = 0;
  std::vector<uchar> deflated;
  uLong adler = 1;  // Adler-32 of the band's filtered rows
  bool ok = false;
};

// Runs deflate until it has taken all input and, when flushing, given all output, growing the
// output as needed.
bool Pump(z_stream& stream, std::vector<uchar>& out, int flush) {
  for (;;) {
    if (stream.avail_out == 0) {
      const size_t used = out.size();
      out.resize(used + used / 2 + 4096);
      stream.next_out = out.data() + used;
      stream.avail_out = static_cast<uInt>(out.size() - used);
    }
    const int result = deflate(&stream, flush);
    if (result == Z_STREAM_ERROR)
      return false;
    if (flush == Z_FINISH ? result == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out > 0)
      return true;
  }
}

void DeflateBand(const QImage& picture, int depth, int strategy, bool last, Band& band) {
  z_stream stream{};
  if (deflateInit2(&stream, kLevel, Z_DEFLATED, -15, 8, strategy) != Z_OK)
    return;
  // Each row begins with its filter type, 0: none.
  std::vector<uchar> row(1 + (static_cast<size_t>(picture.width()) * depth + 7) / 8, 0);
  band.deflated.resize(deflateBound(&stream, row.size() * band.rows) + 64);
  stream.next_out = band.deflated.data();
  stream.avail_out = static_cast<uInt>(band.deflated.size());
  band.ok = true;
  for (int y = band.first_row; band.ok && y < band.first_row + band.rows; ++y) {
    PackRow(depth, picture.constScanLine(y), picture.width(), row.data() + 1);
    band.adler = adler32(band.adler, row.data(), static_cast<uInt>(row.size()));
    stream.next_in = row.data();
    stream.avail_in = static_cast<uInt>(row.size());
    band.ok = Pump(stream, band.deflated, Z_NO_FLUSH);
  }
  band.ok = band.ok && Pump(stream, band.deflated, last ? Z_FINISH : Z_SYNC_FLUSH);
  band.deflated.resize(band.deflated.size() - stream.avail_out);
  deflateEnd(&stream);
}

// The picture's rows in bands of about kBandBytes, deflated on every core at once. When the
// first band shrinks by less than half, as noise does, the others are deflated by runs alone:
// half the time for a few per cent more bytes, where looking for repeats finds few. The bands
// and their methods depend on the picture alone, so the file is the same on any machine.
std::vector<Band> DeflateBands(const QImage& picture, int depth) {
  const qint64 row_bytes = 1 + (qint64{picture.width()} * depth + 7) / 8;
  const int band_rows = static_cast<int>(std::clamp<qint64>(kBandBytes / row_bytes, 1, 1 << 20));
  std::vector<Band> bands;
  for (int y = 0; y < picture.height(); y += band_rows)
    bands.push_back({y, std::min(band_rows, picture.height() - y), {}, 1, false});
  DeflateBand(picture, depth, Z_DEFAULT_STRATEGY, bands.size() == 1, bands[0]);
  const bool noise = qint64(bands[0].deflated.size()) * 2 > row_bytes * bands[0].rows;
  const int strategy = noise ? Z_RLE : Z_DEFAULT_STRATEGY;
  std::atomic<size_t> next = 1;
  const auto work = [&] {
    for (size_t b = next++; b < bands.size(); b = next++)
      DeflateBand(picture, depth, strategy, b + 1 == bands.size(), bands[b]);
  };
  const size_t threads =
      std::clamp<size_t>(std::thread::hardware_concurrency(), 1, std::min<size_t>(bands.size(), 8));
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < threads; ++t)
    helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers)
    helper.join();
  return bands;
}

// The image data: a zlib stream (header, the bands, the Adler-32 of all rows) cut into IDAT
// chunks.
bool WriteImageData(QIODevice& out, const std::vector<Band>& bands, const QImage& picture,
                    int depth) {
  const qint64 row_bytes = 1 + (qint64{picture.width()} * depth + 7) / 8;
  static constexpr uchar kZlibHeader[2] = {0x78, 0x01};  // deflate, 32 KB window, fastest
  if (!WriteChunk(out, "IDAT", kZlibHeader, sizeof kZlibHeader))
    return false;
  uLong adler = 1;
  for (const Band& band : bands) {
    if (!band.ok)
      return false;
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(row_bytes * band.rows));
    for (size_t at = 0; at < band.deflated.size(); at += kChunkBytes) {
      if (!WriteChunk(out, "IDAT", band.deflated.data() + at,
                      std::min(kChunkBytes, band.deflated.size() - at)))
        return false;
    }
  }
  uchar check[4];
  PutBigEndian(check, static_cast<uint32_t>(adler));
  return WriteChunk(out, "IDAT", check, sizeof check);
}

bool WriteHead(QIODevice& out, const QImage& picture, int depth) {
  static constexpr uchar kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  uchar header[13] = {};
  PutBigEndian(header, static_cast<uint32_t>(picture.width()));
  PutBigEndian(header + 4, static_cast<uint32_t>(picture.height()));
  header[8] = static_cast<uchar>(depth);
  header[9] = kPaletteColorType;  // compression, filter and interlace methods stay 0
  std::vector<uchar> palette;
  for (const QRgb color : picture.colorTable()) {
    palette.push_back(static_cast<uchar>(qRed(color)));
    palette.push_back(static_cast<uchar>(qGreen(color)));
    palette.push_back(static_cast<uchar>(qBlue(color)));
  }
  return Put(out, kSignature, sizeof kSignature) &&
         WriteChunk(out, "IHDR", header, sizeof header) &&
         WriteChunk(out, "PLTE", palette.data(), palette.size());
}

}  // namespace

bool WriteIndexedPng(QIODevice& out, const QImage& picture) {
  const int colors = picture.colorCount();
  if (picture.format() != QImage::Format_Indexed8 || picture.isNull() || colors < 1 || colors > 256)
    return false;
  const int depth = BitDepth(colors);
  const std::vector<Band> bands = DeflateBands(picture, depth);
  return WriteHead(out, picture, depth) && WriteImageData(out, bands, picture, depth) &&
         WriteChunk(out, "IEND", nullptr, 0);
}

}  // namespace kletko::interop
