#include "document_file_kind.h"

#include <QFile>
#include <optional>

#include "file_header.h"
#include "file_io.h"
#include "symbol_file.h"

namespace kletko {

namespace {

// What the head and the length prove, if anything.
std::optional<DocumentFileKind> KindByContent(const QString& path) {
  QFile file(path);
  if (OpenRegularFileForReading(file) != ReadError::None)
    return std::nullopt;
  const QByteArray header = file.read(kHeaderSize);
  if (header.size() < kHeaderSize || !HasSignature(header))
    return std::nullopt;
  const qint64 cells = CellCount(DecodeFileHeader(header));
  if (cells == 0)
    return std::nullopt;
  if (file.size() == kSymbolFileSize)
    return DocumentFileKind::Symbols;
  // A matrix file may carry bytes after its shapes; they are ignored.
  if (file.size() >= kSymbolFileSize + cells)
    return DocumentFileKind::Matrix;
  return std::nullopt;
}

}  // namespace

DocumentFileKind GuessDocumentFileKind(const QString& path) {
  if (const auto kind = KindByContent(path))
    return *kind;
  return path.endsWith(QLatin1String(".tls"), Qt::CaseInsensitive) ? DocumentFileKind::Symbols
                                                                   : DocumentFileKind::Matrix;
}

}  // namespace kletko
