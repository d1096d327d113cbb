#include "indexed_png.h"

#include <zlib.h>

#include <QByteArray>
#include <cstring>
#include <vector>

namespace kletko::cli {
namespace {

constexpr int kPaletteColorType = 3;
// zlib's fastest level: on a picture of cells it takes a fraction of the default level's time
// and finds most of the same repeats, as a cell repeats whole.
constexpr int kLevel = 1;
constexpr size_t kChunkBytes = 64 * 1024;  // the most compressed bytes one IDAT chunk holds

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

// The image data: filtered rows into deflate, its output cut into IDAT chunks as it comes.
class ImageData {
 public:
  explicit ImageData(QIODevice& out) : out_(out), buffer_(kChunkBytes) {
    ok_ = deflateInit2(&stream_, kLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    stream_.next_out = buffer_.data();
    stream_.avail_out = static_cast<uInt>(buffer_.size());
  }
  ~ImageData() { deflateEnd(&stream_); }
  ImageData(const ImageData&) = delete;
  ImageData& operator=(const ImageData&) = delete;

  bool Add(const uchar* data, size_t size) { return Deflate(data, size, Z_NO_FLUSH); }
  bool Finish() { return Deflate(nullptr, 0, Z_FINISH); }

 private:
  bool Deflate(const uchar* data, size_t size, int flush) {
    stream_.next_in = const_cast<uchar*>(data);
    stream_.avail_in = static_cast<uInt>(size);
    while (ok_) {
      const int result = deflate(&stream_, flush);
      if (result == Z_STREAM_ERROR)
        ok_ = false;
      else if (stream_.avail_out == 0 || (result == Z_STREAM_END && Pending() > 0))
        ok_ = WritePending();
      if (result == Z_STREAM_END ||
          (flush == Z_NO_FLUSH && stream_.avail_in == 0 && stream_.avail_out > 0))
        break;
    }
    return ok_;
  }

  size_t Pending() const { return buffer_.size() - stream_.avail_out; }

  bool WritePending() {
    const bool written = WriteChunk(out_, "IDAT", buffer_.data(), Pending());
    stream_.next_out = buffer_.data();
    stream_.avail_out = static_cast<uInt>(buffer_.size());
    return written;
  }

  QIODevice& out_;
  std::vector<uchar> buffer_;
  z_stream stream_{};
  bool ok_ = false;
};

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
  if (!WriteHead(out, picture, depth))
    return false;
  // Each row begins with its filter type, 0: none.
  std::vector<uchar> row(1 + (static_cast<size_t>(picture.width()) * depth + 7) / 8, 0);
  ImageData data(out);
  for (int y = 0; y < picture.height(); ++y) {
    PackRow(depth, picture.constScanLine(y), picture.width(), row.data() + 1);
    if (!data.Add(row.data(), row.size()))
      return false;
  }
  return data.Finish() && WriteChunk(out, "IEND", nullptr, 0);
}

}  // namespace kletko::cli
