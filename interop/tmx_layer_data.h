#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace kletko::interop {

// The text of one layer's <data> element and how it is encoded.
struct TmxLayerData {
  QString encoding;     // "csv" or "base64"
  QString compression;  // "", "zlib" or "gzip" (base64 only)
  QString text;
};

// Why a layer's data could not be decoded; the caller words it with the layer's name.
enum class LayerDataError {
  None,
  Encoding,     // an encoding other than csv or base64
  Compression,  // a compression other than none, zlib or gzip
  BadCsv,       // detail says what
  BadBase64,
  BadCompressed,  // the zlib or gzip stream is broken or does not unpack to the cells' size
  TileCount,      // count holds the number of tiles found
};

struct LayerDataResult {
  LayerDataError error = LayerDataError::None;
  QString detail;
  qsizetype count = 0;
};

// Reads comma-separated decimal ids piece by piece, as the XML reader hands the text over, so
// a large layer is never held twice. Blanks around ids are allowed, and so is one comma after
// the last, as some writers end every row with one. The ids fill `gids`, which holds
// `cell_count` of them from the start; the ids beyond are only counted.
class CsvTileReader {
 public:
  CsvTileReader(qsizetype cell_count, QList<quint32>& gids);

  // Takes the next piece of the text; false once the text is found bad.
  bool Feed(QStringView piece);
  // Ends the text: a fault, or the wrong number of ids, or none.
  LayerDataResult Finish();

 private:
  enum class State { ExpectNumber, InNumber, AfterNumber };
  bool Fail(const QString& detail);
  void Commit();

  qsizetype cell_count_;
  QList<quint32>& gids_;
  quint32* out_ = nullptr;  // gids_'s first id
  qsizetype count_ = 0;
  State state_ = State::ExpectNumber;
  quint64 value_ = 0;
  LayerDataResult fault_;
};

// Decodes the data into exactly `cell_count` global tile ids, row by row (flag bits kept).
// Compressed data never unpacks beyond the size that `cell_count` ids take.
LayerDataResult DecodeLayerData(const TmxLayerData& data, qsizetype cell_count,
                                QList<quint32>& gids);

}  // namespace kletko::interop
