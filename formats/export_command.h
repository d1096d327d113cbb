#pragma once

#include "document.h"
#include "user_dialogs.h"

namespace kletko {

// Writes the cells as a raw binary file chosen by the user. The document stays unchanged.
bool ExportBinaryCommand(const Document& document, UserDialogs& ui);

}  // namespace kletko
