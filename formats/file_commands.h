#pragma once

#include "document.h"
#include "user_dialogs.h"

namespace kletko {

// The File menu's commands on matrix files. Each talks to the user only through `ui` and
// returns whether it completed: a file written or read.

// Save: writes to FilePath, or runs Save As for an untitled document.
bool SaveCommand(Document& document, UserDialogs& ui);
// Save As: asks for a name (and before replacing a non-empty file), then writes. FilePath
// takes the new name only when the file was written.
bool SaveAsCommand(Document& document, UserDialogs& ui);
// Writes the document to `path` behind the progress window; on success FilePath = path,
// Modified = false and the caption is refreshed. On failure nothing in the document changes.
bool SaveMatrixFile(Document& document, UserDialogs& ui, const QString& path);
// Open: asks about unsaved changes, then for a file; a file that fails its checks changes
// nothing.
bool OpenCommand(Document& document, UserDialogs& ui);
// Reads `path` behind the progress window and makes it the document; a file that fails its
// checks is reported and changes nothing. Open's second half, also used for a file named at
// start-up.
bool OpenMatrixFile(Document& document, UserDialogs& ui, const QString& path);
// New: asks about unsaved changes (saving on Yes through SaveCommand), then clears.
bool NewCommand(Document& document, UserDialogs& ui);

// The report of a file whose signature does not match.
void ReportUnknownFormat(UserDialogs& ui);

// Asks "Файл с таким именем существует, заменить?" when `path` names a file longer than 0
// bytes. Returns whether writing may go on.
bool ConfirmReplace(UserDialogs& ui, const QString& path);

// The save dialog with the given filter, then the replace question. Returns the chosen path,
// or an empty one when the user cancelled or refused to replace.
QString ChooseTargetToSave(UserDialogs& ui, const char* filter);

}  // namespace kletko
