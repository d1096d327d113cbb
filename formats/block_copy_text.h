#pragma once

#include <QByteArray>

#include "cell_block.h"

namespace kletko {

// The block as Copy puts it on the clipboard as text: each row a line of numbers, every one
// followed by a comma, the last of the row too (" 12, 0, 255,"), each line ended by LF, the
// layers one after another with one empty line between them. Inside `{ }` or `[ ]` it is an
// initializer of C, C++, C#, Java, Go, Rust, JavaScript, Python and Lua.
QByteArray BuildBlockCopyText(const CellBlock& block);

}  // namespace kletko
