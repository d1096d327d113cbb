#pragma once

#include "document.h"

namespace kletko {

// Every code's symbol holds twenty shapes of mixed kinds, coordinates and colours.
void FillBusySymbols(Document& document);

// The largest view (40 x 30 cells) over a matrix whose cells hold varied codes with busy
// symbols.
void MakeBusyField(Document& document);

// The same view on layer 3 of three layers of varied codes, where a third of the cells of
// layers 2 and 3 hold 0, so layer 1 or 2 shows beneath many of them.
void MakeBusyLayeredField(Document& document);

}  // namespace kletko
