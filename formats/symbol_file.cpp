/*
 * Moves the symbol table between a document and a symbol file. Reading takes the head first and
 * then exactly one shape block. Applying copies the head into the geometry before the shapes.
 * Writing emits a head built from the current geometry and then the shape block.
 */
#include "symbol_file.h"

#include "capacity.h"
#include "file_blocks.h"
#include "file_io.h"

namespace kletko {

SymbolFileRead ReadSymbolFile(const QString& path) {
  SymbolFileRead result;
  QFile file(path);
  SymbolFileContent& content = result.content;
  result.error = ReadFileHeader(file, content.header, content.dimensions);
  // A bad head ends the read with the head's own error, and the shapes are not read after it.
  if (result.error != ReadError::None)
    return result;
  // A file too short for a whole shape block after the head is reported as Unreadable.
  if (!ReadExactly(file, kShapeBlockSize, content.shapes))
    result.error = ReadError::Unreadable;
  return result;
}

void ApplySymbolFile(Document& document, const SymbolFileContent& content,
                     const ProgressValue& progress) {
  ApplyHeaderToGeometry(content.header, document.Geometry());
  ApplyShapeBlock(document, content.shapes, progress, 0);
}

WriteResult WriteSymbolFile(const QString& path, const Document& document,
                            const ProgressValue& progress, const TargetOpened& opened) {
  return WriteFileSafely(path, AfterOpened(opened, [&](QIODevice& out) {
                           return WriteSymbolsTo(out, document, progress);
                         }));
}

bool WriteSymbolsTo(QIODevice& out, const Document& document, const ProgressValue& progress) {
  // The && stops after a failed head write, so no shapes are written after a short head.
  return WriteAll(out, EncodeFileHeader(HeaderOf(document.Geometry()))) &&
         WriteShapeBlock(out, document, progress, 0);
}

}  // namespace kletko
