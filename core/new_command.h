#pragma once

#include <functional>

#include "document.h"
#include "user_dialogs.h"

namespace kletko {

// Runs the Save command and reports whether the document was written.
using SaveAction = std::function<bool()>;

// New: asks about unsaved changes, then makes the document untitled and clears it. Goes on
// after a Yes only when the save completed. Returns whether the document was cleared.
bool RunNewCommand(Document& document, UserDialogs& ui, const SaveAction& save);

// Clears the cells inside the dimensions and all shapes behind the progress window.
void ClearDocument(Document& document, UserDialogs& ui);

// Asks "Сохранить изменения?" when the document is modified and saves on Yes. Returns whether
// the caller may go on: not after Cancel, nor after a Yes whose save did not complete.
bool ConfirmDiscard(Document& document, UserDialogs& ui, const QString& title,
                    const SaveAction& save);

}  // namespace kletko
