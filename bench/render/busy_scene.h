#pragma once

#include "document.h"

namespace kletko {

// Every code's symbol holds twenty shapes of mixed kinds, coordinates and colours.
void FillBusySymbols(Document& document);

// The largest view (40 x 30 cells) over a matrix whose cells hold varied codes with busy
// symbols.
void MakeBusyField(Document& document);

}  // namespace kletko
