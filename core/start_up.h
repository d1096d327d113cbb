#pragma once

#include "document.h"
#include "user_dialogs.h"

namespace kletko {

// The document's part of starting the program: the start-up geometry (10 x 10 cells, one
// layer, a 10 x 10 view at column 1, row 1, layer 1), then New, which asks nothing since the
// fresh document is unmodified.
void StartUpDocument(Document& document, UserDialogs& ui);

}  // namespace kletko
