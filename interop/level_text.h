#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "cell_block.h"
#include "document.h"
#include "source_template.h"

namespace kletko::interop {

// Levels kept in program source: what `from-text` and `into-text` of the tool and the editor's
// Import and "Записать в текст программы" share. Reading and writing the file itself is left to
// each, so each reports its faults in its own words.

// A source text is read whole; a level of three layers of a million cells in C takes about
// 20 MB.
inline constexpr qint64 kMaxSourceBytes = qint64{64} * 1024 * 1024;

// Reads a source file whole into memory, never mapped, as the file may be written again while
// its text is in use. Nothing when it cannot be read; `too_large` tells a file beyond
// kMaxSourceBytes, which is refused before it is read.
std::optional<QByteArray> ReadSourceFile(const QString& path, bool* too_large = nullptr);

// The block's width, height and layers become the document's dimensions, its codes the cells.
void ApplyBlock(const CellBlock& block, Document& document);

// Every cell of the matrix inside its dimensions, all layers, as one block.
CellBlock WholeMatrix(const Document& document);

// Whether the text's tables have the matrix's width, height and layer count.
bool SameSize(const SourceTemplate& source, const MatrixGeometry& geometry);

// The text with the matrix's cells in its tables' places (SourceTemplate::WriteBlockTo),
// written over the file at `path` through the editor's one writer. The text must be SameSize.
enum class IntoTextResult { Written, Unchanged, NotRegularFile, CannotWrite };
IntoTextResult WriteMatrixIntoSource(const Document& document, const SourceTemplate& source,
                                     const QString& path);

}  // namespace kletko::interop
