#pragma once

#include "document.h"
#include "user_dialogs.h"

namespace kletko {

// The symbol menu's commands on the whole symbol table. Each returns whether it completed.

// Saves the current dimensions and all shapes to a symbol file. The document stays unchanged.
bool SaveSymbolFileCommand(Document& document, UserDialogs& ui);
// Loads a symbol file: its dimensions and shapes; marks the document modified.
bool LoadSymbolFileCommand(Document& document, UserDialogs& ui);
// The load's second half, once `path` is chosen: the same checks, messages and progress.
bool LoadSymbolFile(Document& document, UserDialogs& ui, const QString& path);
// Loads the shapes of a symbol file and keeps the matrix's dimensions; the same checks,
// messages and progress as the load, and the document is marked modified.
bool LoadShapesOnlyCommand(Document& document, UserDialogs& ui);

// Asks, then clears every shape; marks the document modified when something was cleared.
// Redraws the palette whatever the answer.
bool ClearAllSymbolsCommand(Document& document, UserDialogs& ui);

}  // namespace kletko
