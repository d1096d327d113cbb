#pragma once

#include <QIcon>

namespace kletko {

// The program's emblem: a pen writing the digits 1, 2, 3 into a grid of cells on a purple
// ground, drawn at 16, 32 and 48 pixels.
QIcon ProgramEmblem();

}  // namespace kletko
