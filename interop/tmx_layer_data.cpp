/*
 * Turns a TMX layer's data text into one global tile id per cell. DecodeLayerData checks the
 * encoding and compression pair. It then sends CSV to CsvTileReader and base64 to DecodeBase64,
 * which first inflates zlib or gzip data. Either path fills `gids` with cell_count ids, or it
 * returns a LayerDataResult naming the fault, with the number of tiles found when only the count
 * is wrong. CsvTileReader may be fed a text piece by piece, keeping its state between pieces, and
 * Finish must follow the last piece.
 */
#include "tmx_layer_data.h"

#include <zlib.h>

#include <QByteArray>
#include <QtEndian>
#include <algorithm>

namespace kletko::interop {
namespace {

constexpr qsizetype kBytesPerTile = 4;

LayerDataResult Fail(LayerDataError error, const QString& detail = {}) {
  return {error, detail, 0};
}

bool IsBlank(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
         c == QLatin1Char('\t');
}

LayerDataResult DecodeCsv(QStringView text, qsizetype cell_count, QList<quint32>& gids) {
  CsvTileReader reader(cell_count, gids);
  reader.Feed(text);
  return reader.Finish();
}

// Inflates a zlib (window_bits 15) or gzip (31) stream into exactly `expected` bytes; a stream
// that is longer, shorter, broken or followed by anything is refused.
bool Inflate(const QByteArray& packed, int window_bits, qsizetype expected, QByteArray& bytes) {
  // The output is sized to `expected` up front, so with Z_FINISH a stream that holds more runs out
  // of room and does not reach Z_STREAM_END.
  bytes = QByteArray(expected, Qt::Uninitialized);
  z_stream stream{};
  if (inflateInit2(&stream, window_bits) != Z_OK)
    return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
  stream.avail_out = static_cast<uInt>(expected);
  const int status = inflate(&stream, Z_FINISH);
  // All three must hold: the stream ended, the output is exactly full, and no input is left over.
  // For example, a stream of 96 bytes where 100 are expected leaves avail_out at 4 and is refused.
  const bool whole = status == Z_STREAM_END && stream.avail_out == 0 && stream.avail_in == 0;
  inflateEnd(&stream);
  return whole;
}

LayerDataResult DecodeBase64(const TmxLayerData& data, qsizetype cell_count, QList<quint32>& gids) {
  QByteArray text = data.text.toLatin1();
  // Blanks are stripped first, because a decode that aborts on errors would refuse them.
  text.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
  const QByteArray::FromBase64Result decoded =
      QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  // A character beyond Latin-1 became "?", which is no base64 character either.
  if (!decoded)
    return Fail(LayerDataError::BadBase64);
  // Four little-endian bytes a tile, so a 10 x 10 layer needs 400 bytes.
  const qsizetype expected = cell_count * kBytesPerTile;
  QByteArray bytes;
  if (data.compression.isEmpty()) {
    bytes = *decoded;
    if (bytes.size() % kBytesPerTile != 0)
      return Fail(LayerDataError::BadBase64);
  } else {
    // 15 + 16 makes zlib expect a gzip header; DecodeLayerData lets only zlib or gzip reach this
    // line.
    const int window_bits = data.compression == QLatin1String("zlib") ? 15 : 15 + 16;
    if (!Inflate(*decoded, window_bits, expected, bytes))
      return Fail(LayerDataError::BadCompressed);
  }
  if (bytes.size() != expected)
    return {LayerDataError::TileCount, {}, bytes.size() / kBytesPerTile};
  gids.resize(cell_count);
  for (qsizetype k = 0; k < cell_count; ++k)
    gids[k] = qFromLittleEndian<quint32>(bytes.constData() + k * kBytesPerTile);
  return {};
}

}  // namespace

CsvTileReader::CsvTileReader(qsizetype cell_count, QList<quint32>& gids)
    : cell_count_(cell_count), gids_(gids) {
  // Sized at once, so each id is one store; a layer of another count is refused anyway.
  gids_.clear();
  gids_.resize(cell_count);
  out_ = gids_.data();
}

bool CsvTileReader::Fail(const QString& detail) {
  fault_ = {LayerDataError::BadCsv, detail, 0};
  return false;
}

void CsvTileReader::Commit() {
  // Ids beyond cell_count are counted but not stored, so Finish can report how many the layer
  // held.
  if (count_ < cell_count_)
    out_[count_] = static_cast<quint32>(value_);
  ++count_;
  state_ = State::AfterNumber;
}

// A layer is a few million characters, most of them numbers each followed by its comma: such a
// pair is taken at once; everything else goes character by character.
bool CsvTileReader::Feed(QStringView piece) {
  if (fault_.error != LayerDataError::None)
    return false;
  const char16_t* next = piece.utf16();
  const char16_t* const end = next + piece.size();
  while (next != end) {
    if (state_ == State::ExpectNumber) {
      // Up to 10 digits: a longer number, or one beyond 32 bits, goes the long way to its fault.
      const char16_t* digit = next;
      // A 32-bit value has at most 10 digits, so this fast path looks at no more than 10.
      const char16_t* const last = next + std::min<qsizetype>(end - next, 10);
      quint64 value = 0;
      // The cast to char16_t makes characters below '0' wrap to large values, so one comparison
      // tests for 0 to 9.
      for (; digit != last && static_cast<char16_t>(*digit - u'0') <= 9; ++digit)
        value = value * 10 + (*digit - u'0');
      // Taken only when at least one digit was read, a comma follows within this piece and the
      // value fits. A number cut off by the piece's end, or one of 11 or more digits, goes to the
      // character path, which keeps value_ from one piece to the next.
      if (digit != next && digit != end && *digit == u',' && value <= 0xFFFFFFFFu) {
        if (count_ < cell_count_)
          out_[count_] = static_cast<quint32>(value);
        ++count_;
        next = digit + 1;
        continue;
      }
    }
    const QChar c(*next++);
    // The unsigned wrap makes every non-digit compare above 9.
    const unsigned digit = c.unicode() - u'0';
    if (digit <= 9) {
      if (state_ == State::AfterNumber)
        return Fail(QStringLiteral("\"%1\" after a number").arg(c));
      // Continues a number that was split between pieces; for example, value_ 12 and a new "3"
      // give 123.
      quint64 value = (state_ == State::InNumber ? value_ * 10 : 0) + digit;
      // The loop stops once the value passes 32 bits, so value * 10 + 9 never overflows quint64.
      for (unsigned more; next != end && (more = *next - u'0') <= 9 && value <= 0xFFFFFFFFu; ++next)
        value = value * 10 + more;
      value_ = value;
      state_ = State::InNumber;
      if (value > 0xFFFFFFFFu)
        return Fail(QStringLiteral("a number beyond 32 bits"));
    } else if (c == QLatin1Char(',') && state_ != State::ExpectNumber) {
      if (state_ == State::InNumber)
        Commit();
      state_ = State::ExpectNumber;
    } else if (IsBlank(c)) {
      // A blank ends a number and leaves the state AfterNumber, so "1 2" fails at the "2" as a
      // digit after a number.
      if (state_ == State::InNumber)
        Commit();
    } else if (state_ == State::ExpectNumber) {
      return Fail(QStringLiteral("\"%1\" where a number is expected").arg(c));
    } else {
      return Fail(QStringLiteral("\"%1\" after a number").arg(c));
    }
  }
  return true;
}

LayerDataResult CsvTileReader::Finish() {
  if (fault_.error != LayerDataError::None)
    return fault_;
  // A last number with no comma after it, such as the final id of a layer, is counted here; a
  // trailing comma leaves nothing to commit.
  if (state_ == State::InNumber)
    Commit();
  // The count reported is what was read, including ids beyond cell_count.
  if (count_ != cell_count_)
    return {LayerDataError::TileCount, {}, count_};
  return {};
}

LayerDataResult DecodeLayerData(const TmxLayerData& data, qsizetype cell_count,
                                QList<quint32>& gids) {
  const bool base64 = data.encoding == QLatin1String("base64");
  // The encoding names are compared exactly, so "CSV" or "Base64" is refused.
  if (!base64 && data.encoding != QLatin1String("csv"))
    return Fail(LayerDataError::Encoding);
  // Compression is taken only with base64, so csv with any compression is refused.
  if (!data.compression.isEmpty() && (!base64 || (data.compression != QLatin1String("zlib") &&
                                                  data.compression != QLatin1String("gzip"))))
    return Fail(LayerDataError::Compression);
  return base64 ? DecodeBase64(data, cell_count, gids) : DecodeCsv(data.text, cell_count, gids);
}

}  // namespace kletko::interop
