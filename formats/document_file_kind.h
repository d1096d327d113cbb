#pragma once

#include <QString>

namespace kletko {

// Which of the editor's two file kinds a file named on the command line holds.
enum class DocumentFileKind { Matrix, Symbols };

// Both kinds start with the same head, so the length decides: a symbol file is always 51 214
// bytes, a matrix file is 51 214 bytes plus its cells (and whatever follows them). Where the length
// proves nothing (a head without cells, a file cut short, a file that cannot be read), a name
// ending in ".tls" makes a symbol file and anything else a matrix file, whose reader then reports
// what is wrong.
DocumentFileKind GuessDocumentFileKind(const QString& path);

}  // namespace kletko
